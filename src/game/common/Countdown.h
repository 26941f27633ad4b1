#pragma once

#include <string>

namespace game {

// The time left of a wait as a clock shows it: "9:59", "0:05", "1:00:00" from an hour on.
// Parts of a second count as a whole one, so that "0:00" never shows while time is left;
// a negative or undefined time reads "0:00".
std::string CountdownText(double seconds);

}  // namespace game

namespace game {

// A wait in whole minutes, rounded up ("10" for 600 seconds, "1" for 30).
std::string MinutesText(double seconds);

}  // namespace game
