#include "game/common/VectorUtilities.h"

namespace game {

engine::Vec3 VectorUtilities::GetCenter(engine::Vec3 a, engine::Vec3 b) {
    return (a + b) * 0.5f;
}

engine::Vec3 VectorUtilities::GetCenterOfMass(std::span<const engine::Vec3> points) {
    engine::Vec3 sum;
    for (const engine::Vec3& p : points) sum = sum + p;
    // A float division, so that an empty set gives 0 / 0 = NaN rather than undefined behaviour.
    const float count = static_cast<float>(points.size());
    return {sum.x / count, sum.y / count, sum.z / count};
}

}  // namespace game
