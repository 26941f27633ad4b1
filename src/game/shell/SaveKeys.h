#pragma once

#include <string_view>

namespace game {

// The shell's saved keys (integers; only their presence counts).
// The gift for following the community link has been given.
inline constexpr std::string_view kDiscordGiftKey = "discordGift";
// The gift for installing the update has been given.
inline constexpr std::string_view kBugfixGiftKey = "bugfixgift";
// A string: the UTC time (ISO 8601) of the sponsor's last payment; he pays again once the
// cooldown has passed since.
inline constexpr std::string_view kGoldRewardsTimeKey = "GoldRewardsTime";

}  // namespace game
