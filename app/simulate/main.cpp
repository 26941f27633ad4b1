// The economy simulator: plays the real game headless under a bot, faster than real time, and
// writes what it measured: a CSV of the club over time and the table of milestones.

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/text/IsoTime.h"
#include "game/GameInfo.h"
#include "game/simulation/Simulation.h"

namespace fs = std::filesystem;

// Works in one of two ways once the command line is read. With --median-of it reads the
// targets.csv of earlier runs, prints and writes their medians and stops without playing.
// Otherwise it plays one simulation and writes simulation.csv, milestones.md and targets.csv to
// the output folder, where a later --median-of can pick them up. A bad command line or start time
// ends with 2, a failed run or an unreadable targets.csv with 1.
int main(int argc, char** argv) {
    engine::SetAppInfo(game::GameAppInfo());
    CLI::App app{"Plays Pitch Tycoon headless under a bot and records the club's progress.",
                 "pitch-tycoon-simulate"};
    game::SimulationOptions options;
    std::string out = "simulation", contentDir = "content", startText = "2026-12-23T08:00:00Z";
    std::string profile;
    std::vector<std::string> medianOf;
    app.add_option("--profile", profile,
                   "A kind of player: casual (2 x 5 min a day), regular (3 x 20 min), devoted "
                   "(4 x 1 h); without one, --active-minutes and --away-minutes alternate")
        ->check(CLI::IsMember({"casual", "regular", "devoted"}));
    // Counts only together with --profile; without one the length of the run comes from --hours.
    app.add_option("--days", options.days, "Days to play with a --profile")
        ->check(CLI::PositiveNumber);
    app.add_option("--median-of", medianOf,
                   "Print the median of the targets of these earlier runs' folders and stop");
    app.add_option("--hours", options.hours, "Game hours to play without a --profile")
        ->check(CLI::PositiveNumber);
    app.add_option("--out", out, "Folder of the CSV, the milestone table and the save");
    app.add_option("--content", contentDir, "Content folder");
    app.add_option("--seed", options.seed, "Seed of the game's random numbers");
    app.add_option("--active-minutes", options.activeMinutes, "Minutes of each session of play")
        ->check(CLI::PositiveNumber);
    app.add_option("--away-minutes", options.awayMinutes, "Minutes away between sessions")
        ->check(CLI::NonNegativeNumber);
    // The upper limit is the bot's own constant, so the command line cannot ask for faster tapping
    // than the strategy allows.
    app.add_option("--taps-per-second", options.strategy.tapsPerSecond,
                   "Taps a second while playing (a finger: at most 6)")
        ->check(CLI::Range(0.0, game::BotStrategy::kMaxTapsPerSecond));
    app.add_option("--frame-rate", options.frameRate, "Frames a second of game time")
        ->check(CLI::Range(1, 240));
    app.add_option("--power-weight", options.strategy.powerWeight,
                   "Share of the income a second a point of team power is worth when buying");
    app.add_option("--league-win-chance", options.strategy.leagueWinChance,
                   "Reckoned chance to win a league match needs before the bot plays it")
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--event-seconds", options.strategy.eventMatchSeconds,
                   "Game seconds between event matches")
        ->check(CLI::PositiveNumber);
    app.add_option("--sample-seconds", options.sampleSeconds, "Game seconds between CSV rows")
        ->check(CLI::PositiveNumber);
    app.add_option("--start", startText, "UTC time the game starts at");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help too; exit prints the text and returns 0 for it. Its various
        // error codes are all turned into 2, the status a bad --start gives.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // Read before the two ways part, so a malformed --start is refused even with --median-of.
    const auto start = engine::ParseIsoUtc(startText);
    if (!start) {
        fmt::print(stderr, "--start: \"{}\" is not an ISO 8601 UTC time\n", startText);
        return 2;
    }
    options.start = *start;
    if (!medianOf.empty()) {
        std::vector<std::vector<game::TargetCheck>> runs;
        for (const std::string& dir : medianOf) {
            std::ifstream in(fs::path(dir) / "targets.csv");
            // One missing file stops the whole command, since medians over fewer runs than were
            // named would mislead.
            if (!in) {
                fmt::print(stderr, "no targets.csv in {}\n", dir);
                return 1;
            }
            runs.push_back(game::ReadTargetsCsv(in));
        }
        const std::string table = game::TargetTable(game::MedianTargets(runs));
        fmt::print("Medians over {} runs:\n\n{}", runs.size(), table);
        // The file gets the bare table; the line with the number of runs goes to the console only.
        std::ofstream(fs::path(out) / "targets-median.md") << table;
        return 0;
    }
    // Without a name the profile stays unset, and that choice also decides below how the game
    // hours are counted.
    if (!profile.empty()) options.profile = game::ProfileNamed(profile);
    options.contentDir = contentDir;
    const fs::path outDir = out;
    // The run's save lives under its own output folder, so runs with different --out folders do
    // not share a club.
    options.saveDir = outDir / "save";

    // The game logs every purchase and match; hours of them would bury the table.
    engine::Log::SetConsoleEnabled(false);
    // A steady clock, because a change of the system time during a long run would spoil the
    // measured speed.
    const auto wallStart = std::chrono::steady_clock::now();
    const game::SimulationResult result = game::RunSimulation(options);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Turned back on before the result is looked at, so the failure path leaves by the same state
    // as the success path.
    engine::Log::SetConsoleEnabled(true);
    if (!result.error.empty()) {
        fmt::print(stderr, "simulation failed: {}\n", result.error);
        return 1;
    }
    // Opened only after the simulation has succeeded, so a failed run does not overwrite the CSV
    // of an earlier one.
    std::ofstream csv(outDir / "simulation.csv");
    game::WriteSamplesCsv(result, csv);
    const std::vector<game::TargetCheck> checks = game::CheckTargets(result, options);
    const std::string table = game::MilestoneTable(result) + "\n" + game::TargetTable(checks);
    // The unnamed stream closes at the end of this statement, which puts the table on disk before
    // the next file is begun.
    std::ofstream(outDir / "milestones.md") << table;
    {
        // The inner block closes this file as soon as its rows are written.
        std::ofstream targets(outDir / "targets.csv");
        game::WriteTargetsCsv(checks, targets);
    }
    // A stream that could not be opened stays failed through the writing, so this one test after
    // the fact covers the opening too. The table is then not printed.
    if (!csv) {
        fmt::print(stderr, "cannot write {}\n", (outDir / "simulation.csv").string());
        return 1;
    }
    fmt::print("{}", table);
    // A profile's length is in days: 2 days count as 48 hours.
    const double hours = options.profile ? options.days * 24 : options.hours;
    // The last figure is game seconds per wall second: 48 hours played in 60 s are 172800 / 60 =
    // 2880x. A wall time of zero prints 0 rather than dividing by it.
    fmt::print("{:.1f} game hours in {} sessions, {} frames, in {:.1f} s of wall time ({:.0f}x)\n",
               hours, result.sessions, result.frames, wall, wall > 0 ? hours * 3600 / wall : 0.0);
    return 0;
}
