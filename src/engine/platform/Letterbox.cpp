#include "engine/platform/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
    Letterbox b;
    b.windowWidth = std::max(windowWidth, 1);
    b.windowHeight = std::max(windowHeight, 1);
    b.scale = std::min(static_cast<float>(b.windowWidth) / 1080.0f,
                       static_cast<float>(b.windowHeight) / 1920.0f);
    b.offsetX = (static_cast<float>(b.windowWidth) - 1080.0f * b.scale) / 2;
    b.offsetY = (static_cast<float>(b.windowHeight) - 1920.0f * b.scale) / 2;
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
    return {x, y, std::max(1, static_cast<int>(1080.0f * scale + 0.5f)),
            std::max(1, static_cast<int>(1920.0f * scale + 0.5f))};
}

}  // namespace engine
