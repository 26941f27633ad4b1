// The bot's reckoning of a match's chance from the rates its buttons show.

#include <gtest/gtest.h>

#include "game/simulation/EconomyBot.h"

namespace {

using game::EstimatedWinChance;

TEST(WinChance, SureAndHopelessMatchesAndTheKickOff) {
    EXPECT_DOUBLE_EQ(EstimatedWinChance(100, 100, 0), 1);
    EXPECT_DOUBLE_EQ(EstimatedWinChance(0, 0, 0), 0);
    // Equal sides: the club kicks off, which is worth a little, never a sure win.
    const double even = EstimatedWinChance(50, 50, 50);
    EXPECT_GT(even, 0.5);
    EXPECT_LT(even, 0.6);
    // Rates past the screen's bounds count as sure or hopeless, never beyond.
    EXPECT_DOUBLE_EQ(EstimatedWinChance(250, 250, 250), 1);
    EXPECT_DOUBLE_EQ(EstimatedWinChance(-40, -40, -40), 0);
}

TEST(WinChance, RisesWithTheShotAndWithTheBetterDefence) {
    struct Case {
        double shoot, press, grab;
    };
    const Case rising[] = {{30, 50, 40}, {40, 50, 40}, {50, 50, 40}, {50, 60, 40}, {50, 60, 70}};
    double previous = -1;
    for (const Case& c : rising) {
        const double chance = EstimatedWinChance(c.shoot, c.press, c.grab);
        EXPECT_GT(chance, previous) << c.shoot << " " << c.press << " " << c.grab;
        EXPECT_GE(chance, 0);
        EXPECT_LE(chance, 1);
        previous = chance;
    }
    // Only the better of press and grab counts: the bot defends with it.
    EXPECT_DOUBLE_EQ(EstimatedWinChance(50, 70, 10), EstimatedWinChance(50, 10, 70));
}

}  // namespace
