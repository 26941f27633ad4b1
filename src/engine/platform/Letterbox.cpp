/*
 * Maps points between window pixels and the reference frame, using the scale and offsets that Fit
 * works out.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>

#include "engine/core/AppInfo.h"

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
    Letterbox b;
    // At least one pixel, so that scale stays above zero for ToReference to divide by.
    b.windowWidth = std::max(windowWidth, 1);
    b.windowHeight = std::max(windowHeight, 1);
    const Vec2 frame = ReferenceSize();
    // The tighter axis decides: a 100 x 200 frame in a 300 x 400 window gets scale 2 and side bars
    // of 50.
    b.scale = std::min(static_cast<float>(b.windowWidth) / frame.x,
                       static_cast<float>(b.windowHeight) / frame.y);
    b.offsetX = (static_cast<float>(b.windowWidth) - frame.x * b.scale) / 2;
    b.offsetY = (static_cast<float>(b.windowHeight) - frame.y * b.scale) / 2;
    return b;
}

Vec2 Letterbox::ToReference(Vec2 p) const {
    return {(p.x - offsetX) / scale, (p.y - offsetY) / scale};
}

Vec2 Letterbox::ToWindow(Vec2 p) const {
    return {p.x * scale + offsetX, p.y * scale + offsetY};
}

Vec2 Letterbox::NormalizedToReference(float x, float y) const {
    return ToReference({x * static_cast<float>(windowWidth), y * static_cast<float>(windowHeight)});
}

PixelRect Letterbox::Viewport() const {
    const int x = static_cast<int>(offsetX + 0.5f), y = static_cast<int>(offsetY + 0.5f);
    const Vec2 frame = ReferenceSize();
    // Rounding could leave a very thin frame no pixels, hence the minimum.
    return {x, y, std::max(1, static_cast<int>(frame.x * scale + 0.5f)),
            std::max(1, static_cast<int>(frame.y * scale + 0.5f))};
}

}  // namespace engine
