#pragma once

#include "engine/core/AppInfo.h"

namespace game {

// The game's names and its portrait reference frame, for every program that runs the game
// (the game itself, its tests and benchmarks) to hand to engine::SetAppInfo first thing.
engine::AppInfo GameAppInfo();

}  // namespace game
