#pragma once

#include <string>
#include <vector>

#include "game/league/MatchRules.h"

namespace game {

// A fixed way of playing a match: how many build-up moves each attack tries before its shot
// (`attackPlan`, 'P' a pass and 'D' a dribble, in order), and how many presses each defence
// tries before its tackle (3: press to the end). `autoPlay` plays the engine's own choice
// (MatchEngine::AutoMove) instead.
struct MatchStrategy {
    std::string attackPlan;
    int presses = 0;
    bool autoPlay = false;

    // "pass, pass, shoot / press, tackle", "AUTO".
    std::string Name() const;
    // The 24 fixed strategies: six attacks (shoot at once; pass or dribble first; two
    // build-ups) by four defences (tackle at once; one, two or three presses).
    static std::vector<MatchStrategy> Fixed();
};

// What many matches of one strategy gave.
struct MatchOddsResult {
    int matches = 0;
    int won = 0;
    // The most moves and the latest minute any match took.
    int mostMoves = 0;
    int latestMinute = 0;
    // Matches ended by the clock (a side ahead from full time on) and by a shoot-out.
    int endedByClock = 0;
    int shootOuts = 0;
    // Whether a chance was ever seen outside the bounds, or a match did not end within the
    // bound on moves.
    bool chanceOutOfBounds = false;
    bool unfinished = false;

    double WinRate() const { return matches ? static_cast<double>(won) / matches : 0; }
};

// Plays matches on the real MatchEngine, move by move and without waiting (MatchEngine::
// PlayNow), between a club of `ratio` times the opponent's power in every line and the
// opponent, `matchesPerSeed` matches on each of the scenes seeded 1 to `seeds`.
MatchOddsResult PlayMatches(const MatchStrategy& strategy, float ratio, int seeds,
                            int matchesPerSeed, const MatchRules& rules = {});

// No match can take more moves than this: the clock moves with every move and stoppage time
// ends every match.
int MaxMovesPerMatch(const MatchRules& rules);

}  // namespace game
