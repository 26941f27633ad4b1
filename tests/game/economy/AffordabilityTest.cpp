/*
 * Checks that a buy button shows its normal label when its price can be paid, and otherwise greys
 * out and names the missing amount. Shop prepares the saved purse, starts the scene and then
 * attaches a price function to a gold button and a gem button. A test changes the purse or a
 * price, lets a frame pass and reads the labels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/economy/Affordability.h"
#include "game/economy/ClubScene.h"

using game::Affordability;
using gametest::ClubScene;

namespace {

// A buy button whose price is 100 gold a saved level ("Level"), and a gem-priced one.
struct Shop : ClubScene {
    engine::Text* goldWord = nullptr;
    engine::Text* gemWord = nullptr;
    engine::Button* goldButton = nullptr;

    // The purse is saved before Start, which reads it: 150 gold covers the price of 100, while 2
    // gems leave 3 missing of 5.
    Shop() {
        SetGold(150);
        prefs->SetInt("Gem", 2);
        MakeDataManager();
        scene->Start();
        goldButton = &Button("GoldButton", goldWord);
        // The price is a function, not a number, so a later change of "Level" counts: level 0
        // costs 100, level 1 costs 200. It captures this, so the Shop must stay in place while its
        // buttons live.
        Affordability::Attach(*goldButton, [this] { return 100.0 * (prefs->GetInt("Level") + 1); });
        Affordability::Attach(
            Button("GemButton", gemWord), [] { return 5.0; }, Affordability::Currency::Gems);
    }
    engine::Button& Button(const std::string& name, engine::Text*& word) {
        engine::Button& b = scene->CreateObject(name).Add<engine::Button>();
        engine::SceneObject& label = scene->CreateObject("Label", &b.Object());
        word = &label.Add<engine::Text>();
        // This key gives the label "+50 FANS". The 50 is part of the wording and has nothing to do
        // with the gold left over.
        label.Add<engine::LocalizedText>().key = "FANS_UPGRADE";
        return b;
    }
};

}  // namespace

// What the buttons show follows every input of a price or the purse by the end of the frame
// in which it changed, whoever changed it and however.
TEST(Affordability, TheButtonsFollowThePurseAndThePricesAtTheEndOfTheFrame) {
    struct Case {
        const char* change;
        std::function<void(Shop&)> act;
        std::string goldShown;
        std::string gemShown;
    };
    // Missing gold is price less purse: 100 - 20 = 80 after the direct write, 100 - 50 = 50 after
    // the charge, 200 - 150 = 50 after the raised level.
    const std::vector<Case> cases = {
        {"nothing", [](Shop&) {}, "+50 FANS", "NEED 3"},
        {"a payment", [](Shop& s) { s.dm->AddGoldDouble(1000, game::GoldSource::Gifts); },
         "+50 FANS", "NEED 3"},
        {"gold written straight into the purse", [](Shop& s) { s.dm->totalGoldText = 20; },
         "NEED 80", "NEED 3"},
        {"a charge", [](Shop& s) { s.dm->TryPurchaseGold(100); }, "NEED 50", "NEED 3"},
        {"a saved level that raises the price, the purse unchanged",
         [](Shop& s) { s.prefs->SetInt("Level", 1); }, "NEED 50", "NEED 3"},
        {"gems", [](Shop& s) { s.dm->AddGem(3); }, "+50 FANS", "+50 FANS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Shop shop;
        // Lets the buttons settle on the starting purse, so the next frame has to notice a change.
        shop.Frame();
        c.act(shop);
        shop.Frame();
        EXPECT_EQ(shop.goldWord->text, c.goldShown);
        EXPECT_EQ(shop.gemWord->text, c.gemShown);
        const bool greyed = c.goldShown.starts_with("NEED");
        EXPECT_EQ(shop.goldButton->Object().Get<engine::CanvasGroup>()->alpha < 1.0f, greyed);
    }
}

TEST(Affordability, AButtonOnAHiddenPanelIsCurrentWhenThePanelShows) {
    Shop shop;
    shop.goldButton->Object().SetActive(false);
    shop.Frame();
    shop.dm->totalGoldText = 10;
    shop.Frame();
    // No frame runs between showing the panel and the check, so the label must be right already:
    // 100 - 10 = 90.
    shop.goldButton->Object().SetActive(true);
    EXPECT_EQ(shop.goldWord->text, "NEED 90") << "followed while hidden";
}
