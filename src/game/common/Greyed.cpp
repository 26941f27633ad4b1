/*
 * Greys a button through the alpha of the CanvasGroup on its object, adding one on first use and
 * reusing it afterwards.
 */
#include "game/common/Greyed.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void ShowGreyed(engine::Button& button, bool greyed) {
    engine::SceneObject& o = button.Object();
    engine::CanvasGroup* group = o.Get<engine::CanvasGroup>();
    if (!group) group = &o.Add<engine::CanvasGroup>();
    group->alpha = greyed ? kGreyedAlpha : 1.0f;
}

}  // namespace game
