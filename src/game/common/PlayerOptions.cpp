#include "game/common/PlayerOptions.h"

#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "game/common/SaveKeys.h"

namespace game {

bool ReducedMotion(const engine::Scene& scene) {
    return scene.services.prefs && scene.Prefs().GetInt(kReducedMotionKey, 0) == 1;
}

}  // namespace game
