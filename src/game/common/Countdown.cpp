#include "game/common/Countdown.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game {

std::string CountdownText(double seconds) {
    // Beyond a hundred days the text would only grow; no wait in the game is that long.
    constexpr double kLongest = 100.0 * 24 * 3600;
    if (!(seconds > 0)) return "0:00";
    const auto total = static_cast<int64_t>(std::ceil(std::min(seconds, kLongest)));
    const int64_t hours = total / 3600, minutes = total / 60 % 60, secs = total % 60;
    if (hours > 0) return fmt::format("{}:{:02}:{:02}", hours, minutes, secs);
    return fmt::format("{}:{:02}", minutes, secs);
}

}  // namespace game

namespace game {

std::string MinutesText(double seconds) {
    if (!(seconds > 0)) return "0";
    return std::to_string(static_cast<int64_t>(std::ceil(std::min(seconds, 1e9) / 60)));
}

}  // namespace game
