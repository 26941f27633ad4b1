// A purchase is felt on the real main screen: the gold counter pulses and the amount spent
// floats away from it; a refused purchase does neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/SavedGame.h"
#include "game/economy/BonusParticle.h"
#include "game/economy/DataManager.h"
#include "game/economy/DoubleUtilities.h"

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

// Purchases in a row: each charge pulses the counter again from its own size, two charges
// too close to be read apart float as one amount, their total, and the texts are recycled for
// the next purchases.
TEST(PurchaseFeel, PurchasesInARowAddUpInOneAmountAndReuseTheTexts) {
    SavedGame g(std::vector<std::pair<std::string, std::string>>{{"Carrots", "20000"},
                                                                 {"FreePlayer", "1"}});
    g.Seconds(0.1);
    OpenClubHouse(g);
    const char* const upgrade = "Canvas/Panels/ClubHousePanel/Content/UpgradeButton";
    g.Click(upgrade);
    g.Seconds(0.1);
    g.Click(upgrade);
    EXPECT_EQ(FloatingAmounts(g), (std::vector<std::string>{"-1.50k"}));  // 500 + 1000
    EXPECT_EQ(g.Scene().GetTweens().CountFor(GoldText(g)), 1u) << "one pulse at a time";
    g.Seconds(1.2);
    EXPECT_TRUE(FloatingAmounts(g).empty());
    const size_t texts = g.Scene().Find(kSpentTexts)->ChildCount();
    g.Click(upgrade);
    g.Click(upgrade);
    EXPECT_EQ(FloatingAmounts(g), (std::vector<std::string>{"-3.50k"}));  // 1500 + 2000
    EXPECT_EQ(g.Scene().Find(kSpentTexts)->ChildCount(), texts) << "no new text was made";
}

// Watches the floating amounts frame by frame: each float's life (from the moment it shows
// until it is gone) and the last amount it showed, in the order the floats came out.
struct FloatWatch {
    engine::SceneObject* parent = nullptr;
    std::map<const engine::SceneObject*, size_t> floating;  // to its entry in `amounts`
    std::vector<std::string> amounts;

    void Look() {
        std::vector<engine::Rect> shown;
        std::map<const engine::SceneObject*, size_t> still;
        for (const auto& child : parent->Children()) {
            if (!child->ActiveInHierarchy() || !child->Get<game::BonusParticle>()) continue;
            const auto at = floating.find(child.get());
            const size_t entry = at != floating.end() ? at->second : amounts.size();
            if (entry == amounts.size()) amounts.emplace_back();
            amounts[entry] = child->Get<engine::Text>()->text;
            still[child.get()] = entry;
            shown.push_back(child->Rect()->ScreenRect());
        }
        floating = std::move(still);
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const engine::Rect& a = shown[i];
                const engine::Rect& b = shown[j];
                EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
                             b.y < a.y + a.height)
                    << "two floating amounts at y " << a.y << " and " << b.y;
            }
    }
};

// However quick the purchases, the amounts floating at any moment never overlap, and together
// they count every charge once: each float ends showing the total of the charges, one after
// another, that it took in.
TEST(PurchaseFeel, FloatingAmountsNeverOverlapAndAddUpToWhatWasSpent) {
    struct Case {
        const char* rhythm;
        bool reducedMotion;
        std::vector<double> gaps;  // seconds between one purchase and the next
        size_t floats;             // amounts that came out in all
    };
    const std::vector<Case> cases = {
        {"two in the same frame", false, {0}, 1},
        {"ten at ten a second: one running total", false, std::vector<double>(9, 0.1), 1},
        {"one each 0.4 s: one running total", false, {0.4, 0.4, 0.4, 0.4}, 1},
        {"a second one 0.85 s later", false, {0.85}, 2},
        {"a second one 0.85 s later, a third 0.1 s after it", false, {0.85, 0.1}, 2},
        {"one each 0.9 s: far enough apart", false, {0.9, 0.9}, 3},
        {"one each 0.9 s with reduced motion: still, so they add up", true, {0.9, 0.9}, 1},
    };
    const char* const upgrade = "Canvas/Panels/ClubHousePanel/Content/UpgradeButton";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rhythm);
        std::vector<std::pair<std::string, std::string>> saved = {{"Carrots", "1000000"},
                                                                  {"FreePlayer", "1"}};
        if (c.reducedMotion) saved.push_back({"ReducedMotion", "1"});
        SavedGame g(saved);
        g.Seconds(0.1);
        OpenClubHouse(g);
        FloatWatch watch{g.Scene().Find(kSpentTexts)};
        ASSERT_NE(watch.parent, nullptr);
        std::vector<double> charges;
        auto buy = [&] {
            const double before = game::DataManager::instance->totalGoldText;
            g.Click(upgrade);
            charges.push_back(before - game::DataManager::instance->totalGoldText);
            watch.Look();
        };
        buy();
        for (double gap : c.gaps) {
            for (int f = 0; f < static_cast<int>(gap * 60 + 0.5); ++f) {
                g.runner->Frame();
                watch.Look();
            }
            buy();
        }
        for (int f = 0; f < 90; ++f) {
            g.runner->Frame();
            watch.Look();
        }
        EXPECT_TRUE(watch.floating.empty()) << "every amount is gone";
        EXPECT_EQ(watch.amounts.size(), c.floats);
        // The charges, in order, fall into one run per float with that run's total.
        size_t next = 0;
        for (const std::string& amount : watch.amounts) {
            double run = 0;
            std::string written;
            while (next < charges.size() && written != amount) {
                run += charges[next++];
                written = "-" + game::DoubleUtilities::ToIdleNotation(run, g.Scene().GetCulture());
            }
            EXPECT_EQ(written, amount) << "no run of charges adds up to it";
        }
        EXPECT_EQ(next, charges.size()) << "a charge no float showed";
    }
}
