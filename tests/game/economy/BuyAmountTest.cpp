/*
 * Checks how many levels one press buys, what they cost together and how the chosen amount is
 * switched and saved. PlanLevels gets a level, an amount, the gold and a price function, and its
 * result is compared with sums worked out by hand. The switch tests run two switches over one
 * store, since the choice is shared between screens.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/GameTestScene.h"
#include "game/economy/BuyAmount.h"

using game::BuyAmount;
using game::LevelBatch;
using game::PlanLevels;

namespace {

// The players' price rule: 100 × 2^level.
double Doubling(int level) {
    return 100.0 * std::pow(2.0, level);
}

}  // namespace

TEST(BuyAmount, PlansTheLevelsAPressBuysAndTheirTotal) {
    struct Case {
        const char* what;
        int level;
        BuyAmount amount;
        // Counts for MAX alone; the fixed amounts are planned in full even with no gold, and the
        // caller decides whether they can be paid.
        double gold;
        LevelBatch expected;
    };
    // From level 0 the prices are 100, 200, 400 and 800. Three levels cost 700 and four cost 1500,
    // so 1499 still buys three.
    const std::vector<Case> cases = {
        {"one level, whatever the gold", 0, BuyAmount::One, 0, {1, 100}},
        {"ten levels from level 2: 400 + ... + 204800", 2, BuyAmount::Ten, 0, {10, 409200}},
        {"a hundred levels are a hundred",
         0,
         BuyAmount::Hundred,
         1e40,
         {100, 100 * (std::pow(2.0, 100) - 1)}},
        {"MAX with exactly three levels' gold", 0, BuyAmount::Max, 700, {3, 700}},
        {"MAX one short of the fourth level", 0, BuyAmount::Max, 1499, {3, 700}},
        {"MAX without the gold for one level offers that level", 3, BuyAmount::Max, 799, {1, 800}},
        {"ten levels stop at the top level", INT_MAX - 4, BuyAmount::Ten, 0, {4, 0}},
        {"at the top, the next level's price and no room", INT_MAX, BuyAmount::Ten, 0, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Near INT_MAX the doubling price would be infinite, so these cases use a price of 0 and
        // test the level count alone.
        const bool atTop = c.level > INT_MAX - 10;
        const LevelBatch got =
            PlanLevels(c.level, c.amount, c.gold, [&](int l) { return atTop ? 0.0 : Doubling(l); });
        EXPECT_EQ(got.levels, c.expected.levels);
        EXPECT_DOUBLE_EQ(got.price, c.expected.price);
    }
}

TEST(BuyAmount, MaxStaysBoundedAndStopsAtAPriceThatIsNoNumber) {
    // Without a cap, this much gold at 1 a level would keep the planning loop running practically
    // without end.
    const LevelBatch flat = PlanLevels(0, BuyAmount::Max, 1e300, [](int) { return 1.0; });
    EXPECT_EQ(flat.levels, game::kMaxBatchLevels) << "a flat price and endless gold";
    EXPECT_EQ(flat.price, game::kMaxBatchLevels);

    // The price is no number from level 2 on. Comparisons with NaN are false, so a plain "too
    // expensive" test would not stop there; the plan must end with 10 + 10 = 20.
    const LevelBatch broken = PlanLevels(0, BuyAmount::Max, 1e9, [](int l) {
        return l < 2 ? 10.0 : std::numeric_limits<double>::quiet_NaN();
    });
    EXPECT_EQ(broken.levels, 2);
    EXPECT_EQ(broken.price, 20);
}

TEST(BuyAmount, TheSwitchCyclesSavesAndEverySwitchShowsTheAmount) {
    gametest::GameTestScene s;
    auto makeSwitch = [&](const std::string& name) {
        auto& sw = s.scene->CreateObject(name).Add<game::BuyAmountSwitch>();
        sw.label = &s.Label(name + "Label");
        return &sw;
    };
    game::BuyAmountSwitch* shop = makeSwitch("Shop");
    game::BuyAmountSwitch* house = makeSwitch("House");
    s.scene->Start();
    EXPECT_EQ(shop->label->text, "×1") << "nothing saved: one level a press";
    // The order of the cycle. MAX is saved as 0, after which the switch begins again at one.
    const std::vector<std::pair<int, std::string>> steps = {
        {10, "×10"}, {100, "×100"}, {0, "MAX"}, {1, "×1"}};
    for (const auto& [saved, shown] : steps) {
        shop->Next();
        // The default of -1 keeps a missing key apart from the 0 that stands for MAX.
        EXPECT_EQ(s.prefs->GetInt("BuyAmount", -1), saved);
        EXPECT_EQ(shop->label->text, shown);
        EXPECT_EQ(house->label->text, shown) << "the club house's switch follows the shop's";
    }
}

TEST(BuyAmount, ASavedAmountIsReadBackAndNonsenseCountsAsOne) {
    const std::vector<std::pair<int, BuyAmount>> cases = {
        {1, BuyAmount::One}, {10, BuyAmount::Ten}, {100, BuyAmount::Hundred},
        {0, BuyAmount::Max}, {7, BuyAmount::One},  {-3, BuyAmount::One}};
    for (const auto& [saved, read] : cases) {
        auto prefs = engine::PreferenceStore::InMemory();
        prefs->SetInt("BuyAmount", saved);
        EXPECT_EQ(game::SavedBuyAmount(*prefs), read) << saved;
    }
    // A missing key must not be taken for a saved 0, which would turn a new player's press into
    // MAX.
    EXPECT_EQ(game::SavedBuyAmount(*engine::PreferenceStore::InMemory()), BuyAmount::One);
}
