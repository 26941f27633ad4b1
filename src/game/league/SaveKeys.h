#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/PreferenceStore.h"

namespace game {

// The saved keys of league play, event matches and trophies (integers).

// Ladder position in the current league: the number of its teams beaten.
inline constexpr std::string_view kLevelKey = "Level";
// The current league number, 1 for the first.
inline constexpr std::string_view kLeagueKey = "league";
// The highest league whose explanation the player has closed (1, the first, needs none).
inline constexpr std::string_view kLeagueIntroKey = "LeagueIntro";
// The gold prize of the league match being played, written when it starts.
inline constexpr std::string_view kVictoryTrophyKey = "VictoryTrophy";
// The event matches' trophy count.
inline constexpr std::string_view kTrophyKey = "trophy";
// How fast matches play (1, 2 or 4) and whether the club picks its own moves (0 or 1).
inline constexpr std::string_view kMatchSpeedKey = "MatchSpeed";
inline constexpr std::string_view kMatchAutoKey = "MatchAuto";
// The kind of match being played, from its start to its result, saved with the start's charge:
// a match the game was killed or closed in counts as left at the next start.
inline constexpr std::string_view kMatchUnderwayKey = "MatchUnderway";
inline constexpr int kLeagueMatchUnderway = 1;
inline constexpr int kEventMatchUnderway = 2;

// The key that records a first win against the team at a ladder index of a league. The first
// league's keys are "Won_" + index, as saves have always held them; a later league n records
// "Won_" + n + "_" + index, so that a team beaten in one league is not counted as beaten in
// the next.
inline std::string WonKey(int league, int ladderIndex) {
    if (league <= 1) return "Won_" + std::to_string(ladderIndex);
    return "Won_" + std::to_string(league) + "_" + std::to_string(ladderIndex);
}

}  // namespace game
