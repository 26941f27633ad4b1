/*
 * Runs the whole game several times over one temporary directory and checks the save it leaves
 * there. Each run gets its own wall clock and input script, so the runs of a test act as launches
 * hours or days apart, each continuing from the save of the one before. That makes their order
 * part of the test: after a failed exit, an ASSERT stops the test before later checks read a stale
 * save.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/ScriptedRun.h"

using gametest::ExpectLines;
using gametest::GameOptions;
using gametest::PrintedSave;
using gametest::ScriptOption;

namespace {

std::string Options(const run_test::TempDir& dir, const char* clock) {
    return GameOptions(dir, {.clock = clock, .seed = 11, .culture = ""});
}

}  // namespace

TEST(PassScript, ASeasonPlayedClaimedReopenedAndFollowedByTheNext) {
    run_test::TempDir dir;
    const auto first = run_test::RunProgram(
        dir.path, Options(dir, "2026-12-23T06:00:00Z") + ScriptOption("pass-season.txt"));
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "pass-panel.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "reward-claimed.png"));
    // The season's end is its start plus 30 days: 23 December 06:00 gives 22 January 06:00.
    ExpectLines(PrintedSave(dir),
                {"BattlePassSeason\tint\t0", "BattlePassLevel\tint\t2", "BattlePassXp\tint\t30",
                 "RewardClaimed1\tint\t1", "SeasonStartTime\tstring\t2026-12-23T06:00:00Z",
                 "SeasonEndTime\tstring\t2027-01-22T06:00:00Z"});

    const auto again = run_test::RunProgram(
        dir.path, Options(dir, "2026-12-23T07:00:00Z") + ScriptOption("pass-again.txt"));
    ASSERT_EQ(again.status, 0) << again.err;

    // This clock stands a day and an hour past the season's end, so the launch finds season 0 over
    // and must end up in season 1.
    const auto later = run_test::RunProgram(
        dir.path, Options(dir, "2027-01-23T07:00:00Z") + ScriptOption("pass-next-season.txt"));
    ASSERT_EQ(later.status, 0) << later.err;
    const PrintedSave save(dir);
    ExpectLines(save,
                {"BattlePassSeason\tint\t1", "BattlePassLevel\tint\t2", "BattlePassXp\tint\t30"});
    EXPECT_FALSE(save.HasKeyStartingWith("RewardClaimed")) << "a new season clears the claims";
    EXPECT_FALSE(save.HasKeyStartingWith("BattlePassCarriedXp")) << "the kept XP went in";
}

TEST(PassScript, DaysOfPlayInTurkishWithAClockSetBack) {
    run_test::TempDir dir;
    // The order matters: the third run sets the clock back two days, behind both days already
    // counted, and the fourth moves past them.
    const struct {
        const char* clock;
        const char* script;
    } runs[] = {{"2026-12-23T06:00:00Z", "pass-days-first.txt"},
                {"2026-12-24T07:00:00Z", "pass-days-next.txt"},
                {"2026-12-22T06:00:00Z", "pass-days-back.txt"},
                {"2026-12-26T07:00:00Z", "pass-days-fourth.txt"}};
    for (const auto& r : runs) {
        const auto run = run_test::RunProgram(
            dir.path,
            GameOptions(dir,
                        {.clock = r.clock, .seed = 3, .language = "Türkçe", .culture = "tr-TR"}) +
                ScriptOption(r.script));
        ASSERT_EQ(run.status, 0) << r.script << "\n" << run.err;
        // The run with the clock set back must leave the last played time at the second run's and
        // still hold two days' XP, 2 * 30 = 60.
        if (std::string_view(r.script) == "pass-days-back.txt")
            ExpectLines(PrintedSave(dir),
                        {"LastPlayedTime\tstring\t2026-12-24T07:00:00Z", "BattlePassXp\tint\t60"});
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path / "pass-days.png"));
    // Three days played of four, 30 XP each.
    ExpectLines(PrintedSave(dir), {"BattlePassLevel\tint\t4", "BattlePassXp\tint\t90",
                                   "GoldenRewardClaimed3\tint\t1"});
}
