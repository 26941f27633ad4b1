#include <gtest/gtest.h>

#include <string>

#include "game/ScriptedRun.h"

using gametest::GameOptions;
using gametest::PrintedSave;
using gametest::ScriptOption;

// A new club's real play is counted, in both languages: the taps, the league match won 3-1,
// its goals, the team power, the day; the panel shows them, the save keeps them, and the next
// start on another day counts a second day played.
TEST(StatisticsScript, RealPlayIsCountedShownAndKeptAcrossStarts) {
    for (const auto& [language, culture] : gametest::kShownLanguages) {
        SCOPED_TRACE(language);
        run_test::TempDir dir;
        const gametest::RunSetup setup{.language = language, .culture = culture};
        const auto run = run_test::RunProgram(
            dir.path, GameOptions(dir, setup) + ScriptOption("readme-statistics.txt"));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::filesystem::exists(dir / "statistics.png"));
        {
            const PrintedSave save(dir);
            gametest::ExpectLines(
                save, {"StatsTaps\tint\t5", "StatsLeagueWon\tint\t1", "StatsLeagueLost\tint\t0",
                       "StatsGoalsFor\tint\t3", "StatsGoalsAgainst\tint\t1",
                       "StatsBestPower\tint\t59", "StatsDays\tint\t1", "StatsOldSave\tint\t0"});
            EXPECT_GT(std::stoi(save.Value("StatsSeconds")), 0) << save;
        }
        // The same day again: no second day. The next day: a second one.
        for (const auto& [clock, days] :
             {std::pair{"2026-12-23T09:00:00Z", "1"}, std::pair{"2026-12-24T09:00:00Z", "2"},
              std::pair{"2026-12-24T10:00:00Z", "2"}}) {
            SCOPED_TRACE(clock);
            gametest::RunSetup later = setup;
            later.clock = clock;
            const auto again = run_test::RunProgram(
                dir.path, GameOptions(dir, later) + ScriptOption("statistics-again.txt"));
            EXPECT_EQ(again.status, 0) << again.err;
            EXPECT_EQ(PrintedSave(dir).Value("StatsDays"), days);
        }
    }
}
