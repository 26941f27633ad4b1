#pragma once

#include <string_view>

namespace game {

// The club profile's saved keys.
// Integer: the chosen background of the club's logo, an index into the authored backgrounds.
inline constexpr std::string_view kTeamLogoBackKey = "TeamLogoBack";
// Integer: the chosen icon of the club's logo, an index into the authored icons.
inline constexpr std::string_view kTeamLogoIconKey = "TeamLogoIcon";
// String: the club's name as the player typed it, trimmed.
inline constexpr std::string_view kTeamNameKey = "TeamName";

}  // namespace game
