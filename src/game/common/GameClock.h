#pragma once

#include <chrono>

namespace engine {
class Scene;
}

namespace game {

// The game's reading of the device's clock. A clock outside the sane years (2000 to 9000) is
// wrong: time away is not paid on it, and what is saved from it is brought into those years,
// so that every saved time reads back.

// Whether this frame's time lies in the sane years.
bool ClockInSaneRange(const engine::Scene& scene);
// This frame's time to the second, brought into the sane years: the time to save.
std::chrono::sys_seconds SavableNow(const engine::Scene& scene);

}  // namespace game
