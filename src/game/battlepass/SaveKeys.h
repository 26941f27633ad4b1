#pragma once

#include <string>
#include <string_view>

namespace game {

// The battle pass's saved keys. Dates are ISO 8601 UTC text, so that a change of the device's
// culture or time zone between two runs reads them back as the same instants.

// Index of the current season in the season list.
inline constexpr std::string_view kSeasonIndexKey = "BattlePassSeason";
inline constexpr std::string_view kSeasonStartKey = "SeasonStartTime";
inline constexpr std::string_view kSeasonEndKey = "SeasonEndTime";
inline constexpr std::string_view kBattlePassLevelKey = "BattlePassLevel";
inline constexpr std::string_view kBattlePassXpKey = "BattlePassXp";
// Followed by the day index: 1 once that day's box of the track has been claimed.
inline constexpr std::string_view kRewardClaimedKey = "RewardClaimed";
inline constexpr std::string_view kGoldenRewardClaimedKey = "GoldenRewardClaimed";
// The season clock: the latest moment the pass has counted.
inline constexpr std::string_view kLastPlayedTimeKey = "LastPlayedTime";
// XP earned after a season ended while its unclaimed rewards wait to be seen: it counts
// toward the next season as soon as that one starts.
inline constexpr std::string_view kCarriedXpKey = "BattlePassCarriedXp";
// The daily limit of levels: the local day it counts (days since 1970-01-01) and the pass
// level at that day's start.
inline constexpr std::string_view kXpDayKey = "BattlePassXpDay";
inline constexpr std::string_view kXpDayLevelKey = "BattlePassXpDayLevel";
// The last local day whose day-played XP was granted.
inline constexpr std::string_view kDayPlayedKey = "BattlePassDayPlayed";

inline std::string RewardClaimedKey(bool golden, int dayIndex) {
    return std::string(golden ? kGoldenRewardClaimedKey : kRewardClaimedKey) +
           std::to_string(dayIndex);
}

}  // namespace game
