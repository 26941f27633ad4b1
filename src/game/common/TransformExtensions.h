#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// Helpers on scene nodes.
class TransformExtensions {
  public:
    // Destroys every child of the node. Each child leaves the node before it is destroyed, so
    // the node's child count is 0 as soon as this returns, although the objects themselves are
    // freed only at the end of the frame.
    static void Clear(engine::SceneObject& node);
};

}  // namespace game
