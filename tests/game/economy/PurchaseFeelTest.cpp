// A purchase is felt on the real main screen: the gold counter pulses and the amount spent
// floats away from it; a refused purchase does neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Tweens.h"
#include "engine/ui/Text.h"
#include "game/SavedGame.h"
#include "game/economy/BonusParticle.h"
#include "game/economy/DataManager.h"

namespace {

using gametest::SavedGame;

constexpr const char* kGoldText = "Canvas/TopBar/GoldCounter/GoldText";
// The parent of the floating amounts; its children are both the texts on show and the hidden ones
// waiting to be used again.
constexpr const char* kSpentTexts = "Canvas/SpentGold";

// The floating amounts on screen now, in text order.
std::vector<std::string> FloatingAmounts(SavedGame& g) {
    std::vector<std::string> shown;
    engine::SceneObject* parent = g.Scene().Find(kSpentTexts);
    // A missing parent gives a marker instead of an empty list, so a wrong path fails the checks
    // for emptiness rather than looking like a screen with nothing floating.
    if (!parent) return {"<no " + std::string(kSpentTexts) + ">"};
    for (const auto& child : parent->Children())
        if (child->ActiveInHierarchy() && child->Get<game::BonusParticle>())
            shown.push_back(child->Get<engine::Text>()->text);
    // Sorting makes the result independent of the order of the children. It compares characters,
    // not amounts: "-1000" comes before "-500" because '1' sorts before '5'.
    std::sort(shown.begin(), shown.end());
    return shown;
}

engine::SceneObject& GoldText(SavedGame& g) {
    engine::SceneObject* o = g.Scene().Find(kGoldText);
    // The ASSERT macros need a function returning void, so a missing counter is recorded with
    // EXPECT, and the root stands in for it below to let the test go on without a null reference.
    EXPECT_NE(o, nullptr);
    return o ? *o : g.Scene().Root();
}

void OpenClubHouse(SavedGame& g) {
    g.Click("Canvas/BottomBar/HouseButton");
    // Time for the panel to open before the caller clicks a button inside it.
    g.Seconds(0.6);
}

}  // namespace

// Each case runs the same steps: open the panel, click the button once, then look at the gold, the
// pulse and the floating text at once, after 0.1 seconds and after the effect has ended. An empty
// list of floats marks a refusal and turns every expectation round.
TEST(PurchaseFeel, EverySpendingPulsesTheGoldAndFloatsTheAmountARefusalDoesNeither) {
    struct Case {
        const char* purchase;
        std::vector<std::pair<std::string, std::string>> saved;
        std::function<void(SavedGame&)> open;  // to the button
        const char* button;
        std::vector<std::string> floats;  // none: the purchase is refused
    };
    // 100 gold is below each price tried with it: 500 for the club house, 360 for the player and
    // 1000 for the fans.
    const std::vector<std::pair<std::string, std::string>> poor = {{"Carrots", "100"},
                                                                   {"FreePlayer", "1"}};
    // 20000 gold covers the dearest purchase here, the gem exchange at 10000. The cases with
    // nothing saved start with a new game's gold, which pays for the upgrade and the player but
    // not for the gems.
    const std::vector<std::pair<std::string, std::string>> rich = {{"Carrots", "20000"},
                                                                   {"FreePlayer", "1"}};
    const char* const clubHouseUpgrade = "Canvas/Panels/ClubHousePanel/Content/UpgradeButton";
    const char* const gemExchange = "Canvas/Panels/ClubHousePanel/Content/GemExchangeButton";
    const char* const signing =
        "Canvas/Panels/ShopPanel/AllPlayers/Content/PlayerCard3/UpgradeButton";
    const char* const fans = "Canvas/Panels/Supporters/FansPanel/FansUpgradeButton";
    auto openShop = [](SavedGame& g) {
        g.Click("Canvas/BottomBar/ShopButton");
        g.Seconds(0.5);
    };
    auto openFans = [](SavedGame& g) {
        g.Click("Canvas/Panels/Supporters/FansButton");
        g.Seconds(0.5);
    };
    const std::vector<Case> cases = {
        {"a club house level", {}, OpenClubHouse, clubHouseUpgrade, {"-500"}},
        {"gems for gold", rich, OpenClubHouse, gemExchange, {"-10.00k"}},
        {"a player signed in the shop", {}, openShop, signing, {"-360"}},
        {"a fan campaign", rich, openFans, fans, {"-1000"}},
        {"a club house level without the gold", poor, OpenClubHouse, clubHouseUpgrade, {}},
        {"gems without the gold", {}, OpenClubHouse, gemExchange, {}},
        {"a player without the gold", poor, openShop, signing, {}},
        {"a fan campaign without the gold", poor, openFans, fans, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purchase);
        // A new game for each case, so gold spent, a running pulse or a text left floating cannot
        // reach the next one.
        SavedGame g(c.saved);
        g.Seconds(0.1);
        c.open(g);
        engine::Tweens& tweens = g.Scene().GetTweens();
        // Nothing may float before the click, or the amounts found after it could not be put down
        // to the purchase.
        ASSERT_TRUE(FloatingAmounts(g).empty());
        const double goldBefore = game::DataManager::instance->totalGoldText;
        g.Click(c.button);
        const bool bought = !c.floats.empty();
        // Only the direction of the change is compared here; the amount itself is checked through
        // the floating text.
        EXPECT_EQ(game::DataManager::instance->totalGoldText < goldBefore, bought);
        // Counted before any more time passes, so the pulse has to start with the click itself.
        EXPECT_EQ(tweens.CountFor(GoldText(g)), bought ? 1u : 0u) << "the pulse";
        EXPECT_EQ(FloatingAmounts(g), c.floats);
        g.Seconds(0.1);
        if (bought) {
            EXPECT_GT(GoldText(g).Scale().x, 1.05f) << "the counter swells";
        } else {
            EXPECT_EQ(GoldText(g).Scale().x, 1.0f);
        }
        // Once it has played, the counter is back to its size and nothing floats any more.
        g.Seconds(1.0);
        // 1.1 seconds after the click the tween must be gone as well as the scale restored; one
        // left behind would still act on the counter.
        EXPECT_EQ(tweens.CountFor(GoldText(g)), 0u);
        EXPECT_EQ(GoldText(g).Scale().x, 1.0f);
        EXPECT_TRUE(FloatingAmounts(g).empty());
    }
}

// Two purchases in a row: each floats its own amount, the pulse starts again from the
// counter's own size, and the texts are recycled for the next purchases.
TEST(PurchaseFeel, PurchasesInARowFloatOneAmountEachAndReuseTheTexts) {
    // The four upgrades cost 500, 1000, 1500 and 2000, 5000 in all, so 20000 gold lets none of
    // them be refused.
    SavedGame g(std::vector<std::pair<std::string, std::string>>{{"Carrots", "20000"},
                                                                 {"FreePlayer", "1"}});
    g.Seconds(0.1);
    OpenClubHouse(g);
    const char* const upgrade = "Canvas/Panels/ClubHousePanel/Content/UpgradeButton";
    g.Click(upgrade);
    g.Seconds(0.1);
    g.Click(upgrade);
    EXPECT_EQ(FloatingAmounts(g), (std::vector<std::string>{"-1000", "-500"}));
    // The second click comes 0.1 seconds into the first pulse. Two tweens on one counter would
    // fight over its scale, so the new pulse has to replace the old one.
    EXPECT_EQ(g.Scene().GetTweens().CountFor(GoldText(g)), 1u) << "one pulse at a time";
    g.Seconds(1.2);
    EXPECT_TRUE(FloatingAmounts(g).empty());
    // Counted once both texts have finished. Two floated together, so two are free, just enough
    // for the next two purchases; a third overlapping one would be a different case.
    const size_t texts = g.Scene().Find(kSpentTexts)->ChildCount();
    g.Click(upgrade);
    g.Click(upgrade);
    EXPECT_EQ(FloatingAmounts(g), (std::vector<std::string>{"-1.50k", "-2.00k"}));
    EXPECT_EQ(g.Scene().Find(kSpentTexts)->ChildCount(), texts) << "no new text was made";
}
