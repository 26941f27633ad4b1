/*
 * Replaces chosen components of a vector; a given 0 counts as a value.
 */
#include "game/common/VectorExtensions.h"

namespace game {

engine::Vec3 VectorExtensions::With(engine::Vec3 v, std::optional<float> x, std::optional<float> y,
                                    std::optional<float> z) {
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

}  // namespace game
