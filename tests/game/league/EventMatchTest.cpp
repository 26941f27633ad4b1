/*
 * Exercises event matches against generated opponents: their strength, the match panel, the
 * kick-off, the result and the trophies it moves. The scene tests put ladders and saved values in
 * place first and call Started, which reads them; opening the panel, playing and a result follow
 * where needed. A result arrives either straight through EventMatchOver or by way of the match
 * engine, and the two routes treat a left match differently. The saved trophy count ties it
 * together, since texts, sliders, markers and prize gold all follow from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine/core/Random.h"
#include "game/economy/SaveKeys.h"
#include "game/league/LeagueScene.h"
#include "game/profile/TeamName.h"

using game::EventMatch;
using gametest::LeagueScene;

namespace {

// Draws 4000 opponents per club from one fixed seed, so a failure repeats. Each rival line is held
// to 20% of the club's own line and the sum to 20% of its total, so a line without power must get
// a rival line of 0.
TEST(EventOpponents, EveryLineAndTheTotalStayWithinTwentyPercentOfTheClubs) {
    struct Case {
        const char* what;
        int def, mid, fwd;
    };
    const Case cases[] = {
        {"a new club", 8, 8, 8},     {"a club of 299", 100, 100, 99},
        {"uneven lines", 0, 5, 400}, {"a strong club", 100000, 20000, 3000},
        {"no power", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Random random(42);
        const long long club = static_cast<long long>(c.def) + c.mid + c.fwd;
        long long lowest = LLONG_MAX, highest = LLONG_MIN;
        for (int i = 0; i < 4000; ++i) {
            const game::EventOpponent o =
                EventMatch::GenerateOpponent(c.def, c.mid, c.fwd, 0.2f, random);
            const int lines[3][2] = {{o.defGen, c.def}, {o.midGen, c.mid}, {o.forGen, c.fwd}};
            for (const auto& [rival, mine] : lines) {
                // The slack covers products such as mine * 1.2 that binary fractions cannot hold
                // exactly. Rivals are whole numbers, so it lets no further value in: a line of 5
                // allows 4, 5 or 6.
                EXPECT_LE(rival, mine * 1.2 + 1e-9);
                EXPECT_GE(rival, mine * 0.8 - 1e-9);
            }
            lowest = std::min<long long>(lowest, o.Total());
            highest = std::max<long long>(highest, o.Total());
        }
        EXPECT_GE(lowest, club * 0.8);
        EXPECT_LE(highest, club * 1.2);
        // Small clubs have too few whole values for this: a line of 8 allows only 7 to 9. For the
        // strong club of 123000 the lowest total must fall under 104550 and the highest pass
        // 141450.
        if (club >= 1000) {
            // The band is used, both ways.
            EXPECT_LT(lowest, club * 0.85);
            EXPECT_GT(highest, club * 1.15);
        }
    }
}

TEST(EventMatch, OpeningThePanelShowsTheClubAndAGeneratedOpponent) {
    LeagueScene s;
    s.FillLadders();
    s.SetLines(100, 100, 99);
    s.Started();
    s.events->OpenMatchPanel();
    EXPECT_TRUE(s.eventMatch.panel->ActiveSelf());
    EXPECT_TRUE(s.eventMatch.start->ActiveSelf());
    EXPECT_EQ(s.eventMatch.myGen->text, "299");
    // For 299 the band is 239.2 to 358.8, so whole totals run from 240 to 358.
    const int opponent = std::stoi(s.eventMatch.opponentGen->text);
    // Within 20% of the club's power.
    EXPECT_GE(opponent, 240);
    EXPECT_LE(opponent, 358);
    EXPECT_EQ(s.eventMatch.myGoal->text, "0");
    EXPECT_EQ(s.eventMatch.myName->text, game::ShownTeamName(*s.scene)) << "the club's shown name";
    const auto& names = s.events->opponentTeamNames;
    EXPECT_NE(std::find(names.begin(), names.end(), s.eventMatch.opponentName->text), names.end());
}

TEST(EventMatch, AClubWithoutPowerIsShownTheErrorAndNoMatch) {
    LeagueScene s;
    s.FillLadders();
    s.Started();
    ASSERT_EQ(s.dm->totalTeamGen, 0);
    s.events->OpenMatchPanel();
    EXPECT_TRUE(s.noPowerError->ActiveSelf());
    EXPECT_FALSE(s.eventMatch.panel->ActiveSelf());
    // Called although the panel stayed shut, to show that the play method refuses a powerless club
    // by itself too.
    s.events->EventMatchPlay();
    EXPECT_FALSE(s.events->isEventMatch);
    EXPECT_FALSE(s.eventMatch.screen->ActiveSelf());
}

TEST(EventMatch, StartingPlaysOnTheMatchScreenAtNoCost) {
    LeagueScene s;
    s.FillLadders();
    s.SetLines(10, 10, 10);
    s.SetGold(50);
    s.Started();
    s.events->OpenMatchPanel();
    s.eventMatch.start->Get<engine::Button>()->onClick.Raise();
    s.events->EventMatchPlay();
    EXPECT_TRUE(s.events->isEventMatch);
    EXPECT_TRUE(s.eventMatch.screen->ActiveSelf());
    EXPECT_FALSE(s.eventMatch.start->ActiveSelf());
    EXPECT_FALSE(s.eventMatch.menuBar->ActiveSelf());
    EXPECT_DOUBLE_EQ(s.Gold(), 50);
}

struct BandCase {
    int before;
    bool won;
    int after;
    double gold;
    int slider;  // the trophy league whose slider is set; 6: none
    float sliderMax;
    int markersShown;  // completed markers 0 .. markersShown - 1
};

class TrophyBands : public ::testing::TestWithParam<BandCase> {};

// The saved count must be in the store before Started reads it. EventMatchOver adds 5 for a win or
// takes 2 for a defeat, stops at 0, and pays by the count after the change: a win at 45 gives 50
// and pays 5000, the rate of the band just entered.
TEST_P(TrophyBands, AResultMovesTheTrophiesPaysByTheNewCountAndShowsTheTrophyLeagues) {
    const BandCase c = GetParam();
    LeagueScene s;
    s.FillLadders();
    s.SetLines(10, 10, 10);
    s.SetGold(0);
    s.prefs->SetInt(game::kTrophyKey, c.before);
    s.Started();
    s.events->OpenMatchPanel();
    s.events->EventMatchPlay();
    // Set by hand because no play is simulated here; the result has to show this minute.
    s.engine->minute = 64;
    if (c.won)
        s.events->EventMatchOver(3, 1);
    else
        s.events->EventMatchOver(1, 3);
    EXPECT_EQ(s.prefs->GetInt(game::kTrophyKey), c.after);
    EXPECT_EQ(s.events->trophy, c.after);
    EXPECT_EQ(s.trophyText->text, std::to_string(c.after));
    EXPECT_DOUBLE_EQ(s.Gold(), c.gold);
    EXPECT_EQ(s.eventMatch.result->text, c.won ? "league.result.won" : "league.result.lost");
    EXPECT_EQ(s.eventMatch.time->text, "64'") << "the minute of the final whistle";
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(s.trophyMarkers[k]->ActiveSelf(), k < c.markersShown) << k;
    if (c.slider < 6) {
        EXPECT_FLOAT_EQ(s.trophyLeagueSliders[c.slider]->maxValue, c.sliderMax);
        EXPECT_FLOAT_EQ(s.trophyLeagueSliders[c.slider]->Value(),
                        std::clamp<float>(static_cast<float>(c.after), 0, c.sliderMax));
    }
    EXPECT_EQ(EventMatch::TrophyLeagueOf(c.after), c.slider);
}

// The count selects both the gold and the slider, but their edges differ at the top. At 2000 a win
// already pays 20000 while slider 4 is still in use and full; slider 5 takes over at 2001. At 5000
// the pay has stopped, yet slider 5 is still the current one. The edges 50, 200, 500 and 1000
// start the next slider at once.
INSTANTIATE_TEST_SUITE_P(
    Counts, TrophyBands,
    ::testing::Values(
        BandCase{0, false, 0, 0, 0, 50, 0},         // a fresh club's first defeat takes none
        BandCase{1, false, 0, 0, 0, 50, 0},         // never below 0
        BandCase{-10, true, 5, 3000, 0, 50, 0},     // an old save below 0 counts from 0
        BandCase{0, true, 5, 3000, 0, 50, 0},       //
        BandCase{45, true, 50, 5000, 1, 200, 1},    //
        BandCase{195, true, 200, 8000, 2, 500, 2},  //
        BandCase{495, true, 500, 10000, 3, 1000, 3}, BandCase{990, true, 995, 10000, 3, 1000, 3},
        BandCase{995, true, 1000, 15000, 4, 2000, 4}, BandCase{1995, true, 2000, 20000, 4, 2000, 4},
        BandCase{1996, true, 2001, 20000, 5, 5000, 5},
        // Markers passed stay shown when the count falls back.
        BandCase{2002, false, 2000, 0, 4, 2000, 5}, BandCase{4995, true, 5000, 0, 5, 5000, 5},
        BandCase{5000, true, 5005, 0, 6, 0, 6}));

TEST(EventMatch, AWinCountsForTheFansAndADefeatDoesNot) {
    LeagueScene s;
    s.FillLadders();
    s.SetLines(10, 10, 10);
    s.Started();
    s.events->EventMatchOver(1, 3);
    EXPECT_FALSE(s.prefs->HasKey(game::kWinNumberKey)) << "a defeat is no win";
    s.events->EventMatchOver(3, 2);
    // One win gives 2, so a missing counter is taken as 1 before the win is added.
    EXPECT_EQ(s.prefs->GetInt(game::kWinNumberKey), 2);
    EXPECT_EQ(s.fansLabels.wins->text, "2");
}

// Passes 0-3 to EventMatchOver directly, which costs two trophies, 20 to 18.
TEST(EventMatch, LeavingIsANilThreeDefeatThatStillCountsAsAPlayedMatch) {
    LeagueScene s;
    s.FillLadders();
    s.SetLines(10, 10, 10);
    s.prefs->SetInt(game::kTrophyKey, 20);
    s.Started();
    int played = 0;
    auto counted = EventMatch::onPlayMatch.Add([&] { ++played; });
    s.events->OpenMatchPanel();
    s.events->EventMatchPlay();
    s.events->EventMatchOver(0, 3);
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(s.events->isEventMatch);
    EXPECT_EQ(s.prefs->GetInt(game::kTrophyKey), 18);
    EXPECT_EQ(s.eventMatch.myGoal->text, "0");
    EXPECT_EQ(s.eventMatch.opponentGoal->text, "3");
    EXPECT_TRUE(s.eventMatch.menuBar->ActiveSelf());
    EXPECT_FALSE(s.eventMatch.screen->ActiveSelf());
    EXPECT_TRUE(s.eventMatch.panel->ActiveSelf()) << "the result stays until the panel closes";
    s.events->CloseMatchPanel();
    EXPECT_FALSE(s.eventMatch.panel->ActiveSelf());
}

TEST(EventMatch, TheTrophiesAreShownFromTheSaveAtStart) {
    LeagueScene s;
    s.FillLadders();
    s.prefs->SetInt(game::kTrophyKey, 620);
    s.Started();
    EXPECT_EQ(s.trophyText->text, "620");
    // 620 lies between 500 and 1000, so the main slider ends at 1000 and the markers for 50, 200
    // and 500 show.
    EXPECT_FLOAT_EQ(s.trophySlider->maxValue, 1000);
    EXPECT_FLOAT_EQ(s.trophySlider->Value(), 620);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(s.trophyMarkers[k]->ActiveSelf(), k < 3) << k;
    EXPECT_FLOAT_EQ(s.trophyLeagueSliders[3]->Value(), 620);
}

}  // namespace

namespace {

TEST(EventMatch, TheEngineRoutesAnEventMatchsScoreHereAndLeavingCostsNoTrophies) {
    LeagueScene s;
    s.FillLadders();
    s.SetLines(30, 20, 10);
    s.Started();
    int played = 0;
    auto counted = EventMatch::onPlayMatch.Add([&] { ++played; });
    s.events->OpenMatchPanel();
    EXPECT_FLOAT_EQ(s.engine->myTeamTotalGen, 60);
    EXPECT_FLOAT_EQ(s.engine->opponentTotalGen, std::stof(s.eventMatch.opponentGen->text));
    s.events->EventMatchPlay();
    // Reaching 3 goals ends the match within the next frame. The score goes to the event match, so
    // trophies move and no league record is written.
    s.engine->myScore = 3;
    s.Frame();
    EXPECT_EQ(s.events->trophy, 5);
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(s.events->isEventMatch);
    EXPECT_FALSE(s.prefs->HasKey("Won_0")) << "an event win is no league win";
    s.events->OpenMatchPanel();
    s.events->EventMatchPlay();
    // Unlike a 0-3 passed to EventMatchOver, leaving through the engine takes no trophies, though
    // onPlayMatch is still raised.
    s.engine->LeaveTheMatch();
    EXPECT_EQ(s.events->trophy, 5) << "a left match wins and loses nothing";
    EXPECT_EQ(s.prefs->GetInt(game::kTrophyKey), 5);
    EXPECT_EQ(played, 2);
}

}  // namespace

TEST(EventMatch, CompletedTrophyLeaguesShowFullBars) {
    LeagueScene s;
    s.FillLadders();
    s.prefs->SetInt(game::kTrophyKey, 250);
    s.Started();
    const float maxima[] = {50, 200, 500};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(s.trophyLeagueSliders[k]->maxValue, maxima[k]);
        EXPECT_FLOAT_EQ(s.trophyLeagueSliders[k]->Value(), maxima[k]) << "a passed league is full";
        EXPECT_TRUE(s.trophyMarkers[k]->ActiveSelf());
    }
    // The slider counts from 0 and not from the league's lower edge: 250 trophies read 250 of 500,
    // not 50 of 300.
    EXPECT_FLOAT_EQ(s.trophyLeagueSliders[2]->Value(), 250);
    EXPECT_FALSE(s.trophyMarkers[2]->ActiveSelf());
}
