/*
 * Maps each display option to its save key and stores it as 1 or 0; reading and writing share the
 * mapping, so they cannot drift apart.
 */
#include "game/common/PlayerOptions.h"

#include <string_view>

#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "game/common/SaveKeys.h"

namespace game {

namespace {

std::string_view KeyOf(PlayerOption option) {
    switch (option) {
        case PlayerOption::ScientificNumbers:
            return kNumberStyleKey;
        case PlayerOption::ReducedMotion:
            return kReducedMotionKey;
        case PlayerOption::LargeText:
            return kLargeTextKey;
    }
    // Reached only by a value outside the enum.
    return kNumberStyleKey;
}

}  // namespace

bool PlayerOptionOn(const engine::Scene& scene, PlayerOption option) {
    // Only an exact 1 counts as on; a missing key reads 0, hence off.
    return scene.services.prefs && scene.Prefs().GetInt(KeyOf(option), 0) == 1;
}

void SetPlayerOption(engine::Scene& scene, PlayerOption option, bool on) {
    if (scene.services.prefs) scene.Prefs().SetInt(KeyOf(option), on ? 1 : 0);
}

bool ReducedMotion(const engine::Scene& scene) {
    return PlayerOptionOn(scene, PlayerOption::ReducedMotion);
}

}  // namespace game
