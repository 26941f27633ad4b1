/*
 * Pins the vector helpers: replacing chosen components, the midpoint of two points and the mean of
 * a list. The expected finite results are exactly representable as floats, so rounding plays no
 * part in the comparisons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/common/VectorExtensions.h"
#include "game/common/VectorUtilities.h"

using engine::Vec3;
using game::VectorExtensions;
using game::VectorUtilities;

TEST(VectorExtensions, WithReplacesOnlyTheGivenComponents) {
    const Vec3 v{1, 2, 3};
    struct Case {
        std::optional<float> x, y, z;
        Vec3 expected;
    };
    // An empty optional keeps the component while a given 0 replaces it, so absence and zero must
    // stay distinct.
    const Case cases[] = {{std::nullopt, std::nullopt, std::nullopt, {1, 2, 3}},
                          {std::nullopt, 9, std::nullopt, {1, 9, 3}},
                          {7, std::nullopt, std::nullopt, {7, 2, 3}},
                          {std::nullopt, std::nullopt, -4, {1, 2, -4}},
                          {0, 0, 0, {0, 0, 0}},
                          {5, std::nullopt, 6, {5, 2, 6}}};
    for (const Case& c : cases) EXPECT_EQ(VectorExtensions::With(v, c.x, c.y, c.z), c.expected);
    EXPECT_EQ(VectorExtensions::With(v, std::nullopt, 0.5f), (Vec3{1, 0.5f, 3}));
}

TEST(VectorUtilities, GetCenterIsTheMidpoint) {
    EXPECT_EQ(VectorUtilities::GetCenter({0, 0, 0}, {2, 4, -6}), (Vec3{1, 2, -3}));
    EXPECT_EQ(VectorUtilities::GetCenter({-1, 3, 5}, {-1, 3, 5}), (Vec3{-1, 3, 5}));
    EXPECT_EQ(VectorUtilities::GetCenter({1, 0, 0}, {2, 0, 0}), (Vec3{1.5f, 0, 0}));
}

TEST(VectorUtilities, GetCenterOfMassIsTheComponentWiseMean) {
    const std::vector<Vec3> one{{4, -2, 8}};
    EXPECT_EQ(VectorUtilities::GetCenterOfMass(one), (Vec3{4, -2, 8}));
    // Each axis is averaged by itself: x is (0 + 4 + 4 + 0) / 4 = 2 and z is 8 / 4 = 2.
    const std::vector<Vec3> four{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 8}};
    EXPECT_EQ(VectorUtilities::GetCenterOfMass(four), (Vec3{2, 2, 2}));
}

TEST(VectorUtilities, GetCenterOfMassOfNothingIsNotANumber) {
    const Vec3 c = VectorUtilities::GetCenterOfMass({});
    // NaN is unequal even to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(c.x));
    EXPECT_TRUE(std::isnan(c.y));
    EXPECT_TRUE(std::isnan(c.z));
}
