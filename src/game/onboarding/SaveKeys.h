#pragma once

#include <string_view>

namespace game {

// The tutorial's saved keys (integers; only their presence counts).
// The four intro panels have been seen.
inline constexpr std::string_view kTutorialKey = "Tutorial";
// The match panel has been seen and dismissed.
inline constexpr std::string_view kTutorialMatchKey = "TutorialMatch";

}  // namespace game
