#include "engine/input/Collider2D.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/input/UiPointer.h"

namespace engine {

void Collider2D::Describe(Fields<Collider2D>& f) {
    f.Value("size", &Collider2D::size);
    f.Value("offset", &Collider2D::offset);
}

Collider2D::Box Collider2D::WorldBox() const {
    const SceneObject& o = Object();
    float sx = 1, sy = 1;
    for (const SceneObject* p = &o; p; p = p->Parent()) {
        sx *= p->scale.x;
        sy *= p->scale.y;
    }
    sx = std::fabs(sx);
    sy = std::fabs(sy);
    const Vec3 w = o.WorldPosition();
    const Vec2 centre{w.x + offset.x * sx, w.y + offset.y * sy};
    const Vec2 half{size.x * sx / 2, size.y * sy / 2};
    return {centre - half, centre + half};
}

namespace {
struct WorldHitSearch {
    Vec2 point;
    Collider2D* best = nullptr;
    float bestZ = 0;
};

void VisitColliders(const SceneObject& o, WorldHitSearch& s) {
    if (!o.ActiveSelf() || o.Destroyed()) return;
    for (const auto& c : o.Components()) {
        auto* col = dynamic_cast<Collider2D*>(c.get());
        if (!col || !col->Enabled() || col->Destroyed() || !col->OverlapPoint(s.point)) continue;
        const float z = o.WorldPosition().z;
        // Later in the tree wins a tie: it is drawn over the earlier one.
        if (!s.best || z <= s.bestZ) {
            s.best = col;
            s.bestZ = z;
        }
    }
    for (const auto& child : o.Children()) VisitColliders(*child, s);
}
}  // namespace

std::optional<RaycastHit2D> OverlapPoint2D(Scene& scene, Vec2 worldPoint) {
    WorldHitSearch s{worldPoint};
    VisitColliders(scene.Root(), s);
    if (!s.best) return std::nullopt;
    return RaycastHit2D{s.best, worldPoint};
}

std::optional<RaycastHit2D> Raycast2D(Scene& scene, Vec2 screenPoint) {
    if (UiRaycast(scene, screenPoint)) return std::nullopt;
    return OverlapPoint2D(scene, scene.MainCamera().ScreenToWorld(screenPoint));
}

}  // namespace engine
