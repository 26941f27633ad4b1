#pragma once

#include <string_view>

namespace game {

// The player's display choices, kept across starts (integers, 0 when missing).
// 1: big numbers in scientific form ("1.50e6") instead of letters ("1.50M").
inline constexpr std::string_view kNumberStyleKey = "NumberStyle";
// 1: no bounce, no sliding texts or panels.
inline constexpr std::string_view kReducedMotionKey = "ReducedMotion";
// 1: every label drawn larger, still within its box.
inline constexpr std::string_view kLargeTextKey = "LargeText";

}  // namespace game
