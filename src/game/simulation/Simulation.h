#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "game/simulation/EconomyBot.h"

namespace game {

// A simulated stretch of play: the real main scene, headless, driven by the bot, in sessions
// of active play separated by stretches away from the game (the scene is closed, the clock
// moves on, and the scene starts again on the same save, so offline earnings are the game's).
struct SimulationOptions {
    std::filesystem::path contentDir = "content";
    // The save folder; it is emptied first so that the run starts as a new player.
    std::filesystem::path saveDir;
    double hours = 12;
    double activeMinutes = 20;
    double awayMinutes = 120;
    // Frames a second of the active stretches: each frame moves the game by 1 / frameRate s.
    int frameRate = 10;
    uint64_t seed = 1;
    // A row of the record every this many game seconds of active play.
    double sampleSeconds = 30;
    engine::UtcTime start{};
    BotStrategy strategy;
};

// The club's state at one moment of game time.
struct SimulationSample {
    double seconds = 0;
    bool active = true;
    bool inMatch = false;
    double gold = 0;
    double incomePerSecond = 0;
    int tapIncome = 0;
    int teamPower = 0;
    int league = 1;
    int ladderPosition = 0;
    int trophies = 0;
    int questsClaimed = 0;
    int passLevel = 0;
};

struct Milestone {
    std::string name;
    std::optional<double> seconds;  // game time from the start; none when not reached
};

struct SimulationResult {
    std::vector<SimulationSample> samples;
    std::vector<Milestone> milestones;
    // The longest stretch of active play with nothing the bot may buy affordable.
    double longestUnaffordableSeconds = 0;
    uint64_t frames = 0;
    int sessions = 0;
    std::string error;  // empty when the run went through
};

SimulationResult RunSimulation(const SimulationOptions& options);

void WriteSamplesCsv(const SimulationResult& result, std::ostream& out);
// The milestones as a Markdown table, with game time as h:mm:ss.
std::string MilestoneTable(const SimulationResult& result);
const Milestone* FindMilestone(const SimulationResult& result, const std::string& name);

}  // namespace game
