/*
 * Checks the price curve of an upgrade, base price times the coefficient to the power of the
 * level, and the short names of the player positions.
 */
#include <gtest/gtest.h>

#include "game/economy/UpgradeSO.h"

TEST(UpgradeSO, PriceUsesASinglePrecisionPower) {
    game::UpgradeSO p;
    p.basePrice = 100;
    p.coefficient = 1.15f;
    EXPECT_DOUBLE_EQ(p.GetPrice(0), 100);
    // Worked out wholly in double precision, 100 * 1.15^10 is 404.55577, so these digits hold only
    // for a float power.
    EXPECT_DOUBLE_EQ(p.GetPrice(10), 404.5557022094727);
    p.coefficient = 1.5f;
    EXPECT_DOUBLE_EQ(p.GetPrice(2), 225);
    p.coefficient = 0.5f;
    EXPECT_LT(p.GetPrice(3), p.GetPrice(2)) << "a coefficient below 1 makes levels cheaper";
    p.basePrice = 123.25;
    p.coefficient = 7.0f;
    EXPECT_DOUBLE_EQ(p.GetPrice(0), 123.25);
}

TEST(UpgradeSO, PositionNames) {
    EXPECT_EQ(game::PlayerPosName(game::PlayerPos::GK), "GK");
    EXPECT_EQ(game::PlayerPosName(game::PlayerPos::CM), "CM");
    EXPECT_EQ(game::PlayerPosName(game::PlayerPos::ST), "ST");
    EXPECT_EQ(static_cast<int>(game::PlayerPos::ST), 10);
}
