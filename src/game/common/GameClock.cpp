/*
 * Cuts the scene's frame time down to whole seconds, then tests or clamps that same value, so both
 * functions judge one reading of the clock.
 */
#include "game/common/GameClock.h"

#include "engine/core/Scene.h"
#include "engine/text/IsoTime.h"

namespace game {

namespace {
std::chrono::sys_seconds FrameSecond(const engine::Scene& scene) {
    return std::chrono::floor<std::chrono::seconds>(scene.FrameUtc());
}
}  // namespace

bool ClockInSaneRange(const engine::Scene& scene) {
    return engine::InSaneRange(FrameSecond(scene));
}

std::chrono::sys_seconds SavableNow(const engine::Scene& scene) {
    return engine::ClampToSaneRange(FrameSecond(scene));
}

}  // namespace game
