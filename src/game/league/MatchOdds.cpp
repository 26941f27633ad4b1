/*
 * Measures how often a way of playing wins by running whole matches on the match engine.
 * PlayMatches builds a scene for each seed, asks StrategyMove for a move, plays it at once and
 * repeats until the final whistle, then adds the match to the totals. Along the way it checks that
 * the chances stay in bounds and that the match ends within a limit taken from the clock rules.
 */
#include "game/league/MatchOdds.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/league/MatchEngine.h"

namespace game {

std::string MatchStrategy::Name() const {
    if (autoPlay) return "AUTO";
    std::string name;
    // A letter other than 'D' reads as a pass, here and in StrategyMove. Plan "PD" with one press
    // gives "pass, dribble, shoot / press, tackle".
    for (const char c : attackPlan) name += c == 'D' ? "dribble, " : "pass, ";
    name += "shoot / ";
    if (presses >= MatchRules::kMovesPerPhase) return name + "press to the end";
    for (int i = 0; i < presses; ++i) name += "press, ";
    return name + "tackle";
}

std::vector<MatchStrategy> MatchStrategy::Fixed() {
    std::vector<MatchStrategy> all;
    // Plans stop at two letters because the third and last move of an attack is needed for the
    // shot.
    for (const char* attack : {"", "P", "PP", "D", "DD", "PD"})
        for (int presses = 0; presses <= MatchRules::kMovesPerPhase; ++presses)
            all.push_back({attack, presses, false});
    return all;
}

int MaxMovesPerMatch(const MatchRules& rules) {
    int moves = 0;
    // This ends because NextMinute adds at least one minute. With kick-off at 0, full time 90, 5
    // stoppage minutes and 10 minutes a move, it counts 0, 10 and so on to 90, which is 10 moves.
    for (int minute = MatchRules::kKickOffMinute; minute < rules.fullTime + rules.maxStoppage;
         minute = rules.NextMinute(minute))
        ++moves;
    return moves;
}

namespace {

MatchMove StrategyMove(const MatchStrategy& s, const MatchEngine& engine) {
    if (s.autoPlay) return engine.AutoMove();
    if (engine.matchState == MatchState::attack) {
        // attackMove counts down, so the difference is the index of the next plan letter: with 2
        // of 3 moves left, "PD" is at its 'D'. Once the plan is used up, or if it is empty, the
        // attack shoots.
        const size_t done = static_cast<size_t>(MatchRules::kMovesPerPhase - engine.attackMove);
        if (done >= s.attackPlan.size()) return MatchMove::shoot;
        return s.attackPlan[done] == 'D' ? MatchMove::dribble : MatchMove::pass;
    }
    const int done = MatchRules::kMovesPerPhase - engine.defenceMove;
    return done < s.presses ? MatchMove::press : MatchMove::grab;
}

bool ChancesInBounds(const MatchEngine& e) {
    for (const float c : {e.pass, e.dribble, e.shoot, e.press, e.grab})
        if (!(c >= MatchRules::kMinChance && c <= MatchRules::kMaxChance)) return false;
    return true;
}

}  // namespace

MatchOddsResult PlayMatches(const MatchStrategy& strategy, float ratio, int seeds,
                            int matchesPerSeed, const MatchRules& rules) {
    MatchOddsResult result;
    const int bound = MaxMovesPerMatch(rules);
    for (int seed = 1; seed <= seeds; ++seed) {
        engine::ManualClock clock;
        engine::Scene scene(clock, static_cast<uint64_t>(seed));
        MatchEngine& engine = scene.CreateObject("Match").Add<MatchEngine>();
        engine.rules = rules;
        scene.Start();
        bool over = false;
        int mine = 0, theirs = 0;
        // The handler writes to this iteration's locals by reference, so the connection must not
        // outlive them.
        engine::Connection whistle = MatchEngine::onFinalWhistle.Add([&](int a, int b) {
            over = true;
            mine = a;
            theirs = b;
        });
        // A ratio of 1.5 sets 15 against 10 in each line, a share of 0.6 whichever lines are
        // compared.
        const float power = 10 * ratio;
        for (int m = 0; m < matchesPerSeed; ++m) {
            engine.OpponentTeamConfig(10, 10, 10);
            engine.MyTeamConfig(power, power, power);
            engine.CalculateRate();
            over = false;
            int moves = 0;
            // Gives up after bound + 1 moves, so a match that never ends is recorded as unfinished
            // instead of hanging the loop.
            while (!over && moves <= bound) {
                if (!ChancesInBounds(engine)) result.chanceOutOfBounds = true;
                engine.PlayNow(StrategyMove(strategy, engine));
                ++moves;
            }
            if (!over) {
                result.unfinished = true;
                engine.LeaveTheMatch();
            }
            ++result.matches;
            if (mine > theirs) ++result.won;
            result.mostMoves = std::max(result.mostMoves, moves);
            result.latestMinute = std::max(result.latestMinute, engine.minute);
            // Neither side reached the winning goals, so time decided: at the last stoppage minute
            // it was a shoot-out, before that a lead on the clock.
            if (mine < MatchEngine::kGoalsToWin && theirs < MatchEngine::kGoalsToWin) {
                if (engine.minute >= rules.fullTime + rules.maxStoppage)
                    ++result.shootOuts;
                else
                    ++result.endedByClock;
            }
        }
    }
    return result;
}

}  // namespace game
