/*
 * Carries a 2D anchored position through the Vec3 tween, with z held at zero. Both lambdas keep a
 * raw pointer to the rectangle, so the tween is tied to its object.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween& TweenAnchorPos(Scene& scene, RectTransform& rect, Vec2 to, float duration) {
    RectTransform* r = &rect;
    return scene.GetTweens().To(
        &rect.Object(),
        [r] {
            const Vec2 at = r->AnchoredPosition();
            return Vec3{at.x, at.y, 0};
        },
        [r](Vec3 v) {
            r->SetAnchoredPosition({v.x, v.y});
        },
        Vec3{to.x, to.y, 0}, duration);
}

}  // namespace engine
