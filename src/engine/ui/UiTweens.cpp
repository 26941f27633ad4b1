#include "engine/ui/UiTweens.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween& TweenAnchorPos(Scene& scene, RectTransform& rect, Vec2 to, float duration) {
    RectTransform* r = &rect;
    return scene.GetTweens().To(
        &rect.Object(),
        [r] {
            return Vec3{r->anchoredPosition.x, r->anchoredPosition.y, 0};
        },
        [r](Vec3 v) {
            r->anchoredPosition = {v.x, v.y};
        },
        Vec3{to.x, to.y, 0}, duration);
}

}  // namespace engine
