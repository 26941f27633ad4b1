#pragma once

#include <string_view>

namespace game {

// The offline earnings' saved keys.
// String: the UTC instant the game was last left (ISO 8601), from which time away is paid.
inline constexpr std::string_view kLastDateTimeKey = "LastDateTime";

}  // namespace game
