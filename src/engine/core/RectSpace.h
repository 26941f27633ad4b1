#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle in reference pixels (origin top left, y down).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // Whether the two share some area (touching edges do not count).
    bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

// The space a rectangle's children are placed in: the rectangle itself before its own scale,
// and how points of that space reach the reference screen (screen = offset + point * scale,
// axis by axis).
struct RectSpace {
    Rect rect;
    Vec2 offset;
    Vec2 scale{1, 1};

    Vec2 ToScreen(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
    Rect ToScreen(const Rect& r) const;
    // The whole reference screen, unscaled: a canvas's space.
    static RectSpace Screen();
    bool operator==(const RectSpace&) const = default;
};

}  // namespace engine
