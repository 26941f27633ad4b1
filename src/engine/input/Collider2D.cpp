/*
 * Gives each collider an axis-aligned world box and picks the one a point hits. Raycast2D asks the
 * UI first, then converts the screen point through the main camera and passes it to
 * OverlapPoint2D, which scans the scene's colliders and keeps the best match so far.
 */
#include "engine/input/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/UiPointer.h"

namespace engine {

void Collider2D::Describe(Fields<Collider2D>& f) {
    f.Value("size", &Collider2D::size);
    f.Value("offset", &Collider2D::offset);
}

Collider2D::Box Collider2D::WorldBox() const {
    const SceneObject& o = Object();
    const Vec3 scale = o.WorldScale();
    // Absolute scales keep min below max on a mirrored object, and leave the offset unmirrored. On
    // one axis, size 2, offset 1, scale -3 and position 10 give centre 13, half 3 and a box from
    // 10 to 16.
    const float sx = std::fabs(scale.x);
    const float sy = std::fabs(scale.y);
    const Vec3 w = o.WorldPosition();
    const Vec2 centre{w.x + offset.x * sx, w.y + offset.y * sy};
    const Vec2 half{size.x * sx / 2, size.y * sy / 2};
    return {centre - half, centre + half};
}

namespace {
// Whether a comes after b in a walk of the tree (parents before children, siblings in order).
bool LaterInTree(const SceneObject& a, const SceneObject& b) {
    std::vector<size_t> pa, pb;
    for (const SceneObject* o = &a; o->Parent(); o = o->Parent()) pa.push_back(o->SiblingIndex());
    for (const SceneObject* o = &b; o->Parent(); o = o->Parent()) pb.push_back(o->SiblingIndex());
    std::reverse(pa.begin(), pa.end());
    std::reverse(pb.begin(), pb.end());
    // A parent's path is a prefix of its child's, so it sorts first: with b at {0,2} and a at
    // {0,2,1}, a is later. Equal paths give false.
    return std::lexicographical_compare(pb.begin(), pb.end(), pa.begin(), pa.end());
}
}  // namespace

std::optional<RaycastHit2D> OverlapPoint2D(Scene& scene, Vec2 worldPoint) {
    Collider2D* best = nullptr;
    float bestZ = 0;
    for (Component* c : scene.ComponentsOfType<Collider2D>()) {
        auto* col = static_cast<Collider2D*>(c);
        if (!col->ActiveAndEnabled() || !col->OverlapPoint(worldPoint)) continue;
        const float z = col->Object().WorldPosition().z;
        // Nearest the camera wins; on a tie the one later in the tree, drawn over the other.
        if (!best || z < bestZ || (z == bestZ && LaterInTree(col->Object(), best->Object()))) {
            best = col;
            bestZ = z;
        }
    }
    if (!best) return std::nullopt;
    return RaycastHit2D{best, worldPoint};
}

std::optional<RaycastHit2D> Raycast2D(Scene& scene, Vec2 screenPoint) {
    if (UiRaycast(scene, screenPoint)) return std::nullopt;
    return OverlapPoint2D(scene, scene.MainCamera().ScreenToWorld(screenPoint));
}

}  // namespace engine
