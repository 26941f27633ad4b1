#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>

#include "game/SavedGame.h"
#include "game/economy/DataManager.h"
#include "game/economy/InputManager.h"
#include "game/league/MatchEngine.h"
#include "game/league/MatchResult.h"
#include "game/shell/PlayStatistics.h"

namespace {

game::PlayStatistics& Statistics(gametest::SavedGame& game) {
    engine::SceneObject* menu = game.Scene().Find("Menu");
    game::PlayStatistics* statistics = menu ? menu->Get<game::PlayStatistics>() : nullptr;
    EXPECT_NE(statistics, nullptr);
    return *statistics;
}

void OpenStatistics(gametest::SavedGame& game) {
    game.Click("Canvas/TopBar/SettingsButton");
    game.Seconds(0.5);
    game.Click("Canvas/Panels/SettingsPanel/Content/StatisticsButton");
    game.Seconds(0.5);
}

constexpr const char* kValues = "Canvas/Panels/StatisticsPanel/Content/";

}  // namespace

// A club from a version without the statistics keeps all it had, and is counted from its first
// start with them: everything at 0 but this start's day, which the panel calls the day counting
// began rather than the first day played.
TEST(PlayStatistics, AClubOlderThanTheStatisticsIsCountedFromItsFirstStartWithThem) {
    gametest::SavedGame game({{"Carrots", "12000"},
                              {"Gem", "40"},
                              {"Increment", "5"},
                              {"Tutorial", "1"},
                              {"WinNumber", "3"}});
    game.Seconds(0.5);
    ASSERT_NE(game::DataManager::instance, nullptr);
    EXPECT_GE(game::DataManager::instance->totalGoldText, 12000) << "the gold is kept";
    EXPECT_EQ(game::DataManager::instance->GetCurrentMultiplier(), 5) << "the club house too";
    game::PlayStatistics& stats = Statistics(game);
    EXPECT_TRUE(stats.FromOldSave());
    EXPECT_EQ(stats.Taps(), 0);
    EXPECT_EQ(stats.Won(game::MatchKind::league), 0);
    EXPECT_EQ(stats.DaysPlayed(), 1);
    const auto day = std::chrono::floor<std::chrono::days>(game.Scene().FrameLocal());
    EXPECT_EQ(stats.StartDay(), day.time_since_epoch().count());
    OpenStatistics(game);
    EXPECT_EQ(game.TextAt(std::string(kValues) + "StartRow/Label"), "Counted since");
    EXPECT_EQ(game.TextAt(std::string(kValues) + "StartRow/Value"), "12/23/2026");

    // From now on it counts, and the next start goes on from there.
    game::InputManager::onPitchClicked.Raise();
    game::InputManager::onPitchClicked.Raise();
    game::MatchResult lost{.kind = game::MatchKind::event, .outcome = game::MatchOutcome::left};
    game::MatchResults::Report(lost);
    game.Start("English");
    game.Seconds(0.2);
    game::PlayStatistics& again = Statistics(game);
    EXPECT_TRUE(again.FromOldSave());
    EXPECT_EQ(again.Taps(), 2);
    EXPECT_EQ(again.Lost(game::MatchKind::event), 1) << "a match left is a match lost";
    EXPECT_EQ(again.Won(game::MatchKind::event), 0);
    EXPECT_EQ(again.DaysPlayed(), 1);
}

TEST(PlayStatistics, ANewClubsFirstDayIsItsFirstPlay) {
    gametest::SavedGame game({});
    game.Seconds(0.2);
    EXPECT_FALSE(Statistics(game).FromOldSave());
    EXPECT_GE(Statistics(game).BestPower(), 1) << "the first-run gift fields three players";
    OpenStatistics(game);
    EXPECT_EQ(game.TextAt(std::string(kValues) + "StartRow/Label"), "First played");
}

// The time played is the frames' time, kept across starts (a loss of focus saves it at once);
// a frame that took long because the machine slept counts no more than a second.
TEST(PlayStatistics, TimePlayedIsKeptAcrossStartsAndASleepIsNotPlay) {
    gametest::SavedGame game({});
    game.Seconds(25);
    EXPECT_NEAR(static_cast<double>(Statistics(game).PlaySeconds()), 25, 1);
    Statistics(game).OnFrame(3600);
    EXPECT_NEAR(static_cast<double>(Statistics(game).PlaySeconds()), 26, 1);
    game.Scene().NotifyFocus(false);
    EXPECT_GE(game.Scene().Prefs().GetInt("StatsSeconds"), 25);
    game.Start("English");
    EXPECT_NEAR(static_cast<double>(Statistics(game).PlaySeconds()), 26, 1);
    OpenStatistics(game);
    EXPECT_THAT(game.TextAt(std::string(kValues) + "TimeRow/Value"),
                testing::MatchesRegex("2[5-7] s"));
}

// Damaged counters read as 0 (or the largest count) and counting goes on from there.
TEST(PlayStatistics, DamagedCountersAreReadInRange) {
    gametest::SavedGame game({{"StatsStartDay", "20000"},
                              {"StatsTaps", "-40"},
                              {"StatsGoalsFor", "2147483647"},
                              {"StatsSeconds", "-5"}});
    game.Seconds(0.2);
    game::PlayStatistics& stats = Statistics(game);
    EXPECT_EQ(stats.Taps(), 0);
    game::InputManager::onPitchClicked.Raise();
    EXPECT_EQ(stats.Taps(), 1);
    EXPECT_LT(stats.PlaySeconds(), 2);
    game::MatchEngine::onGoal.Raise(true, false);
    EXPECT_EQ(stats.GoalsFor(), INT_MAX) << "the largest count stays the largest";
}
