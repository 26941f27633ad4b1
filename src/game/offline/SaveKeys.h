#pragma once

#include <string_view>

namespace game {

// The offline earnings' saved keys.
// String: the UTC instant the game was last left (ISO 8601), from which time away is paid.
// Never moves backwards: a clock set back leaves it where it was.
inline constexpr std::string_view kLastDateTimeKey = "LastDateTime";
// Integer: the seconds away offered at the last start and not yet claimed, offered again at
// the next start (with the new time away, up to the cap); absent once claimed.
inline constexpr std::string_view kUnclaimedOfflineSecondsKey = "OfflineUnclaimedSeconds";

}  // namespace game
