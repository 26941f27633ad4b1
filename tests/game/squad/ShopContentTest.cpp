#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../MainScene.h"
#include "engine/core/Log.h"
#include "engine/input/UiPointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/economy/DataManager.h"
#include "game/onboarding/TutorialManager.h"
#include "game/shell/UIShopManager.h"
#include "game/squad/ElevenManager.h"
#include "game/squad/ShopManager.h"
#include "game/squad/UpgradeButton.h"
#include "game/squad/UpgradeSO.h"

namespace {

// The game's real main scene, headless, on a new game, with what the shop's tests add.
struct MainScene : gametest::MainScene {
    // A new game opens with the tutorial over the screen; a player reads through it first.
    void DismissTutorial() {
        game::TutorialManager* tutorial = game::TutorialManager::instance;
        ASSERT_NE(tutorial, nullptr);
        tutorial->TutorailPanel2();
        tutorial->TutorailPanel3();
        tutorial->TutorailPanel4();
        tutorial->TutorailPanelOff();
        Frames(40);
    }
    engine::Vec2 CentreOf(const std::string& path) {
        return At(path).Rect()->ScreenRect().Center();
    }
};

const char* const kList = "Canvas/Panels/ShopPanel/AllPlayers";

}  // namespace

TEST(ShopContent, TheAllPlayersListHoldsTheCatalogueInOrder) {
    MainScene game;
    ASSERT_TRUE(game.Scene().Started());
    game.Frames(2);
    const game::ShopManager* shop = game::ShopManager::instance;
    ASSERT_NE(shop, nullptr);
    const auto& players = shop->GetUpgrades();
    ASSERT_GE(players.size(), 3u) << "the first-run gift needs three players";
    // Every holder of the catalogue holds the same players in the same order: the data file's.
    EXPECT_EQ(players, game.runner->Assets().All<game::UpgradeSO>());
    EXPECT_EQ(players, game.At("DataManager").Get<game::DataManager>()->upgrades);
    EXPECT_EQ(players, game.At("Squad").Get<game::ElevenManager>()->upgrades);
    const engine::SceneObject& content = game.At(std::string(kList) + "/Content");
    ASSERT_EQ(content.ChildCount(), players.size());
    for (size_t i = 0; i < players.size(); ++i) {
        const auto* card = content.Child(i)->Get<game::UpgradeButton>();
        ASSERT_NE(card, nullptr) << i;
        EXPECT_EQ(card->titleText->text, players[i]->title) << i;
        EXPECT_EQ(card->kitImage->sprite, players[i]->kitImage) << i;
    }
}

TEST(ShopContent, ScrolledCardsNeitherShowNorCatchPressesOutsideTheList) {
    MainScene game;
    game.DismissTutorial();
    game::UIShopManager::instance->ShopPanelOpen();
    game::ShopManager::instance->OpenAllPlayersPanel();
    game.Frames(30);
    engine::SceneObject& list = game.At(kList);
    const engine::SceneObject& content = game.At(std::string(kList) + "/Content");
    auto shown = [&](size_t i) { return content.Child(i)->Get<engine::CanvasGroup>()->alpha > 0; };
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(content.ChildCount() - 1)) << "far below the view";

    auto* view = list.Get<engine::ScrollView>();
    view->SetNormalizedPosition(0.5f);
    game.Frames(1);
    EXPECT_FALSE(shown(0)) << "scrolled out above";

    // The first card half out of the top of the list, under the header's buttons: the list's
    // mask keeps the part outside from catching their presses.
    view->SetNormalizedPosition(0);
    const float listTop = list.Rect()->ScreenRect().y;
    const float cardTop = content.Child(0)->Rect()->ScreenRect().y;
    view->ScrollBy({0, listTop - cardTop - 100});
    game.Frames(1);
    ASSERT_EQ(content.Child(0)->Rect()->ScreenRect().y, listTop - 100);
    EXPECT_TRUE(shown(0));
    // The header and the bottom bar stay pressable over the cards scrolled past them.
    for (const std::string path :
         {"Canvas/Panels/ShopPanel/CloseButton", "Canvas/Panels/ShopPanel/MyTeamButton",
          "Canvas/BottomBar/EventsButton"}) {
        engine::Button* hit =
            engine::ButtonAt(engine::UiRaycast(game.Scene(), game.CentreOf(path)));
        ASSERT_NE(hit, nullptr) << path;
        EXPECT_EQ(&hit->Object(), &game.At(path)) << path;
    }
}
