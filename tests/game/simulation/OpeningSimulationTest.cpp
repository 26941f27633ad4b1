// The opening of the game as the economy simulator's bot plays it on the real main scene and
// content: a change of content that slows the first purchases or the first league win, or a
// save that does not carry the club across a stretch away, shows here.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "game/economy/DataManager.h"
#include "game/simulation/Simulation.h"

namespace {

namespace fs = std::filesystem;

game::SimulationOptions Opening(const std::string& folder, double minutes) {
    game::SimulationOptions options;
    options.contentDir = PT_CONTENT_DIR;
    // Of this process only: runs of the suite side by side must not share a save.
    options.saveDir = fs::temp_directory_path() / (folder + "-" + std::to_string(::getpid()));
    options.hours = minutes / 60;
    options.activeMinutes = 5;
    options.awayMinutes = 2;
    options.start =
        std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours{8};
    return options;
}

TEST(OpeningSimulation, MeetsTheOpeningMilestonesAndKeepsTheClubAcrossTimeAway) {
    engine::LogCapture quiet;
    const game::SimulationOptions options = Opening("pt-sim-opening", 8);
    double spent = 0;
    engine::Connection charges =
        game::DataManager::onGoldSpent.Add([&](double price) { spent += price; });
    const game::SimulationResult result = game::RunSimulation(options);
    charges.Disconnect();
    fs::remove_all(options.saveDir);
    ASSERT_EQ(result.error, "");
    // Five minutes on, two away, one more on: the second session starts on the saved club.
    EXPECT_EQ(result.sessions, 2);

    struct Deadline {
        const char* milestone;
        double latestSeconds;
    };
    for (const Deadline& d :
         {Deadline{"First player bought", 30}, Deadline{"First club house upgrade", 5 * 60},
          Deadline{"First league win", 8 * 60}}) {
        SCOPED_TRACE(d.milestone);
        const game::Milestone* m = game::FindMilestone(result, d.milestone);
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->seconds.has_value()) << game::MilestoneTable(result);
        EXPECT_LE(*m->seconds, d.latestSeconds) << game::MilestoneTable(result);
    }

    // The row written as the player leaves, and the first one after the return.
    const game::SimulationSample* left = nullptr;
    const game::SimulationSample* back = nullptr;
    for (const game::SimulationSample& s : result.samples) {
        if (!s.active && !left) left = &s;
        if (s.active && left && !back) back = &s;
    }
    ASSERT_NE(left, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_DOUBLE_EQ(left->seconds, 5 * 60);
    EXPECT_GE(back->seconds, 7 * 60);
    // Nothing is lost by leaving: the club comes back with its squad, its league place, and
    // at least the gold it left with (the offline earnings come on top).
    EXPECT_GE(back->teamPower, left->teamPower);
    EXPECT_GE(back->ladderPosition + 100 * back->league, left->ladderPosition + 100 * left->league);
    EXPECT_GE(back->gold, left->gold);
    EXPECT_GT(left->teamPower, 0);

    // The ledger accounts for every gold: the new club's purse, plus all it earned by source,
    // less all it spent, is the gold it holds.
    const game::SimulationSample& last = result.samples.back();
    double earned = 0;
    for (double e : last.earned) earned += e;
    EXPECT_NEAR(last.gold, 5000 + earned - spent, 1e-9 * (earned + spent));
    // The bot's taps go through the input a finger uses: they pay, and the tap quests move
    // and are claimed.
    EXPECT_GT(last.earned[static_cast<size_t>(game::GoldSource::Taps)], 0);
    EXPECT_GT(last.earned[static_cast<size_t>(game::GoldSource::Quests)], 0);
    EXPECT_GE(last.questsClaimed, 3);
}

TEST(OpeningSimulation, TheSameSeedPlaysTheSameGame) {
    engine::LogCapture quiet;
    std::string csv[2];
    for (int run = 0; run < 2; ++run) {
        const game::SimulationOptions options = Opening("pt-sim-seed-" + std::to_string(run), 2);
        const game::SimulationResult result = game::RunSimulation(options);
        fs::remove_all(options.saveDir);
        ASSERT_EQ(result.error, "");
        std::ostringstream out;
        game::WriteSamplesCsv(result, out);
        csv[run] = out.str();
    }
    EXPECT_GT(csv[0].size(), 200u);
    EXPECT_EQ(csv[0], csv[1]);
}

}  // namespace
