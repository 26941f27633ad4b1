/*
 * Tests the league list and a club's way through it: which rows can be played, what a win pays,
 * when the club moves up and when the card for a new league appears. Progress lives in the
 * preference store as a league number, a position and one won key per team, so saved values go in
 * before the scene starts. Some tests hand the same store to a second scene, as the next start of
 * the game. The eleventh first win resets the position and raises the league, except in the last
 * league, where the position stays at 11.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "game/economy/SaveKeys.h"
#include "game/league/LeagueScene.h"

using gametest::LeagueScene;

namespace {

struct LadderCase {
    int savedLevel;  // -1: no key (a fresh install)
    int lastPlayable;
};

class LeagueLadder : public ::testing::TestWithParam<LadderCase> {};

// Position n makes rows 0 to n playable: with 3 saved, rows 0 to 3 carry the playable sprite and 4
// to 10 the locked one. Locked rows are still built and named.
TEST_P(LeagueLadder, TeamsUpToTheSavedPositionArePlayableWithThePlayableLook) {
    LeagueScene s;
    s.FillLadders();
    if (GetParam().savedLevel >= 0) s.prefs->SetInt(game::kLevelKey, GetParam().savedLevel);
    s.Started();
    EXPECT_EQ(s.title->text, "league.title.1");
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(s.Row(i), nullptr);
        const bool playable = i <= GetParam().lastPlayable;
        EXPECT_EQ(s.Playable(i), playable);
        EXPECT_EQ(s.Row(i)->Object().Get<engine::Image>()->sprite,
                  playable ? "ui/playable.svg" : "ui/locked.svg");
        EXPECT_EQ(s.Row(i)->clubNameText->text, "Bronze" + std::to_string(i));
    }
}

INSTANTIATE_TEST_SUITE_P(SavedPositions, LeagueLadder,
                         ::testing::Values(LadderCase{-1, 0}, LadderCase{0, 0}, LadderCase{3, 3},
                                           LadderCase{10, 10},
                                           // A damaged position below 0 counts as 0.
                                           LadderCase{-5, 0}));

// The power is a count; the entry price and the prize are gold, in idle notation.
TEST(LeagueManager, RowsShowThePowerThePriceAndPrizeInIdleNotationAndTheCrestLayers) {
    LeagueScene s;
    s.FillLadders();
    // Replaced before Started, which builds the rows from the ladder. The power is 120 + 80 + 50 =
    // 250, shown plain, while 1500 gold becomes 1.50k.
    s.bronze[0] = LeagueScene::Team("Harbour", 120, 80, 50, 1500, 250000);
    s.Started();
    const game::TeamButton& row = *s.Row(0);
    EXPECT_EQ(row.clubGenText->text, "250");
    EXPECT_EQ(row.clubPriceText->text, "1.50k");
    EXPECT_EQ(row.clubWinningPrizeText->text, "250.00k");
    EXPECT_EQ(row.clubLogo->sprite, "Harbour/shield.svg");
    EXPECT_TRUE(row.clubLogo->Enabled());
    // The first logo layer sits on clubLogo itself and the next on its first child. This team has
    // no third layer, so child 1 must be switched off.
    const engine::SceneObject& crest = row.clubLogo->Object();
    EXPECT_EQ(crest.Child(0)->Get<engine::Image>()->sprite, "Harbour/emblem.svg");
    EXPECT_TRUE(crest.Child(0)->ActiveSelf());
    EXPECT_FALSE(crest.Child(1)->ActiveSelf()) << "a frame without a layer is hidden";
}

TEST(LeagueManager, BuildingTheListTwiceLeavesOneButtonPerSlot) {
    LeagueScene s;
    s.FillLadders();
    s.Started();
    s.league->SpawnTeams(s.league->GetTeams());
    s.league->SpawnTeams(s.league->GetTeams());
    // Counted before a frame runs as well as after, so old rows must leave their slots during
    // SpawnTeams itself and not in some later clean-up.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(s.slots[i]->ChildCount(), 1u) << i;
    s.Frame();
    for (int i = 0; i < 11; ++i) EXPECT_EQ(s.slots[i]->ChildCount(), 1u) << i;
}

TEST(LeagueManager, APressOnARowOpensThatTeamsMatchPanel) {
    LeagueScene s;
    s.FillLadders();
    s.prefs->SetInt(game::kLevelKey, 2);
    s.Started();
    s.Row(2)->GetPlayButton()->Click();
    EXPECT_TRUE(s.leagueMatch.panel->ActiveSelf());
    EXPECT_EQ(s.leagueMatch.opponentName->text, "Bronze2");
    EXPECT_EQ(s.leagueMatch.opponentGen->text, "36");
}

TEST(LeagueManager, TheEleventhFirstWinEntersTheSilverLeagueAtItsFirstTeam) {
    LeagueScene s;
    s.FillLadders();
    s.SetGold(1e9);
    s.Started();
    // Won in order, since each win opens the next row. Ten wins bring position 10, the last row,
    // with the league still 1; the eleventh sets the league to 2 and the position to 0.
    for (int i = 0; i < 10; ++i) s.PlayLeague(i, 3, 0);
    EXPECT_EQ(s.prefs->GetInt(game::kLevelKey), 10);
    EXPECT_EQ(s.prefs->GetInt(game::kLeagueKey, 1), 1);
    s.PlayLeague(10, 3, 1);
    EXPECT_EQ(s.prefs->GetInt(game::kLeagueKey), 2);
    EXPECT_EQ(s.prefs->GetInt(game::kLevelKey), 0);
    EXPECT_EQ(s.title->text, "league.title.2");
    EXPECT_EQ(s.Row(0)->clubNameText->text, "Silver0");
    EXPECT_TRUE(s.Playable(0));
    EXPECT_FALSE(s.Playable(1));
    for (int i = 0; i < 11; ++i) EXPECT_EQ(s.slots[i]->ChildCount(), 1u) << i;
}

TEST(LeagueManager, TheSilverLeagueCanBeWonAndCompletedAndItsChampionKeepsEveryTeam) {
    LeagueScene s;
    s.FillLadders();
    s.SetGold(1e9);
    s.prefs->SetInt(game::kLeagueKey, 2);
    // The first league's records stay as they are and count only there.
    for (int i = 0; i < 11; ++i) s.prefs->SetInt("Won_" + std::to_string(i), 1);
    s.Started();
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(s.Playable(i));
        const double before = s.Gold();
        s.PlayLeague(i, 3, 2);
        // The entry price is 500 * (i + 1) and the prize ten times that: team 0 costs 500 and pays
        // 5000, team 10 costs 5500 and pays 55000. Full pay shows that the first league's keys are
        // not taken for Silver wins.
        EXPECT_DOUBLE_EQ(s.Gold(), before - 500.0 * (i + 1) + 5000.0 * (i + 1));
        EXPECT_EQ(s.prefs->GetInt("Won_2_" + std::to_string(i), 0), 1);
    }
    EXPECT_EQ(s.prefs->GetInt(game::kLeagueKey), 2) << "no league past the last one";
    // The last index is 10, so 11 means that the whole league is won. Only two ladders are filled,
    // so the league number stays at 2.
    EXPECT_EQ(s.prefs->GetInt(game::kLevelKey), 11);
    EXPECT_TRUE(s.league->IsChampion());
    EXPECT_EQ(s.title->text, "league.champion.2");
    for (int i = 0; i < 11; ++i) {
        EXPECT_TRUE(s.Playable(i)) << i;
        EXPECT_EQ(s.Row(i)->clubNameText->text, "Silver" + std::to_string(i));
    }
    // The counter begins at 1, so eleven first wins make 12.
    EXPECT_EQ(s.prefs->GetInt(game::kWinNumberKey), 12);
    // A champion's replay pays nothing and moves nothing.
    const double before = s.Gold();
    s.PlayLeague(4, 3, 0);
    // Team 4 still costs its entry price, 500 * 5 = 2500, but pays no second prize.
    EXPECT_DOUBLE_EQ(s.Gold(), before - 2500);
    EXPECT_EQ(s.prefs->GetInt(game::kLevelKey), 11);
    EXPECT_EQ(s.prefs->GetInt(game::kWinNumberKey), 12);
    // The champion's list is built the same way on the next start.
    s.scene.reset();
    // The old scene is gone before its store moves on, so two scenes never work on one store.
    // After the move s.prefs is empty and must not be used.
    LeagueScene again(std::move(s.prefs));
    again.FillLadders();
    again.Started();
    EXPECT_EQ(again.title->text, "league.champion.2");
    EXPECT_TRUE(again.Playable(10));
}

TEST(LeagueManager, ASaveInTheSecondLeagueWithOnlyFirstLeagueRecordsPlaysOn) {
    LeagueScene s;
    s.FillLadders();
    s.SetGold(10000);
    s.prefs->SetInt(game::kLeagueKey, 2);
    s.prefs->SetInt(game::kLevelKey, 0);
    for (int i = 0; i < 11; ++i) s.prefs->SetInt(game::WonKey(1, i), 1);
    s.Started();
    // Were the first league's record read here, the win would count as a replay and pay nothing;
    // instead 10000 - 500 + 5000 leaves 14500.
    s.PlayLeague(0, 3, 0);
    EXPECT_DOUBLE_EQ(s.Gold(), 10000 - 500 + 5000);
    EXPECT_EQ(s.prefs->GetInt(game::kLevelKey), 1);
    EXPECT_TRUE(s.Playable(1));
    EXPECT_EQ(s.prefs->GetInt("Won_0"), 1) << "the first league's record is left alone";
}

struct SavedLeagueCase {
    int savedLeague;
    const char* firstTeam;
    const char* title;
};

class SavedLeague : public ::testing::TestWithParam<SavedLeagueCase> {};

TEST_P(SavedLeague, ALeagueNumberWithoutALadderStillShowsAList) {
    LeagueScene s;
    s.FillLadders();
    s.prefs->SetInt(game::kLeagueKey, GetParam().savedLeague);
    s.Started();
    ASSERT_NE(s.Row(0), nullptr);
    EXPECT_EQ(s.Row(0)->clubNameText->text, GetParam().firstTeam);
    EXPECT_EQ(s.title->text, GetParam().title);
}

// With two ladders filled, numbers below 1 fall back to the first ladder, while 3 lies past the
// last one and shows Silver as completed, with the champion title.
INSTANTIATE_TEST_SUITE_P(Numbers, SavedLeague,
                         ::testing::Values(SavedLeagueCase{1, "Bronze0", "league.title.1"},
                                           SavedLeagueCase{2, "Silver0", "league.title.2"},
                                           SavedLeagueCase{0, "Bronze0", "league.title.1"},
                                           SavedLeagueCase{-4, "Bronze0", "league.title.1"},
                                           SavedLeagueCase{3, "Silver0", "league.champion.2"}));

TEST(LeagueManager, FourLeaguesFollowOneAnotherUpToThePlatinumTitle) {
    LeagueScene s;
    s.FillLadders(4);
    // Near 1e15 neighbouring doubles lie 0.125 apart and EXPECT_DOUBLE_EQ allows four such steps,
    // so a payment one gold short would still be noticed.
    s.SetGold(1e15);
    s.Started();
    EXPECT_EQ(s.league->LeagueCount(), 4);
    const char* const names[] = {"Bronze", "Silver", "Gold", "Platinum"};
    for (int league = 1; league <= 4; ++league) {
        SCOPED_TRACE(league);
        ASSERT_EQ(s.prefs->GetInt(game::kLeagueKey, 1), league);
        EXPECT_EQ(s.title->text, "league.title." + std::to_string(league));
        EXPECT_EQ(s.Row(0)->clubNameText->text, names[league - 1] + std::string("0"));
        for (int i = 0; i < 11; ++i) {
            ASSERT_TRUE(s.Playable(i)) << i;
            const double before = s.Gold();
            // Taken before the match, because the eleventh win moves the club on and GetTeams
            // could then give the next ladder.
            const game::TeamSO& team = *s.league->GetTeams()[i];
            s.PlayLeague(i, 3, 0);
            // Gold and Platinum prizes are past a 32-bit count: each is paid whole.
            EXPECT_DOUBLE_EQ(s.Gold(), before - team.teamPrice + team.victoryTrophy) << i;
            EXPECT_EQ(s.prefs->GetInt(game::WonKey(league, i), 0), 1) << i;
        }
        if (league < 4) {
            const std::string news = "league.promoted." + std::to_string(league + 1) + "\n";
            // rfind from position 0 can match only at the very beginning, so this asks whether the
            // text opens with the news; what follows the line break is not checked.
            EXPECT_EQ(s.leagueMatch.paid->text.rfind(news, 0), 0u) << s.leagueMatch.paid->text;
        }
    }
    EXPECT_EQ(s.leagueMatch.paid->text.rfind("league.crowned.4\n", 0), 0u);
    EXPECT_TRUE(s.league->IsChampion());
    EXPECT_EQ(s.prefs->GetInt(game::kLeagueKey), 4);
    EXPECT_EQ(s.prefs->GetInt(game::kLevelKey), 11);
    EXPECT_EQ(s.title->text, "league.champion.4");
    // The starting 1 plus 4 * 11 first wins.
    EXPECT_EQ(s.prefs->GetInt(game::kWinNumberKey), 45);
}

// Saves kept from before the Gold and Platinum leagues: a club that had completed the Silver
// League (its last league then) plays on in the Gold League; every other save keeps its place.
struct OldSaveCase {
    const char* what;
    int league;
    int level;
    int expectedLeague;
    int expectedLevel;
    const char* title;
    const char* firstTeam;
};

class OldSave : public ::testing::TestWithParam<OldSaveCase> {};

// Position 11 means a finished league. If another ladder follows, Started moves the club to its
// first team: league 2 at 11 becomes league 3 at 0. In the last league, 4, position 11 stays and
// the title is the champion's. An unfinished position, such as Silver at 5, is left alone.
TEST_P(OldSave, LoadsIntoTheLeagueItHasEarned) {
    const OldSaveCase& c = GetParam();
    LeagueScene s;
    s.FillLadders(4);
    s.SetGold(5000);
    s.prefs->SetInt(game::kLeagueKey, c.league);
    s.prefs->SetInt(game::kLevelKey, c.level);
    for (int i = 0; i < 11; ++i) s.prefs->SetInt(game::WonKey(1, i), 1);
    for (int i = 0; i < std::min(c.level, 11); ++i) s.prefs->SetInt(game::WonKey(2, i), 1);
    s.Started();
    EXPECT_EQ(s.prefs->GetInt(game::kLeagueKey), c.expectedLeague);
    EXPECT_EQ(s.prefs->GetInt(game::kLevelKey), c.expectedLevel);
    EXPECT_EQ(s.title->text, c.title);
    EXPECT_EQ(s.Row(0)->clubNameText->text, c.firstTeam);
    EXPECT_TRUE(s.Playable(0));
    // The records of the leagues behind stay as they were.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(s.prefs->GetInt(game::WonKey(1, i), 0), 1);
    for (int i = 0; i < std::min(c.level, 11); ++i)
        EXPECT_EQ(s.prefs->GetInt(game::WonKey(2, i), 0), 1);
}

// League 6 stays as it is in the save; only the list falls back, to the fourth ladder with the
// champion title.
INSTANTIATE_TEST_SUITE_P(
    BeforeTheLaterLeagues, OldSave,
    ::testing::Values(
        OldSaveCase{"Silver champion", 2, 11, 3, 0, "league.title.3", "Gold0"},
        // An earlier build moved a Silver champion to league 3 with nothing to show.
        OldSaveCase{"past the Silver League", 3, 0, 3, 0, "league.title.3", "Gold0"},
        OldSaveCase{"halfway up Silver", 2, 5, 2, 5, "league.title.2", "Silver0"},
        OldSaveCase{"Bronze complete, never moved", 1, 11, 2, 0, "league.title.2", "Silver0"},
        OldSaveCase{"Platinum champion", 4, 11, 4, 11, "league.champion.4", "Platinum0"},
        OldSaveCase{"a league past the last", 6, 0, 6, 0, "league.champion.4", "Platinum0"}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in these names, so "Silver
        // champion" becomes Silver_champion. The cast matters because isalnum is undefined for
        // negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Won_10 is team 10 of league 1 and Won_2_10 is team 10 of league 2. Changing either form would
// lose the wins already saved under it.
TEST(LeagueKeys, TheFirstLeagueKeepsItsKeysAndLaterLeaguesNameTheirNumber) {
    EXPECT_EQ(game::WonKey(1, 0), "Won_0");
    EXPECT_EQ(game::WonKey(1, 10), "Won_10");
    EXPECT_EQ(game::WonKey(2, 0), "Won_2_0");
    EXPECT_EQ(game::WonKey(2, 10), "Won_2_10");
}

}  // namespace

TEST(LeagueManager, BeatenTeamsAreMarkedInTheListOfTheirLeagueOnly) {
    gametest::LeagueScene s;
    s.FillLadders();
    s.SetLines(40, 30, 20);
    s.SetGold(100000);
    s.Started();
    // Looks the row up on every call, so that it follows the list when it is rebuilt.
    auto beaten = [&](int i) { return s.Row(i)->beatenMarker->ActiveSelf(); };
    EXPECT_FALSE(beaten(0));
    s.PlayLeague(0, 3, 0);
    s.PlayLeague(1, 3, 0);
    EXPECT_TRUE(beaten(0));
    EXPECT_TRUE(beaten(1));
    EXPECT_FALSE(beaten(2)) << "playable, not beaten";
    // The second league's first team is not the first league's.
    s.prefs->SetInt(game::kLeagueKey, 2);
    s.prefs->SetInt(game::kLevelKey, 0);
    // Rebuilt by hand after the keys change. Row 0 is now Silver's first team, whose key Won_2_0
    // is not set, although Won_0 is.
    s.league->SpawnTeams(s.league->GetTeams());
    EXPECT_FALSE(beaten(0));
}

namespace {

// The league list's panel with the card that explains a newly entered league.
struct IntroScene {
    LeagueScene s;
    engine::SceneObject* listPanel = nullptr;
    engine::SceneObject* intro = nullptr;
    engine::Text* introTitle = nullptr;
    engine::Text* introBody = nullptr;

    explicit IntroScene(std::unique_ptr<engine::PreferenceStore> store = nullptr)
        : s(std::move(store)) {}

    // The scene is built first so that the card can be created in it, and the manager's three
    // fields are set before scene->Start. The card begins switched off, so finding it active means
    // that the manager opened it. The closing frame lets the manager act before a test looks.
    void Start(bool listShown) {
        s.FillLadders(4);
        s.SetLines(40, 30, 20);
        s.SetGold(1e15);
        s.Build();
        listPanel = &s.scene->CreateObject("LeaguePanel");
        listPanel->SetActive(listShown);
        intro = &s.scene->CreateObject("TierIntro", listPanel);
        intro->SetActive(false);
        introTitle = &s.scene->CreateObject("Title", intro).Add<engine::Text>();
        introBody = &s.scene->CreateObject("Body", intro).Add<engine::Text>();
        s.league->tierIntroPanel = intro;
        s.league->tierIntroTitleText = introTitle;
        s.league->tierIntroBodyText = introBody;
        s.scene->Start();
        s.Frame();
    }
    // Wins the whole ladder of the current league; the result is left on the panel.
    void WinLeague() {
        for (int i = 0; i < 11; ++i) {
            s.match->PlayMatch(i);
            s.leagueMatch.start->Get<engine::Button>()->Click();
            s.match->MatchEnd(3, 0);
            // The eleventh result stays open, so a caller can check that the card waits for
            // CloseMatchPanel.
            if (i < 10) s.match->CloseMatchPanel();
        }
    }
};

}  // namespace

TEST(TierIntro, ABronzeClubIsShownNoExplanation) {
    IntroScene t;
    t.Start(true);
    EXPECT_FALSE(t.intro->ActiveSelf());
    EXPECT_FALSE(t.s.league->TierIntroDue());
}

TEST(TierIntro, APromotionIsExplainedOnceTheResultIsClosedAndOnlyOnce) {
    IntroScene t;
    t.Start(true);
    t.WinLeague();
    // The match panel's result tells of the promotion first.
    t.s.Frame();
    // The promotion has already happened, but the open result holds the card back until the panel
    // is closed and a frame has run.
    EXPECT_FALSE(t.intro->ActiveSelf());
    t.s.match->CloseMatchPanel();
    t.s.Frame();
    ASSERT_TRUE(t.intro->ActiveSelf());
    EXPECT_EQ(t.introTitle->text, "league.intro.title.2");
    EXPECT_EQ(t.introBody->text, "league.intro.body.2");
    t.s.league->CloseTierIntro();
    EXPECT_FALSE(t.intro->ActiveSelf());
    // Closing the card saves the number of the league it explained, which keeps it from returning
    // on later frames and starts.
    EXPECT_EQ(t.s.prefs->GetInt(game::kLeagueIntroKey), 2);
    t.s.Frame();
    EXPECT_FALSE(t.intro->ActiveSelf()) << "explained once";

    // The next start explains nothing more, and the next promotion explains its league.
    t.s.scene.reset();
    IntroScene again(std::move(t.s.prefs));
    again.Start(true);
    EXPECT_FALSE(again.intro->ActiveSelf());
    again.WinLeague();
    again.s.match->CloseMatchPanel();
    again.s.Frame();
    ASSERT_TRUE(again.intro->ActiveSelf());
    EXPECT_EQ(again.introTitle->text, "league.intro.title.3");
}

TEST(TierIntro, AnOldSilverChampionIsToldOfTheGoldLeagueWhenItsListIsFirstShown) {
    auto store = engine::PreferenceStore::InMemory();
    store->SetInt(game::kLeagueKey, 2);
    store->SetInt(game::kLevelKey, 11);
    // Starting turns league 2 at position 11 into league 3 at 0, since four ladders are filled.
    // The card waits until the list panel is active.
    IntroScene t(std::move(store));
    t.Start(false);
    EXPECT_FALSE(t.intro->ActiveSelf()) << "not while the list is hidden";
    t.listPanel->SetActive(true);
    t.s.Frame();
    ASSERT_TRUE(t.intro->ActiveSelf());
    EXPECT_EQ(t.introTitle->text, "league.intro.title.3");
    // Closed by the game before its button was pressed: it comes back the next time.
    t.s.scene.reset();
    // CloseTierIntro was not called, so league 3 is saved but not marked as explained, and the
    // second start shows the card again.
    IntroScene again(std::move(t.s.prefs));
    again.Start(true);
    EXPECT_TRUE(again.intro->ActiveSelf());
    again.s.league->CloseTierIntro();
    EXPECT_EQ(again.s.prefs->GetInt(game::kLeagueIntroKey), 3);
}
