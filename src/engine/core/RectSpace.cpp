#include "engine/core/RectSpace.h"

#include "engine/core/AppInfo.h"

namespace engine {

Rect RectSpace::ToScreen(const Rect& r) const {
    const Vec2 a = ToScreen(Vec2{r.x, r.y});
    Rect out{a.x, a.y, r.width * scale.x, r.height * scale.y};
    // A mirrored scale flips the rectangle; keep it with a positive size.
    if (out.width < 0) {
        out.x += out.width;
        out.width = -out.width;
    }
    if (out.height < 0) {
        out.y += out.height;
        out.height = -out.height;
    }
    return out;
}

RectSpace RectSpace::Screen() {
    const Vec2 size = ReferenceSize();
    return {Rect{0, 0, size.x, size.y}, {}, {1, 1}};
}

}  // namespace engine
