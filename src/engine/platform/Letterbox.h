#pragma once

#include "engine/core/Math.h"
#include "engine/platform/RenderDevice.h"

namespace engine {

// Where the reference frame sits in a window: scaled to fit, centred, bars around it. Made by
// Fit; a default one is a window the frame's own size.
struct Letterbox {
    int windowWidth = 1;
    int windowHeight = 1;
    float scale = 1;
    float offsetX = 0, offsetY = 0;

    static Letterbox Fit(int windowWidth, int windowHeight);
    Vec2 ToReference(Vec2 windowPoint) const;
    // A reference point's place in the window.
    Vec2 ToWindow(Vec2 referencePoint) const;
    // A touch's position given as fractions of the window.
    Vec2 NormalizedToReference(float x, float y) const;
    // The frame's rectangle in window pixels.
    PixelRect Viewport() const;
};

// The wheel's reference pixels per notch.
constexpr float kScrollPixelsPerNotch = 60;

}  // namespace engine
