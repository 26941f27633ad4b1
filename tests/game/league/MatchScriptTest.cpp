/*
 * Runs the whole game as a separate program on a script of player actions and judges it from
 * outside: by its exit status, its error output, the pictures it leaves and the save it prints
 * afterwards. Every run gets a temporary folder that holds its save, and a fixed seed where the
 * result depends on chance. The exit status is checked before the save, because the save of a run
 * that stopped halfway says nothing useful.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/ScriptedRun.h"

using gametest::ExpectLines;
using gametest::GameOptions;
using gametest::PrintedSave;
using gametest::ScriptOption;

// The `--dev` switch is what makes the test match reachable; ThePlayersGameHasNoTestMatch runs the
// same script without it.
TEST(MatchScript, ANewClubReadsTheTutorialAndPlaysATestMatchOnTheMatchScreen) {
    run_test::TempDir dir;
    const auto run = run_test::RunProgram(
        dir.path, "--dev " + GameOptions(dir, {.seed = 6}) + ScriptOption("readme-match.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "match-screen.png"));
    // Saved values are compared as printed, with key, type and value separated by tabs.
    ExpectLines(PrintedSave(dir), {"Tutorial\tint\t1", "TutorialMatch\tint\t1"});
}

TEST(MatchScript, TheClubsChosenCrestStandsBesideItsScore) {
    // On the match screen, and on the event match's card.
    for (const char* script : {"match-crest.txt", "events-crest.txt"}) {
        SCOPED_TRACE(script);
        // A new folder for each script, so the second one cannot pass on the crest that the first
        // one saved.
        run_test::TempDir dir;
        const auto run = run_test::RunProgram(
            dir.path, "--dev " + GameOptions(dir, {.seed = 6}) + ScriptOption(script));
        ASSERT_EQ(run.status, 0) << run.err;
        ExpectLines(PrintedSave(dir), {"TeamLogoBack\tint\t3", "TeamLogoIcon\tint\t7"});
    }
}

// The script is expected to fail: without `--dev` the button is not active, and a script that
// presses such a button ends the program with status 1 and names the button's path. Checking the
// message as well keeps another failure from passing for this one.
TEST(MatchScript, ThePlayersGameHasNoTestMatch) {
    run_test::TempDir dir;
    const auto run =
        run_test::RunProgram(dir.path, GameOptions(dir) + ScriptOption("readme-match.txt"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the Button at Canvas/DevMatchButton is not active"), std::string::npos)
        << run.err;
}

TEST(MatchScript, AWholeLeagueMatchInTurkishEndsOnTheLeaguesMatchCardWithItsScore) {
    run_test::TempDir dir;
    // Language and culture are set together, so the match runs with Turkish number and date rules
    // as well as Turkish texts. The seed fixes the course of the match and with it the 0-3 score.
    const auto run = run_test::RunProgram(
        dir.path, GameOptions(dir, {.seed = 4, .language = "Türkçe", .culture = "tr-TR"}) +
                      ScriptOption("match-league-turkish.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    const PrintedSave save(dir);
    // Lost 0-3: the prize was at stake, nothing was won and the ladder did not move.
    ExpectLines(save, {"VictoryTrophy\tint\t3000", "TutorialMatch\tint\t1"});
    // A club that has won nothing has no such keys at all, so their absence is checked and not a
    // value of zero.
    EXPECT_FALSE(save.HasKeyStartingWith("Won_")) << save;
    EXPECT_FALSE(save.HasKey("Level")) << save;
}

TEST(MatchScript, SpeedAutoAndSkipPlayAMatchAndTheChoiceLastsInBothLanguages) {
    for (const gametest::ShownLanguage& shown : gametest::kShownLanguages) {
        SCOPED_TRACE(shown.language);
        run_test::TempDir dir;
        const auto run = run_test::RunProgram(
            dir.path,
            GameOptions(dir, {.seed = 4, .language = shown.language, .culture = shown.culture}) +
                ScriptOption("match-speed-auto-skip.txt"));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::filesystem::exists(dir / "match-auto.png"));
        ExpectLines(PrintedSave(dir), {"MatchSpeed\tint\t4", "MatchAuto\tint\t1"});
        // The second run uses the same folder and so starts from the save of the first. It has
        // another seed, and no `--dev`.
        const auto again =
            run_test::RunProgram(dir.path, GameOptions(dir, {.clock = "2026-12-23T06:05:00Z",
                                                             .seed = 5,
                                                             .language = shown.language,
                                                             .culture = shown.culture}) +
                                               ScriptOption("match-speed-kept.txt"));
        ASSERT_EQ(again.status, 0) << again.err;
        // The speed of 4 is kept from the first run, while the automatic play ends this run
        // switched off.
        ExpectLines(PrintedSave(dir), {"MatchSpeed\tint\t4", "MatchAuto\tint\t0"});
    }
}

TEST(MatchScript, TooLittleGoldForTheFirstMatchIsSaidWithoutTheTutorialOverItInBothLanguages) {
    for (const gametest::ShownLanguage& shown : gametest::kShownLanguages) {
        SCOPED_TRACE(shown.language);
        run_test::TempDir dir;
        const auto run = run_test::RunProgram(
            dir.path,
            GameOptions(dir, {.seed = 4, .language = shown.language, .culture = shown.culture}) +
                ScriptOption("match-not-enough-gold.txt"));
        ASSERT_EQ(run.status, 0) << run.err;
        // The key appears once the match tutorial has been gone through, as in the first test, so
        // its absence shows that the tutorial is still to come.
        EXPECT_FALSE(PrintedSave(dir).HasKey("TutorialMatch")) << "the match tutorial waits";
    }
}
