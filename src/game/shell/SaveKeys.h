#pragma once

#include <string_view>

namespace game {

// The shell's saved keys (integers; only their presence counts).
// The gift for following the community link has been given.
inline constexpr std::string_view kDiscordGiftKey = "discordGift";
// The gift for installing the update has been given (1), or is not owed (2): it makes up for
// a fault of an earlier version, which a club founded since never had.
inline constexpr std::string_view kBugfixGiftKey = "bugfixgift";
inline constexpr int kBugfixGiftNotOwed = 2;
// A string: the UTC time (ISO 8601) of the sponsor's last payment; he pays again once the
// cooldown has passed since.
inline constexpr std::string_view kGoldRewardsTimeKey = "GoldRewardsTime";

// The sound choices, kept across starts (integers). 1: the effects, or the music, are off.
inline constexpr std::string_view kSoundOffKey = "SoundOff";
inline constexpr std::string_view kMusicOffKey = "MusicOff";
// The effects' and the music's volumes in percent, 0 to 100 in steps of 10.
inline constexpr std::string_view kSoundVolumeKey = "SoundVolume";
inline constexpr std::string_view kMusicVolumeKey = "MusicVolume";

// The statistics of play (integers), counted from the first start that had them: an earlier
// save's start them at 0 then.
// The local day (days since 1970-01-01) counting began, and 1 when that was a club founded
// before the statistics (so the panel says "counted since", not "first played").
inline constexpr std::string_view kStatsStartDayKey = "StatsStartDay";
inline constexpr std::string_view kStatsFromOldSaveKey = "StatsOldSave";
// Seconds of play, taps on the pitch, and the local day last played with the days played.
inline constexpr std::string_view kStatsPlaySecondsKey = "StatsSeconds";
inline constexpr std::string_view kStatsTapsKey = "StatsTaps";
inline constexpr std::string_view kStatsLastDayKey = "StatsLastDay";
inline constexpr std::string_view kStatsDaysKey = "StatsDays";
// Matches won and lost (a match left counts as lost) by kind, and goals for and against.
inline constexpr std::string_view kStatsLeagueWonKey = "StatsLeagueWon";
inline constexpr std::string_view kStatsLeagueLostKey = "StatsLeagueLost";
inline constexpr std::string_view kStatsEventWonKey = "StatsEventWon";
inline constexpr std::string_view kStatsEventLostKey = "StatsEventLost";
inline constexpr std::string_view kStatsGoalsForKey = "StatsGoalsFor";
inline constexpr std::string_view kStatsGoalsAgainstKey = "StatsGoalsAgainst";
// The highest team power the starting eleven has had.
inline constexpr std::string_view kStatsBestPowerKey = "StatsBestPower";

}  // namespace game
