#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// The phase of a match: the club attacks (pass, dribble, shoot) or defends (press, grab).
enum class MatchState : int32_t { attack = 0, defence = 1 };

// The value's name, "attack" or "defence".
constexpr std::string_view MatchStateName(MatchState state) {
    return state == MatchState::attack ? "attack" : "defence";
}

}  // namespace game
