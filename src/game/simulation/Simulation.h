#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "game/economy/GoldLedger.h"
#include "game/simulation/EconomyBot.h"

namespace game {

// How much a kind of player plays: sessions of a day, each so many minutes, spread from
// 08:00 to 22:00 of the game's clock; the rest of the day the game is closed.
struct PlayProfile {
    std::string name;
    int sessionsPerDay = 1;
    double sessionMinutes = 20;
};
// "casual" (2 × 5 min), "regular" (3 × 20 min), "devoted" (4 × 1 h); none for another name.
std::optional<PlayProfile> ProfileNamed(std::string_view name);

// A simulated stretch of play: the real main scene, headless, driven by the bot, in sessions
// of active play separated by stretches away from the game (the scene is closed, the clock
// moves on, and the scene starts again on the same save, so offline earnings are the game's).
struct SimulationOptions {
    std::filesystem::path contentDir = "content";
    // The save folder; it is emptied first so that the run starts as a new player.
    std::filesystem::path saveDir;
    // With a profile, its sessions over `days`; without, `activeMinutes` of play and
    // `awayMinutes` away in turn over `hours`.
    std::optional<PlayProfile> profile;
    double days = 60;
    double hours = 12;
    double activeMinutes = 20;
    double awayMinutes = 120;
    // Frames a second of the active stretches: each frame moves the game by 1 / frameRate s.
    // Five are enough for a person's pace: a move of a match lasts a second, and a frame holds
    // as many taps as fall in it.
    int frameRate = 5;
    uint64_t seed = 1;
    // A row of the record every this many game seconds of active play.
    double sampleSeconds = 30;
    engine::UtcTime start{};
    BotStrategy strategy;
};

// The club's state at one moment of game time.
struct SimulationSample {
    double seconds = 0;
    double playSeconds = 0;  // of active play up to here
    bool active = true;
    bool inMatch = false;
    double gold = 0;
    double incomePerSecond = 0;
    double tapIncome = 0;
    int teamPower = 0;
    int league = 1;
    int ladderPosition = 0;
    int trophies = 0;
    int questsClaimed = 0;
    int passLevel = 0;
    std::array<double, kGoldSourceCount> earned{};  // the ledger, by source
    std::optional<double> bestPaybackSeconds;
    std::array<int, kGemUseCount> gemUses{};  // by GemUse, since the start
};

struct Milestone {
    std::string name;
    std::optional<double> seconds;      // game time from the start; none when not reached
    std::optional<double> playSeconds;  // active play up to it
};

struct SimulationResult {
    std::vector<SimulationSample> samples;
    std::vector<Milestone> milestones;
    // The longest stretch of active play with nothing the bot may buy affordable.
    double longestUnaffordableSeconds = 0;
    // The longest stretch of active play with no purchase on offer paying back within 30
    // minutes of the profile's play.
    double longestWithoutGoodBuySeconds = 0;
    // The largest single reward, gift or prize (but the first-run gifts of the first hour of
    // play), in seconds of the club's income when it was paid.
    double largestRewardIncomeSeconds = 0;
    // What each night of at least 8 hours away paid, in hours of the active income at leaving.
    std::vector<double> nightPayHours;
    // When the club reached something new: a team beaten for the first time, a quest claimed,
    // a trophy league passed (game seconds, in order).
    std::vector<double> goalSeconds;
    // The battle pass's levels of a season, and the highest level reached.
    int passLevels = 0;
    int bestPassLevel = 0;
    uint64_t frames = 0;
    int sessions = 0;
    std::string error;  // empty when the run went through
};

SimulationResult RunSimulation(const SimulationOptions& options);

void WriteSamplesCsv(const SimulationResult& result, std::ostream& out);
// The milestones as a Markdown table, with game time as h:mm:ss.
std::string MilestoneTable(const SimulationResult& result);
const Milestone* FindMilestone(const SimulationResult& result, const std::string& name);

// One measure of a run against its target, for the targets table.
struct TargetCheck {
    std::string name;
    std::optional<double> value;  // none: not reached
    std::string unit;             // "s", "min", "day", "%", "h", "levels"
    std::optional<double> low;    // the target's bounds, where it has them
    std::optional<double> high;
};
std::vector<TargetCheck> CheckTargets(const SimulationResult& result,
                                      const SimulationOptions& options);
// The checks as "name,value,unit,low,high" lines, and read back (for medians over seeds).
void WriteTargetsCsv(const std::vector<TargetCheck>& checks, std::ostream& out);
std::vector<TargetCheck> ReadTargetsCsv(std::istream& in);
// The median of each check over several runs' checks (the same names in the same order).
std::vector<TargetCheck> MedianTargets(const std::vector<std::vector<TargetCheck>>& runs);
// The checks as a Markdown table: value, target, met or not and by how much.
std::string TargetTable(const std::vector<TargetCheck>& checks);

}  // namespace game
