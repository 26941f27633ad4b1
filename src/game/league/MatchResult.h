#pragma once

#include "engine/core/Event.h"

namespace game {

enum class MatchKind { league, event };
// A match played to its final whistle is won or lost; one the player left is left.
enum class MatchOutcome { won, lost, left };

// What a finished match was and what it paid, told to whoever pays for matches (the battle
// pass grants its XP for them and writes how much into `xp`, so that the result card can say).
struct MatchResult {
    MatchKind kind = MatchKind::league;
    MatchOutcome outcome = MatchOutcome::lost;
    // A league win over a team not beaten before: the only league win that pays.
    bool firstWin = false;
    double gold = 0;
    // The change of the trophy count (event matches).
    int trophies = 0;
    int xp = 0;
};

// The end of every league and event match, raised by their controllers once the match is paid
// and before its result card is written.
class MatchResults {
  public:
    static inline engine::Event<MatchResult&> onResult;
    static void Report(MatchResult& result) { onResult.Raise(result); }
};

}  // namespace game
