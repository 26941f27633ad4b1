// The simulator held against the real game: one plan of taps and purchases, played once by
// the simulator's bot on the in-process scene and once by a script on the real program, must
// leave the same gold and the same ledger. A simulator whose taps or purchases drift from the
// game's (taps that skip the input layer, a purchase priced another way, a frame step that
// pays the passive income differently) fails here.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/ScriptedRun.h"
#include "game/simulation/Simulation.h"

namespace {

using Kind = game::PlannedAction::Kind;

// A step of the plan: what the bot does at the frame, and the script's command that does the
// same through the screen (a click runs its frame; a tap its frame and the next, which lifts).
struct Step {
    long long frame;
    Kind kind;
    int player;
    std::string command;
};

std::vector<Step> Plan() {
    std::vector<Step> steps;
    // The tutorial first, a panel a frame, as a player clicks through it.
    for (int panel = 1; panel <= 4; ++panel)
        steps.push_back(
            {1 + panel, Kind::NextTutorial, panel,
             "click TutorialCanvas/TutorialPanel" + std::to_string(panel) + "/NextButton"});
    auto taps = [&](long long from, int count) {
        for (int i = 0; i < count; ++i)
            steps.push_back({from + 10 * i, Kind::Tap, 0, "tap-on Pitch/PitchRenderer"});
    };
    taps(60, 20);
    steps.push_back({300, Kind::Nothing, 0, "click Canvas/BottomBar/ShopButton"});
    for (const auto& [frame, player] : {std::pair{330LL, 3}, {331LL, 4}, {340LL, 3}})
        steps.push_back({frame, Kind::BuyPlayer, player,
                         "click Canvas/Panels/ShopPanel/AllPlayers/Content/PlayerCard" +
                             std::to_string(player) + "/UpgradeButton"});
    steps.push_back({360, Kind::Nothing, 0, "click Canvas/Panels/ShopPanel/CloseButton"});
    steps.push_back({420, Kind::Nothing, 0, "click Canvas/BottomBar/HouseButton"});
    for (long long frame : {460LL, 461LL})
        steps.push_back({frame, Kind::UpgradeClubHouse, 0,
                         "click Canvas/Panels/ClubHousePanel/Content/UpgradeButton"});
    steps.push_back({480, Kind::Nothing, 0, "click Canvas/Panels/ClubHousePanel/CloseButton"});
    // Taps again, now worth the higher club house level and a share of the larger income.
    taps(560, 20);
    return steps;
}

constexpr long long kFrames = 900;  // 15 s at 60 frames a second
constexpr int kFrameRate = 60;

// The script that plays the plan: the first frame is shown before any command, so the
// command of frame f runs after f - 1 frames.
std::string ScriptOf(const std::vector<Step>& steps) {
    std::string script;
    long long next = 2;  // the frame whose start the next command comes at
    for (const Step& s : steps) {
        if (s.frame > next) script += "frames " + std::to_string(s.frame - next) + "\n";
        next = s.frame;
        script += s.command + "\n";
        next += s.kind == Kind::Tap ? 2 : 1;
    }
    script += "frames " + std::to_string(kFrames + 1 - next) + "\nquit\n";
    return script;
}

}  // namespace

TEST(ScriptedRunMatch, TheSimulatorsTapsAndPurchasesEarnWhatTheGameDoes) {
    engine::LogCapture quiet;
    const std::vector<Step> steps = Plan();

    run_test::TempDir scripted;
    run_test::WriteFile(scripted / "plan.txt", ScriptOf(steps));
    const auto run = run_test::RunProgram(
        scripted.path,
        gametest::GameOptions(scripted, {.clock = "2026-12-23T08:00:00Z", .seed = 1}) +
            " --script plan.txt");
    ASSERT_EQ(run.status, 0) << run.err;

    run_test::TempDir simulated;
    game::SimulationOptions options;
    options.contentDir = PT_CONTENT_DIR;
    options.saveDir = simulated.path;
    options.frameRate = kFrameRate;
    options.activeMinutes = static_cast<double>(kFrames) / kFrameRate / 60;
    options.hours = options.activeMinutes / 60;
    options.start =
        std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours{8};
    for (const Step& s : steps) options.strategy.plan.push_back({s.frame, s.kind, s.player});
    const game::SimulationResult result = game::RunSimulation(options);
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.frames, static_cast<uint64_t>(kFrames));

    const gametest::PrintedSave game(scripted), simulator(simulated);
    // The plan did something: levels were bought and the taps paid.
    EXPECT_EQ(game.Value("Increment"), "3") << game;
    EXPECT_EQ(game.Value("Upgrade3"), "2") << game;
    EXPECT_EQ(game.Value("Upgrade4"), "1") << game;
    ASSERT_FALSE(game.Value("EarnedTaps").empty()) << game;
    EXPECT_GT(std::stod(game.Value("EarnedTaps")), 40) << "forty taps, at least a gold each";
    // The same gold, to the last digit saved, and the same gold from every source.
    for (const char* key : {"Carrots", "Increment", "Upgrade3", "Upgrade4", "Gem", "EarnedTaps",
                            "EarnedPassive", "EarnedOffline", "EarnedLeague", "EarnedEvents",
                            "EarnedQuests", "EarnedPassGold", "EarnedEnergy", "EarnedGifts"})
        EXPECT_EQ(simulator.Value(key), game.Value(key)) << key;
    // The simulator's own record ends on the same gold.
    EXPECT_DOUBLE_EQ(result.samples.back().gold, game.Gold());
}
