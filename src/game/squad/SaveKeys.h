#pragma once

#include <string_view>

namespace game {

// The squad's saved keys. The players' levels and the starting eleven, which the economy counts
// its income and team power from, are the economy's keys: the shop asks SquadRecord for them.

// Integer: present once the new club's free first players have been given.
inline constexpr std::string_view kFreePlayerKey = "FreePlayer";

}  // namespace game
