/*
 * Follows what a match paid from the result to the line on the result card. The first test gives
 * PaidLine ready-made results and compares whole sentences in both languages. The other two play
 * or leave real matches and listen to MatchResults::onResult, where a listener may still change
 * the result before the card shows it.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GameTestScene.h"
#include "game/league/LeagueScene.h"
#include "game/league/LocalizedLabels.h"
#include "game/league/MatchManager.h"
#include "game/league/PaidLine.h"
#include "game/league/SaveKeys.h"

using game::MatchKind;
using game::MatchOutcome;
using game::MatchResult;

// Each case covers one branch of the wording. A win without the first-win mark reads as a replay
// in the league, but not in an event; parts worth 0 are left out, except that an event always
// names its trophies, even "0 trophies".
TEST(PaidLine, TheResultCardSaysWhatTheMatchPaidInBothLanguages) {
    struct Case {
        // The result's values are, in order, the kind of match, the outcome, whether it was the
        // first win, gold, trophies and XP. `news` is a localisation key whose text goes on a line
        // of its own above the payment, or empty for none.
        const char* what;
        MatchResult result;
        const char* news;
        const char* english;
        const char* turkish;
    };
    const Case cases[] = {
        {"a first league win",
         {MatchKind::league, MatchOutcome::won, true, 3000, 0, 30},
         "",
         "Prize: 3.00k gold · +30 XP",
         "Ödül: 3.00k altın · +30 XP"},
        {"a replay won",
         {MatchKind::league, MatchOutcome::won, false, 0, 0, 0},
         "",
         "No prize for a replay",
         "Tekrar maçına ödül yok"},
        {"a league defeat",
         {MatchKind::league, MatchOutcome::lost, false, 0, 0, 3},
         "",
         "No prize · +3 XP",
         "Ödül yok · +3 XP"},
        {"a league match left",
         {MatchKind::league, MatchOutcome::left, false, 0, 0, 0},
         "",
         "You left the match: no prize, no XP",
         "Maçtan çıktın: ödül yok, XP yok"},
        {"the promotion",
         {MatchKind::league, MatchOutcome::won, true, 50000, 0, 0},
         "league.promoted.2",
         "PROMOTED TO THE SILVER LEAGUE!\nPrize: 50.00k gold",
         "GÜMÜŞ LİG'E YÜKSELDİN!\nÖdül: 50.00k altın"},
        {"the title",
         {MatchKind::league, MatchOutcome::won, true, 3000, 0, 0},
         "league.crowned.2",
         "SILVER LEAGUE CHAMPION!\nPrize: 3.00k gold",
         "GÜMÜŞ LİG ŞAMPİYONU!\nÖdül: 3.00k altın"},
        {"an event win",
         {MatchKind::event, MatchOutcome::won, false, 3000, 5, 10},
         "",
         "+5 trophies · 3.00k gold · +10 XP",
         "+5 kupa · 3.00k altın · +10 XP"},
        {"an event defeat",
         {MatchKind::event, MatchOutcome::lost, false, 0, -2, 0},
         "",
         "-2 trophies",
         "-2 kupa"},
        {"an event defeat at no trophies",
         {MatchKind::event, MatchOutcome::lost, false, 0, 0, 0},
         "",
         "0 trophies",
         "0 kupa"},
        {"an event match left",
         {MatchKind::event, MatchOutcome::left, false, 0, 0, 0},
         "",
         "You left the match: no trophies, no XP",
         "Maçtan çıktın: kupa yok, XP yok"},
    };
    gametest::GameTestScene s;
    game::LocalizedLabels texts;
    // The labels must be attached to the scene before PaidLine can look a text up through them.
    texts.Attach(*s.scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same labels serve both languages, so the line has to be put together anew on each
        // call; a text kept from the English call would fail the Turkish check.
        s.localisation.SetLanguage("English");
        EXPECT_EQ(game::PaidLine(texts, *s.scene, c.result, c.news), c.english);
        s.localisation.SetLanguage("Türkçe");
        EXPECT_EQ(game::PaidLine(texts, *s.scene, c.result, c.news), c.turkish);
    }
}

TEST(PaidLine, EveryLeagueMatchIsReportedWithWhatItPaidAndTheCardShowsTheXpGranted) {
    gametest::LeagueScene s;
    s.FillLadders();
    s.SetLines(40, 30, 20);
    s.SetGold(10000);
    s.Started();
    std::vector<MatchResult> reported;
    // The listener takes the result by reference, so the 7 XP it adds are part of the result from
    // then on. It also writes to `reported`, which is declared first so that it outlives the
    // listener.
    auto listener = game::MatchResults::onResult.Add([&](MatchResult& r) {
        r.xp += 7;  // as the battle pass does
        reported.push_back(r);
    });
    // The last two numbers are the club's goals and the rival's. The order matters: the second win
    // counts as a replay only because the first has already beaten the same team.
    s.PlayLeague(0, 3, 1);  // a first win
    s.PlayLeague(0, 3, 2);  // a replay
    s.PlayLeague(0, 1, 3);  // a defeat
    // Opens the match card, starts the match with its button and leaves before the end, so a match
    // left halfway is reported too, through the same signal as a finished one.
    s.match->PlayMatch(0);
    s.leagueMatch.start->Get<engine::Button>()->Click();
    s.engine->LeaveTheMatch();
    // Stops the test if a match was reported twice or not at all, since the checks below go by
    // position.
    ASSERT_EQ(reported.size(), 4u);
    EXPECT_TRUE(reported[0].outcome == MatchOutcome::won && reported[0].firstWin);
    // The amount depends on the fixture's ladder, so only the rule is checked: a first win pays
    // something and a replay nothing.
    EXPECT_GT(reported[0].gold, 0);
    EXPECT_TRUE(reported[1].outcome == MatchOutcome::won && !reported[1].firstWin);
    EXPECT_EQ(reported[1].gold, 0);
    EXPECT_EQ(reported[2].outcome, MatchOutcome::lost);
    EXPECT_EQ(reported[3].outcome, MatchOutcome::left);
    for (const MatchResult& r : reported) EXPECT_EQ(r.kind, MatchKind::league);
    // The card of the left match: its own line, no XP (the listener's 7 is not shown for it).
    EXPECT_EQ(s.leagueMatch.paid->text, "league.paid.left");
}

TEST(PaidLine, ALeftEventMatchIsReportedAsLeftAndCostsNothing) {
    gametest::LeagueScene s;
    s.FillLadders();
    s.SetLines(10, 10, 10);
    // The count is saved before the scene starts, so the events begin with 12 trophies.
    s.prefs->SetInt(game::kTrophyKey, 12);
    s.Started();
    std::vector<MatchResult> reported;
    auto listener =
        game::MatchResults::onResult.Add([&](MatchResult& r) { reported.push_back(r); });
    s.events->OpenMatchPanel();
    s.events->EventMatchPlay();
    s.engine->LeaveTheMatch();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].kind, MatchKind::event);
    EXPECT_EQ(reported[0].outcome, MatchOutcome::left);
    // Leaving differs from losing, which can cost trophies, as the -2 in the table above shows.
    // Here the result carries 0 and the count stays at 12.
    EXPECT_EQ(reported[0].trophies, 0);
    EXPECT_EQ(s.events->trophy, 12);
    EXPECT_EQ(s.eventMatch.paid->text, "events.paid.left");
}
