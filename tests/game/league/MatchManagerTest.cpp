/*
 * Follows a league match from the team list through the match panel to the result, checking gold,
 * saved keys and shown texts on the way. PlayMatch or a row's button opens the panel and charges
 * nothing; the start button takes the price, saves the prize and opens the match screen; MatchEnd
 * shows the result and settles a win. Some tests call MatchEnd themselves, others reach it through
 * the engine. The saved preferences are the state these steps share, so gold, level and club name
 * are set before Started.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/text/Localisation.h"
#include "game/economy/SaveKeys.h"
#include "game/league/LeagueScene.h"
#include "game/profile/TeamName.h"

using gametest::LeagueScene;

namespace {

// A bronze ladder whose team 0 costs 200 and pays 500, team 2 costs 300 and team 4 costs 700.
struct Ladder : LeagueScene {
    Ladder() {
        FillLadders();
        bronze[0] = Team("Harbour", 10, 10, 10, 200, 500);
        bronze[2] = Team("Quarry", 20, 20, 20, 300, 900);
        bronze[4] = Team("Mill", 30, 30, 30, 700, 1600);
        prefs->SetInt(game::kLevelKey, 4);
        SetLines(40, 30, 20);
    }
};

namespace {
// The save as a started match leaves it, without the mark of the match under way that its end
// takes away.
std::vector<engine::PreferenceStore::Entry> Underway(engine::PreferenceStore& prefs) {
    EXPECT_EQ(prefs.GetInt(game::kMatchUnderwayKey, 0), game::kLeagueMatchUnderway);
    auto entries = prefs.Entries();
    // Only the copy loses the mark; the store keeps it until the match ends. Without this step a
    // comparison after the match would differ by that key even when the result changed nothing.
    std::erase_if(entries, [](const auto& e) { return e.key == game::kMatchUnderwayKey; });
    return entries;
}
}  // namespace

TEST(MatchManager, TheFirstWinPaysThePrizeOnceAndARepeatPaysNothing) {
    Ladder s;
    // Replaces Ladder's level 4, so that the win over team 0 can be seen to raise the level and
    // open team 1.
    s.prefs->SetInt(game::kLevelKey, 0);
    s.SetGold(1000);
    s.Started();
    int wins = 0;
    auto counted = game::MatchManager::onLeagueWin.Add([&] { ++wins; });
    s.PlayLeague(0, 3, 1);
    EXPECT_DOUBLE_EQ(s.Gold(), 1000 - 200 + 500);
    EXPECT_EQ(s.prefs->GetInt("Won_0", 0), 1);
    EXPECT_EQ(s.prefs->GetInt(game::kLevelKey), 1);
    EXPECT_EQ(s.prefs->GetInt(game::kWinNumberKey), 2);
    EXPECT_EQ(s.leagueMatch.result->text, "league.result.won");
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(s.Playable(1)) << "closing the panel rebuilt the list";

    s.match->PlayMatch(0);
    s.leagueMatch.start->Get<engine::Button>()->Click();
    // Taken after the price is paid, so the comparison below covers only what the result does. A
    // second prize, another level or a higher win count would show up there, and the gold stays at
    // 1300 - 200 = 1100.
    const auto charged = Underway(*s.prefs);
    s.match->MatchEnd(3, 0);
    EXPECT_DOUBLE_EQ(s.Gold(), 1000 - 200 + 500 - 200);
    EXPECT_EQ(s.prefs->Entries(), charged) << "a repeat win changes no key";
    EXPECT_EQ(s.prefs->GetInt(game::kLevelKey), 1);
    EXPECT_EQ(s.leagueMatch.result->text, "league.result.won");
    EXPECT_EQ(wins, 1);
}

TEST(MatchManager, GoldEqualToThePriceStartsTheMatchAndLeavesNothing) {
    Ladder s;
    // Exactly the price of team 0, the smallest amount that may start the match.
    s.SetGold(200);
    s.Started();
    int starts = 0;
    auto started = game::MatchManager::onPlayMatch.Add([&] { ++starts; });
    s.match->PlayMatch(0);
    EXPECT_TRUE(s.leagueMatch.start->ActiveSelf());
    s.leagueMatch.start->Get<engine::Button>()->Click();
    EXPECT_DOUBLE_EQ(s.Gold(), 0);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(s.leagueMatch.start->ActiveSelf());
    EXPECT_TRUE(s.leagueMatch.screen->ActiveSelf());
    EXPECT_FALSE(s.leagueMatch.menuBar->ActiveSelf());
    // The prize is saved at the start, before anything is won; the gold of 0 above shows that it
    // has not been paid yet.
    EXPECT_EQ(s.prefs->GetInt(game::kVictoryTrophyKey), 500);
}

TEST(MatchManager, TooLittleGoldIsRefusedOnScreenAndTheMatchDoesNotStart) {
    Ladder s;
    // One short of the price. Apart from the pop-up nothing may change, and the start button stays
    // for another try.
    s.SetGold(199);
    s.Started();
    int starts = 0;
    auto started = game::MatchManager::onPlayMatch.Add([&] { ++starts; });
    s.match->PlayMatch(0);
    s.leagueMatch.start->Get<engine::Button>()->Click();
    EXPECT_DOUBLE_EQ(s.Gold(), 199);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(s.popUp->ActiveSelf());
    EXPECT_EQ(s.popUpText->text, "NOT ENOUGH GOLD");
    EXPECT_TRUE(s.leagueMatch.start->ActiveSelf());
    EXPECT_FALSE(s.leagueMatch.screen->ActiveSelf());
    EXPECT_TRUE(s.leagueMatch.menuBar->ActiveSelf());
}

TEST(MatchManager, OpeningTeamTwoClosingAndOpeningTeamFourChargesTeamFourOnly) {
    Ladder s;
    s.SetGold(1000);
    s.Started();
    s.Row(2)->GetPlayButton()->Click();
    EXPECT_EQ(s.leagueMatch.opponentName->text, "Quarry");
    s.match->CloseMatchPanel();
    EXPECT_FALSE(s.leagueMatch.panel->ActiveSelf());
    EXPECT_DOUBLE_EQ(s.Gold(), 1000) << "closing before the start charges nothing";
    s.Row(4)->GetPlayButton()->Click();
    s.leagueMatch.start->Get<engine::Button>()->Click();
    // A charge for team 2 as well would have used up the whole 1000. Prize and won mark must also
    // follow the team opened last: 300 + 1600 = 1900, and Won_2 is not written.
    EXPECT_DOUBLE_EQ(s.Gold(), 300);
    EXPECT_EQ(s.match->opponentIndex, 4);
    EXPECT_EQ(s.prefs->GetInt(game::kVictoryTrophyKey), 1600);
    s.match->MatchEnd(3, 2);
    EXPECT_DOUBLE_EQ(s.Gold(), 1900);
    EXPECT_EQ(s.prefs->GetInt("Won_4", 0), 1);
    EXPECT_FALSE(s.prefs->HasKey("Won_2"));
}

TEST(MatchManager, TheMatchPanelShowsBothTeamsBeforeTheStart) {
    Ladder s;
    s.Started();
    // Stands for the text of an earlier match, which opening the panel has to clear.
    s.leagueMatch.result->SetText("YOU WON");
    s.match->PlayMatch(2);
    EXPECT_EQ(s.leagueMatch.myGen->text, "90");
    EXPECT_EQ(s.leagueMatch.opponentGen->text, "60");
    EXPECT_EQ(s.leagueMatch.myGoal->text, "0");
    EXPECT_EQ(s.leagueMatch.opponentGoal->text, "0");
    EXPECT_EQ(s.leagueMatch.time->text, "1'");
    EXPECT_EQ(s.leagueMatch.myName->text, game::ShownTeamName(*s.scene));
    EXPECT_EQ(s.leagueMatch.opponentName->text, "Quarry");
    EXPECT_EQ(s.leagueMatch.result->text, "") << "no result before the match";
}

TEST(MatchManager, ADefeatShowsTheScoreAndChangesNoKey) {
    Ladder s;
    s.SetGold(1000);
    s.Started();
    s.match->PlayMatch(0);
    s.leagueMatch.start->Get<engine::Button>()->Click();
    const auto before = Underway(*s.prefs);
    // MatchEnd receives only the two scores, so the minute shown on the panel has to come from the
    // engine.
    s.engine->minute = 57;
    s.match->MatchEnd(2, 3);
    EXPECT_EQ(s.leagueMatch.result->text, "league.result.lost");
    EXPECT_EQ(s.leagueMatch.time->text, "57'") << "the minute of the final whistle";
    EXPECT_EQ(s.leagueMatch.myGoal->text, "2");
    EXPECT_EQ(s.leagueMatch.opponentGoal->text, "3");
    EXPECT_TRUE(s.leagueMatch.menuBar->ActiveSelf());
    EXPECT_EQ(s.prefs->Entries(), before);
    // A left match arrives as 0 to 3: a defeat as well.
    s.match->MatchEnd(0, 3);
    // This second defeat came without a new start before it and still leaves the save as it was.
    EXPECT_EQ(s.prefs->Entries(), before);
}

TEST(MatchManager, TheResultAndTheClubNameShowInTheChosenLanguage) {
    // Declared before the scene, which is given a pointer to it: locals are destroyed in reverse
    // order, so loc still exists while the scene is torn down.
    engine::Localisation loc;
    ASSERT_TRUE(loc.LoadSheet(std::filesystem::path(PT_CONTENT_DIR) / "localisation/league.csv"));
    Ladder s;
    // Set before Started so that the texts come from the sheet. The tests without a sheet see the
    // bare key instead, such as league.result.won.
    s.scene->services.localisation = &loc;
    s.SetGold(1000);
    s.Started();
    s.match->PlayMatch(0);
    EXPECT_EQ(s.leagueMatch.myName->text, game::ShownTeamName(*s.scene)) << "the default name";
    s.leagueMatch.start->Get<engine::Button>()->Click();
    s.match->MatchEnd(3, 0);
    EXPECT_EQ(s.leagueMatch.result->text, "YOU WON");
    EXPECT_EQ(s.title->text, "Bronze League");
    // The result is still on screen here, so the shown texts have to follow the language without a
    // new match.
    loc.SetLanguage("Türkçe");
    EXPECT_EQ(s.leagueMatch.result->text, "KAZANDIN");
    EXPECT_EQ(s.leagueMatch.myName->text, game::ShownTeamName(*s.scene));
    EXPECT_EQ(s.title->text, "Bronz Lig");
    s.match->PlayMatch(0);
    s.leagueMatch.start->Get<engine::Button>()->Click();
    s.match->MatchEnd(1, 3);
    EXPECT_EQ(s.leagueMatch.result->text, "KAYBETTİN");
    loc.SetLanguage("English");
    EXPECT_EQ(s.leagueMatch.result->text, "YOU LOST");
}

}  // namespace

namespace {

TEST(MatchManager, ThePanelSetsTheEngineUpAndTheEnginesFinalScoreEndsTheMatch) {
    Ladder s;
    s.SetGold(1000);
    s.Started();
    ASSERT_EQ(s.match->matchEngine, s.engine);
    s.match->PlayMatch(2);
    // The club's 40 + 30 + 20 against the team's 20 in every line.
    EXPECT_FLOAT_EQ(s.engine->opponentTotalGen, 60);
    EXPECT_FLOAT_EQ(s.engine->myTeamTotalGen, 90);
    // The pass weighs the whole teams: 90 of 150 is a share of 0.6, which gives 72 + 11.5 = 83.5.
    // The shot weighs the club's 20 in attack against 20 in defence and so stays at its base of
    // 34.
    EXPECT_FLOAT_EQ(s.engine->pass, 72 + 115 * (90.0f / 150 - 0.5f));
    EXPECT_FLOAT_EQ(s.engine->firstShootRate, 34 + 115 * (20.0f / 40 - 0.5f));
    s.leagueMatch.start->Get<engine::Button>()->Click();
    ASSERT_TRUE(s.leagueMatch.screen->ActiveSelf());
    s.engine->myScore = 3;
    s.engine->opponentScore = 1;
    // A third goal ends the match whatever the minute, so one frame is enough to carry the score
    // from the engine to the manager. The engine then clears its own score, while the manager
    // keeps 3 and 1.
    s.Frame();
    EXPECT_FALSE(s.leagueMatch.screen->ActiveSelf()) << "the engine hides the match screen";
    EXPECT_EQ(s.match->myGoal, 3);
    EXPECT_EQ(s.match->opponentGoal, 1);
    EXPECT_EQ(s.prefs->GetInt("Won_2", 0), 1);
    EXPECT_EQ(s.engine->myScore, 0);
}

TEST(MatchManager, LeavingTheMatchIsANilThreeDefeat) {
    Ladder s;
    s.SetGold(1000);
    s.Started();
    s.match->PlayMatch(1);
    s.leagueMatch.start->Get<engine::Button>()->Click();
    // Neither side has scored, so the 0 to 3 is a fixed score given to a match that is left. It
    // then takes the ordinary way of a defeat, with no won mark.
    s.engine->LeaveTheMatch();
    EXPECT_EQ(s.match->myGoal, 0);
    EXPECT_EQ(s.match->opponentGoal, 3);
    EXPECT_EQ(s.leagueMatch.result->text, "league.result.lost");
    EXPECT_FALSE(s.prefs->HasKey("Won_1"));
    EXPECT_TRUE(s.leagueMatch.menuBar->ActiveSelf());
}

}  // namespace

namespace {

TEST(MatchPanels, TheClubsNameFromItsProfileReplacesMyTeamOnBothPanels) {
    Ladder s;
    s.prefs->SetString("TeamName", "Kuzey Yıldızı");
    s.Started();
    s.match->PlayMatch(0);
    EXPECT_EQ(s.leagueMatch.myName->text, "Kuzey Yıldızı");
    s.events->OpenMatchPanel();
    EXPECT_EQ(s.eventMatch.myName->text, "Kuzey Yıldızı");
}

}  // namespace
