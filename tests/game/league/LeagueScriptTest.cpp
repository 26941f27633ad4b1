#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/ScriptedRun.h"

using gametest::ExpectLines;
using gametest::GameOptions;
using gametest::PrintedSave;
using gametest::ScriptOption;

namespace {

std::string Common(const run_test::TempDir& dir, int seed, const char* clock) {
    return GameOptions(dir, {.clock = clock, .seed = seed, .culture = ""});
}

}  // namespace

TEST(LeagueScript, ANewClubBeatsTheFirstBronzeTeamAndFindsTheSecondPlayableAfterARestart) {
    run_test::TempDir dir;
    const auto run = run_test::RunProgram(
        dir.path, Common(dir, 1, "2026-12-23T06:00:00Z") + ScriptOption("league-first-win.txt"));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "league-list.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "league-result.png"));
    const PrintedSave save(dir);
    ExpectLines(save, {"Won_0\tint\t1", "Level\tint\t1", "WinNumber\tint\t2",
                       "VictoryTrophy\tint\t3000", "Upgrade9\tint\t1"});
    EXPECT_FALSE(save.HasKey("league")) << "still in the first league";

    const auto again = run_test::RunProgram(
        dir.path, Common(dir, 5, "2026-12-23T06:10:00Z") + ScriptOption("league-again.txt"));
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    ExpectLines(PrintedSave(dir), {"Level\tint\t1"});
}

TEST(LeagueScript, AnEventMatchWonAndOneLostMoveTheTrophiesByFiveAndMinusTwo) {
    run_test::TempDir dir;
    const auto run = run_test::RunProgram(
        dir.path, Common(dir, 2, "2026-12-23T06:00:00Z") + ScriptOption("events-win-and-loss.txt"));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const PrintedSave save(dir);
    EXPECT_TRUE(save.Holds("trophy\tint\t3")) << save;
    EXPECT_TRUE(save.Holds("WinNumber\tint\t2")) << "one win counted" << save;
    EXPECT_FALSE(save.HasKey("Won_0")) << "an event win is no league win";
}

TEST(LeagueScript, TheReadmePicturesAreMadeInBothLanguages) {
    for (const char* language : {"English", "Türkçe"}) {
        SCOPED_TRACE(language);
        run_test::TempDir dir;
        const auto run = run_test::RunProgram(
            dir.path, GameOptions(dir, {.seed = 2, .language = language, .culture = "en-US"}) +
                          ScriptOption("readme-league.txt"));
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        for (const char* picture : {"league-list.png", "league-result.png", "events-panel.png"})
            EXPECT_TRUE(std::filesystem::exists(dir.path / picture)) << picture;
        ExpectLines(PrintedSave(dir), {"Won_0\tint\t1", "trophy\tint\t5"});
    }
}
