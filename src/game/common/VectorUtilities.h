#pragma once

#include <span>

#include "engine/core/Math.h"

namespace game {

// Helpers on sets of points.
class VectorUtilities {
  public:
    // The midpoint of two points: each component (a + b) * 0.5.
    static engine::Vec3 GetCenter(engine::Vec3 a, engine::Vec3 b);
    // The component-wise mean of the points. An empty set has no mean: every component is
    // not-a-number (the sum 0 divided by the count 0).
    static engine::Vec3 GetCenterOfMass(std::span<const engine::Vec3> points);
};

}  // namespace game
