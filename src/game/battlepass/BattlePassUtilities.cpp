#include "game/battlepass/BattlePassUtilities.h"

namespace game {

std::string BattlePassUtilities::CustomTimeSpanToString(std::chrono::seconds timeLeft,
                                                        const TimeUnits& units) {
    // The parts of the span, each truncated towards zero as a span's parts are.
    const long long total = timeLeft.count();
    const long long days = total / 86400;
    const long long hours = (total / 3600) % 24;
    const long long minutes = (total / 60) % 60;
    const bool showMinutes = (days == 0 && hours >= 0) || (days >= 0 && hours == 0);
    std::string text;
    if (days > 0) text += std::to_string(days) + std::string(units.day);
    if (hours > 0) text += " " + std::to_string(hours) + std::string(units.hour);
    if (showMinutes) text += " " + std::to_string(minutes) + std::string(units.minute);
    return text;
}

}  // namespace game
