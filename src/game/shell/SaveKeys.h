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

}  // namespace game
