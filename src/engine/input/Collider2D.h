#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;

// A box in the world that taps can hit: `size` in world units at scale 1, centred on the
// object's world position moved by `offset`. The object's and its parents' scales scale both.
class Collider2D : public Component {
  public:
    Vec2 size{1, 1};
    Vec2 offset;

    static void Describe(Fields<Collider2D>& f);

    struct Box {
        Vec2 min, max;
        bool Contains(Vec2 p) const {
            return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
        }
    };
    // The box in world units.
    Box WorldBox() const;
    bool OverlapPoint(Vec2 world) const { return WorldBox().Contains(world); }
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;  // where the ray met the collider, in world units
};

// The first collider under a world point: among the active ones that contain it, the nearest
// the camera (smallest world z), and on a tie the one later in the scene tree (drawn on top).
std::optional<RaycastHit2D> OverlapPoint2D(Scene& scene, Vec2 worldPoint);

// The ray of the main camera through a reference-screen point, against the world's colliders.
// A point over a UI element that takes pointer input hits nothing: a press on the UI never
// reaches the world.
std::optional<RaycastHit2D> Raycast2D(Scene& scene, Vec2 screenPoint);

}  // namespace engine
