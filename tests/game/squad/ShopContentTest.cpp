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
#include "engine/ui/VirtualList.h"
#include "game/economy/DataManager.h"
#include "game/economy/UpgradeSO.h"
#include "game/onboarding/TutorialManager.h"
#include "game/shell/UIShopManager.h"
#include "game/squad/ElevenManager.h"
#include "game/squad/ShopManager.h"
#include "game/squad/UpgradeButton.h"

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
    // The list makes the cards in view alone; scrolled down it shows every player in turn.
    engine::VirtualList* list = game.At(kList).Get<engine::VirtualList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), static_cast<int>(players.size()));
    const engine::SceneObject& content = game.At(std::string(kList) + "/Content");
    EXPECT_LT(content.ChildCount(), 8u) << "the cards in view, not the catalogue";
    for (size_t i = 0; i < players.size(); ++i) {
        if (!list->Row(static_cast<int>(i))) {
            list->ScrollTo(static_cast<int>(i));
            game.Frames(1);
        }
        const engine::SceneObject* row = list->Row(static_cast<int>(i));
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->Name(), "PlayerCard" + std::to_string(i));
        const auto* card = row->Get<game::UpgradeButton>();
        ASSERT_NE(card, nullptr) << i;
        EXPECT_EQ(card->titleText->text, players[i]->title) << i;
        EXPECT_EQ(card->kitImage->sprite, players[i]->kitImage) << i;
    }
    // In index order in the content, as the layout places them.
    int last = -1;
    for (const auto& child : content.Children()) {
        const int index = std::stoi(child->Name().substr(std::string("PlayerCard").size()));
        EXPECT_GT(index, last);
        last = index;
    }
}

TEST(ShopContent, ScrolledCardsNeitherShowNorCatchPressesOutsideTheList) {
    MainScene game;
    game.DismissTutorial();
    game::UIShopManager::instance->ShopPanelOpen();
    game::ShopManager::instance->OpenAllPlayersPanel();
    game.Frames(30);
    engine::SceneObject& list = game.At(kList);
    const engine::VirtualList& rows = *list.Get<engine::VirtualList>();
    auto shown = [&](int i) {
        const engine::SceneObject* row = rows.Row(i);
        return row && row->Get<engine::CanvasGroup>()->alpha > 0;
    };
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(rows.Count() - 1)) << "far below the view";

    auto* view = list.Get<engine::ScrollView>();
    view->SetNormalizedPosition(0.5f);
    game.Frames(1);
    EXPECT_FALSE(shown(0)) << "scrolled out above";
    EXPECT_TRUE(shown(rows.Count() / 2)) << "the middle of the list";

    // The first card half out of the top of the list, under the header's buttons: the list's
    // mask keeps the part outside from catching their presses.
    view->SetNormalizedPosition(0);
    game.Frames(1);
    ASSERT_NE(rows.Row(0), nullptr);
    const float listTop = list.Rect()->ScreenRect().y;
    const float cardTop = rows.Row(0)->Rect()->ScreenRect().y;
    view->ScrollBy({0, listTop - cardTop - 100});
    game.Frames(1);
    ASSERT_NE(rows.Row(0), nullptr);
    ASSERT_EQ(rows.Row(0)->Rect()->ScreenRect().y, listTop - 100);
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
