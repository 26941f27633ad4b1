// The economy simulator: plays the real game headless under a bot, faster than real time, and
// writes what it measured: a CSV of the club over time and the table of milestones.

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/text/IsoTime.h"
#include "game/GameInfo.h"
#include "game/simulation/Simulation.h"

namespace fs = std::filesystem;

// The parser writes most options straight into SimulationOptions, so the values that struct starts
// with are the defaults. RunSimulation then plays the whole game in one call, and the files are
// written only from its finished result. The exit status is 2 for a bad command line, 1 for a
// failed run or an unwritable CSV, and 0 otherwise.
int main(int argc, char** argv) {
    engine::SetAppInfo(game::GameAppInfo());
    CLI::App app{"Plays Pitch Tycoon headless under a bot and records the club's progress.",
                 "pitch-tycoon-simulate"};
    game::SimulationOptions options;
    // These are kept as text while parsing, because the start time and the paths are converted
    // only once the whole command line has been accepted.
    std::string out = "simulation", contentDir = "content", startText = "2026-12-23T08:00:00Z";
    app.add_option("--hours", options.hours, "Game hours to play")->check(CLI::PositiveNumber);
    app.add_option("--out", out, "Folder of the CSV, the milestone table and the save");
    app.add_option("--content", contentDir, "Content folder");
    app.add_option("--seed", options.seed, "Seed of the game's random numbers");
    app.add_option("--active-minutes", options.activeMinutes, "Minutes of each session of play")
        ->check(CLI::PositiveNumber);
    // Zero is allowed here, leaving no time between sessions, whereas a session itself must last
    // longer than zero minutes.
    app.add_option("--away-minutes", options.awayMinutes, "Minutes away between sessions")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--taps-per-second", options.strategy.tapsPerSecond,
                   "Taps a second while playing")
        ->check(CLI::NonNegativeNumber);
    // Both ends of the range are accepted, so a frame is at most one second of game time.
    app.add_option("--frame-rate", options.frameRate, "Frames a second of game time")
        ->check(CLI::Range(1, 240));
    app.add_option("--power-weight", options.strategy.powerWeight,
                   "Share of the income a second a point of team power is worth when buying");
    app.add_option("--league-power-share", options.strategy.leaguePowerShare,
                   "Share of a league team's power the club needs before playing it");
    app.add_option("--event-seconds", options.strategy.eventMatchSeconds,
                   "Game seconds between event matches")
        ->check(CLI::PositiveNumber);
    app.add_option("--sample-seconds", options.sampleSeconds, "Game seconds between CSV rows")
        ->check(CLI::PositiveNumber);
    app.add_option("--start", startText, "UTC time the game starts at");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    const auto start = engine::ParseIsoUtc(startText);
    if (!start) {
        fmt::print(stderr, "--start: \"{}\" is not an ISO 8601 UTC time\n", startText);
        return 2;
    }
    options.start = *start;
    options.contentDir = contentDir;
    const fs::path outDir = out;
    // The save has a folder of its own below the output folder, apart from the CSV and the table.
    options.saveDir = outDir / "save";

    // The game logs every purchase and match; hours of them would bury the table.
    engine::Log::SetConsoleEnabled(false);
    // The steady clock does not jump when the system time is changed, so the measured span cannot
    // come out negative.
    const auto wallStart = std::chrono::steady_clock::now();
    const game::SimulationResult result = game::RunSimulation(options);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // The console is turned on again before the result is looked at, for a failed run as well as a
    // good one.
    engine::Log::SetConsoleEnabled(true);
    if (!result.error.empty()) {
        fmt::print(stderr, "simulation failed: {}\n", result.error);
        return 1;
    }
    // A failed open is not tested at once: the stream then stays in its failed state, writing to
    // it does nothing, and the check below reports it.
    std::ofstream csv(outDir / "simulation.csv");
    game::WriteSamplesCsv(result, csv);
    const std::string table = game::MilestoneTable(result);
    std::ofstream(outDir / "milestones.md") << table;
    if (!csv) {
        fmt::print(stderr, "cannot write {}\n", (outDir / "simulation.csv").string());
        return 1;
    }
    fmt::print("{}", table);
    // The last figure is game seconds per wall second: 10 game hours in 20 s is 36000 / 20,
    // printed as 1800x. A wall time of zero prints 0x instead of dividing by it.
    fmt::print("{:.1f} game hours in {} sessions, {} frames, in {:.1f} s of wall time ({:.0f}x)\n",
               options.hours, result.sessions, result.frames, wall,
               wall > 0 ? options.hours * 3600 / wall : 0.0);
    return 0;
}
