#include "game/common/TransformExtensions.h"

#include "engine/core/SceneObject.h"

namespace game {

void TransformExtensions::Clear(engine::SceneObject& node) {
    // Destroy() detaches the child from its parent at once, so the first child is always a
    // new one and the loop ends when none is left.
    while (engine::SceneObject* child = node.Child(0)) child->Destroy();
}

}  // namespace game
