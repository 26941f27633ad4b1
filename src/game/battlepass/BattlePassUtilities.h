#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace game {

// The unit marks of a time-left text.
struct TimeUnits {
    std::string_view day = "d";
    std::string_view hour = "h";
    std::string_view minute = "min";
};

// Small helpers of the battle pass.
struct BattlePassUtilities {
    // The time left of a season: "2d 5h" while whole days remain (the minutes only when the
    // hours part is 0: "2d 30min"), " 5h 30min" and " 30min" below a day (the text then
    // begins with a space). Seconds are not shown.
    static std::string CustomTimeSpanToString(std::chrono::seconds timeLeft,
                                              const TimeUnits& units = {});
};

}  // namespace game
