#pragma once

#include <memory>

#include "engine/core/ObjectPool.h"

namespace engine {
class SceneObject;
}

namespace game {

using FloatingTextPool = engine::ObjectPool<engine::SceneObject*>;

// Recycled floating texts: clones of `textTemplate` made under `parent`, shown while taken and
// hidden once returned, so that a text exists on screen only while it floats.
std::unique_ptr<FloatingTextPool> MakeFloatingTextPool(engine::SceneObject& parent,
                                                       engine::SceneObject* textTemplate);

}  // namespace game
