// Plays many matches of every fixed strategy and of AUTO on the real match engine, for a row
// of power ratios, and prints the win rates as a Markdown table (docs/MATCH.md shows it).
//   pitch-tycoon-match-odds [--seeds N] [--matches N]
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/league/MatchOdds.h"

// Fills the table cell by cell: a row is one strategy, a column one power ratio, and each cell is
// a single PlayMatches call over all the seeded scenes. The same loop gathers the extremes and
// totals for the closing line. A cell that reports a chance out of bounds or an unfinished match
// ends the program with status 1, leaving the table cut off in the middle of its row.
int main(int argc, char** argv) {
    CLI::App app{"Win rates of match strategies on the real match engine"};
    int seeds = 20;
    int matches = 500;
    app.add_option("--seeds", seeds, "scenes, seeded 1 to N")->check(CLI::Range(1, 1000));
    app.add_option("--matches", matches, "matches per scene")->check(CLI::Range(1, 100000));
    CLI11_PARSE(app, argc, argv);

    const std::vector<float> ratios = {0.67f, 0.8f, 0.9f, 1.0f, 1.11f, 1.25f};
    std::vector<game::MatchStrategy> strategies = game::MatchStrategy::Fixed();
    // AUTO goes in after the fixed strategies, so it is the table's last row.
    strategies.push_back({"", 0, true});
    std::printf("| strategy (attack / defence) |");
    for (const float r : ratios) std::printf(" %.2f |", static_cast<double>(r));
    std::printf("\n|---|");
    // One right-aligned column per ratio; the count must match the header above or the Markdown
    // table breaks.
    for (size_t i = 0; i < ratios.size(); ++i) std::printf("---:|");
    std::printf("\n");
    int mostMoves = 0, latest = 0, all = 0, clock = 0, shootOuts = 0;
    for (const game::MatchStrategy& s : strategies) {
        std::printf("| %s |", s.Name().c_str());
        for (const float r : ratios) {
            const game::MatchOddsResult res = game::PlayMatches(s, r, seeds, matches);
            // WinRate is a share of 1, so 0.5 prints as 50.0.
            std::printf(" %.1f |", 100 * res.WinRate());
            mostMoves = std::max(mostMoves, res.mostMoves);
            latest = std::max(latest, res.latestMinute);
            all += res.matches;
            clock += res.endedByClock;
            shootOuts += res.shootOuts;
            if (res.chanceOutOfBounds || res.unfinished) {
                std::fprintf(stderr, "%s at %.2f: a chance out of bounds or a match unfinished\n",
                             s.Name().c_str(), static_cast<double>(r));
                return 1;
            }
        }
        std::printf("\n");
    }
    // With the defaults a cell asks for 20 x 500 = 10000 matches. The factor 100.0 comes first so
    // that the division is done in floating point: 1 of 8 gives 12.5, not 12.
    std::printf(
        "\n%d matches (%d seeds x %d each per cell): the longest took %d moves (bound %d) and "
        "ended at minute %d; %.1f%% ended by the clock, %.1f%% by a shoot-out.\n",
        all, seeds, matches, mostMoves, game::MaxMovesPerMatch({}), latest, 100.0 * clock / all,
        100.0 * shootOuts / all);
    return 0;
}
