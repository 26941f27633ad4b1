#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace game {

// Helpers on single vectors.
class VectorExtensions {
  public:
    // The vector with each component replaced by the given value where one is given:
    // With(v, std::nullopt, 2) is v with its y set to 2.
    static engine::Vec3 With(engine::Vec3 v, std::optional<float> x = std::nullopt,
                             std::optional<float> y = std::nullopt,
                             std::optional<float> z = std::nullopt);
};

}  // namespace game
