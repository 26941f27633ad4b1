/*
 * Checks the table that places the club among its ladder's teams by how many it has beaten, not by
 * power. The fixture adds a ranks panel to the shared league scene. Two tests write saved keys,
 * run frames and read the rows back; the last calls the static Rank() on a small ladder without a
 * scene. A key changed after the start shows in the table after a Frame().
 */
#include <gtest/gtest.h>

#include "game/league/LeagueRanks.h"
#include "game/league/LeagueScene.h"
#include "game/league/RankRow.h"
#include "game/profile/TeamLogoController.h"

using gametest::LeagueScene;

namespace {

// The league scene with the ranks panel: a row template with its labels, crest and marker.
struct Ranks : LeagueScene {
    game::LeagueRanks* ranks = nullptr;
    engine::SceneObject* list = nullptr;

    // Build() takes pointers to the ladder teams, so a test calls FillLadders() before this. The
    // panel's references are set before Start(), so the component does not start with a null
    // template, parent or label.
    void StartedWithRanks() {
        Build();
        engine::SceneObject& templ = scene->CreateObject("RankTemplate");
        // The template is inactive and stands outside RankList, so the list's child count covers
        // the built rows alone.
        templ.SetActive(false);
        auto& row = templ.Add<game::RankRow>();
        row.rankText = &scene->CreateObject("Rank", &templ).Add<engine::Text>();
        row.nameText = &scene->CreateObject("Name", &templ).Add<engine::Text>();
        row.powerText = &scene->CreateObject("Power", &templ).Add<engine::Text>();
        row.crest = &scene->CreateObject("Crest", &templ).Add<engine::Image>();
        row.clubMarker = &scene->CreateObject("Marker", &templ);
        list = &scene->CreateObject("RankList");
        auto& r = scene->CreateObject("Ranks").Add<game::LeagueRanks>();
        r.rowTemplate = &row;
        r.rowsParent = list;
        r.leagueText = &Label("RanksLeague");
        r.trophyLeagueText = &Label("RanksTrophyLeague");
        ranks = &r;
        scene->Start();
    }
    // The place (1 for the first) of the club's row, 0 when no row is marked.
    int ClubPlace() const {
        // Places count from 1, which leaves 0 free for "no marked row". A second marked row finds
        // place already above 0 and fails the check.
        int place = 0;
        for (size_t i = 0; i < ranks->Rows().size(); ++i)
            if (ranks->Rows()[i]->clubMarker->ActiveSelf()) {
                EXPECT_EQ(place, 0) << "one marked row";
                place = static_cast<int>(i) + 1;
            }
        return place;
    }
};

TEST(LeagueRanks, TheClubStandsAboveTheTeamsItHasBeatenWithItsNameCrestAndRowMarked) {
    Ranks s;
    s.FillLadders();
    s.SetLines(12, 12, 12);
    s.prefs->SetString("TeamName", "Kuzey Yıldızı");
    s.prefs->SetInt(game::kLevelKey, 3);  // three teams beaten
    s.StartedWithRanks();
    const auto& rows = s.ranks->Rows();
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(s.list->ChildCount(), 12u);
    EXPECT_EQ(rows[0]->nameText->text, "Bronze10") << "the top of the ladder first";
    // Bronze10 has 10 + 10 = 20 in each of three lines, hence 60; the club's three players of 12
    // make 36.
    EXPECT_EQ(rows[0]->powerText->text, "60");
    EXPECT_EQ(rows[0]->rankText->text, "1");
    EXPECT_EQ(rows[0]->crest->sprite, "Bronze10/shield.svg");
    // Eight teams are still to beat.
    EXPECT_EQ(s.ClubPlace(), 9);
    EXPECT_EQ(rows[8]->nameText->text, "Kuzey Yıldızı");
    EXPECT_EQ(rows[8]->powerText->text, "36");
    EXPECT_EQ(rows[8]->rankText->text, "9");
    // Bronze2 also has 3 × 12 = 36, so power could not part it from the club; the win does.
    EXPECT_EQ(rows[9]->nameText->text, "Bronze2") << "the last team beaten just below";
    EXPECT_EQ(rows[11]->nameText->text, "Bronze0");
    EXPECT_EQ(s.ranks->leagueText->text, "league.title.1");
    EXPECT_EQ(s.ranks->trophyLeagueText->text, "events.league.0");
}

TEST(LeagueRanks, TheTableFollowsTheElevenTheLeagueAndTheTrophies) {
    Ranks s;
    s.FillLadders();
    s.SetLines(12, 12, 12);
    const int striker = s.AddPlayer(40, 0);
    s.StartedWithRanks();
    ASSERT_EQ(s.ClubPlace(), 12) << "no team beaten yet";
    // A stronger striker in the eleven shows its power; the place follows the wins.
    s.prefs->SetInt("Eleven10", striker);
    // Slot 8 held the forward of 12 from SetLines(). Without him the eleven is 12 + 12 + 40 = 64,
    // more than Bronze10's 60, yet the club stays in the last row.
    s.prefs->DeleteKey("Eleven8");
    s.dm->totalGen();
    s.Frame();
    EXPECT_EQ(s.ranks->Rows()[11]->powerText->text, "64");
    s.prefs->SetInt(game::kLevelKey, 10);
    s.Frame();
    EXPECT_EQ(s.ClubPlace(), 2);
    // In the silver league the club starts at the bottom again.
    s.prefs->SetInt(game::kLevelKey, 0);
    s.prefs->SetInt(game::kLeagueKey, 2);
    s.Frame();
    EXPECT_EQ(s.ClubPlace(), 12);
    EXPECT_EQ(s.ranks->Rows()[0]->nameText->text, "Silver10");
    EXPECT_EQ(s.ranks->leagueText->text, "league.title.2");
    s.prefs->SetInt(game::kTrophyKey, 1500);
    s.Frame();
    EXPECT_EQ(s.ranks->trophyLeagueText->text, "events.league.4");
    EXPECT_EQ(s.list->ChildCount(), 12u) << "a rebuilt table replaces the old rows";
    // A renamed club: its row takes the new name (the profile raises the change).
    s.prefs->SetString("TeamName", "Kadıköy Gençlerbirli");
    game::TeamLogoController::onTeamNameChanged.Raise();
    s.Frame();
    EXPECT_EQ(s.ranks->Rows()[11]->nameText->text, "Kadıköy Gençlerbirli");
}

// The club's power of 45 lies between A's 30 and B's 60, so by power it would be third in each
// case. The expected orders differ because the count of beaten teams decides.
TEST(LeagueRanks, RankingPutsTheClubAboveTheTeamsItBeatAndAChampionOnTop) {
    std::deque<game::TeamSO> teams = {LeagueScene::Team("A", 10, 10, 10, 0, 0),
                                      LeagueScene::Team("B", 20, 20, 20, 0, 0),
                                      LeagueScene::Team("C", 30, 30, 30, 0, 0)};
    const std::vector<const game::TeamSO*> ladder = {&teams[0], &teams[1], &teams[2]};
    struct Case {
        int beaten;
        bool champion;
        std::vector<const game::TeamSO*> order;  // null: the club
    };
    // The ladder runs from weakest to strongest and the ranking the other way. With 1 team beaten,
    // C and B stay ahead and A falls behind; a count past the ladder's end, such as 99, gives the
    // top place.
    const Case cases[] = {
        {0, false, {&teams[2], &teams[1], &teams[0], nullptr}},
        {1, false, {&teams[2], &teams[1], nullptr, &teams[0]}},
        {2, false, {&teams[2], nullptr, &teams[1], &teams[0]}},
        {3, true, {nullptr, &teams[2], &teams[1], &teams[0]}},
        {99, false, {nullptr, &teams[2], &teams[1], &teams[0]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beaten);
        std::vector<const game::TeamSO*> got;
        for (const auto& e : game::LeagueRanks::Rank(ladder, 45, c.beaten, c.champion))
            got.push_back(e.team);
        EXPECT_EQ(got, c.order);
    }
}

}  // namespace
