#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRegistration.h"
#include "game/GameTestScene.h"
#include "game/squad/ListCulling.h"
#include "game/squad/SquadRegistration.h"

using game::ListCulling;

namespace {

// Clones need the registered types; made before the scene's objects.
struct Registered {
    Registered() {
        engine::RegisterUiComponents();
        game::RegisterSquadTypes();
    }
};

// A 400-pixel-high list view at the top of the screen over ten 100-pixel items stacked by a
// layout group; items 0-3 fit in the view at first.
struct List : Registered, gametest::GameTestScene {
    engine::SceneObject& canvas = scene->CreateObject("Canvas");
    engine::SceneObject& viewObject = scene->CreateObject("View", &canvas);
    engine::ScrollView* view = nullptr;
    engine::RectTransform* content = nullptr;
    ListCulling* culling = nullptr;
    std::vector<engine::SceneObject*> items;

    List() {
        canvas.Add<engine::RectTransform>();
        canvas.Add<engine::Canvas>();
        Place(viewObject, {0, 0}, {1080, 400});
        view = &viewObject.Add<engine::ScrollView>();
        culling = &viewObject.Add<ListCulling>();
        engine::SceneObject& c = scene->CreateObject("Content", &viewObject);
        content = &Place(c, {0, 0}, {1080, 0});
        auto& layout = c.Add<engine::LayoutGroup>();
        layout.fitContent = true;
        view->content = content;
        for (int i = 0; i < 10; ++i) {
            engine::SceneObject& item = scene->CreateObject("Item" + std::to_string(i), &c);
            Place(item, {0, 0}, {1080, 100});
            item.Add<engine::CanvasGroup>();
            items.push_back(&item);
        }
    }
    static engine::RectTransform& Place(engine::SceneObject& o, engine::Vec2 at,
                                        engine::Vec2 size) {
        auto& r = o.Add<engine::RectTransform>();
        r.SetAnchors({0, 0}, {0, 0});
        r.SetPivot({0, 0});
        r.SetAnchoredPosition(at);
        r.SetSizeDelta(size);
        return r;
    }
    // Which items show, as a string of 1s and 0s.
    std::string Shown() const {
        std::string out;
        for (const auto* item : items) {
            const auto* g = item->Get<engine::CanvasGroup>();
            EXPECT_EQ(g->alpha > 0, g->blocksRaycasts) << item->Name();
            out += g->alpha > 0 ? '1' : '0';
        }
        return out;
    }
};

}  // namespace

TEST(ListCulling, OnlyItemsInsideTheViewAreDrawnAndReachable) {
    List l;
    l.scene->Start();
    l.Frame();
    EXPECT_EQ(l.Shown(), "1111000000");
    EXPECT_EQ(l.culling->VisibleCount(), 4);

    l.view->ScrollBy({0, -450});  // items 4.5 to 8.5 in view
    l.Frame();
    EXPECT_EQ(l.Shown(), "0000111110");

    l.view->ScrollBy({0, -10000});  // kept in bounds: the last four
    l.Frame();
    EXPECT_EQ(l.Shown(), "0000001111");
}

TEST(ListCulling, AViewOffTheScreenOrHiddenShowsNothing) {
    List l;
    l.scene->Start();
    l.viewObject.Rect()->SetAnchoredPosition({1080, 0});  // a closed sliding panel
    l.Frame();
    EXPECT_EQ(l.Shown(), "0000000000");
    l.viewObject.Rect()->SetAnchoredPosition({1000, 0});  // sliding in: partly on the screen
    l.Frame();
    EXPECT_EQ(l.Shown(), "1111000000");
    l.viewObject.SetActive(false);
    l.Frame();
    EXPECT_EQ(l.Shown(), "0000000000");
}

TEST(ListCulling, ItemsAddedLaterAreCulledInTheFrameTheyArrive) {
    List l;
    l.scene->Start();
    l.Frame();
    engine::SceneObject& late = l.scene->Clone(*l.items[0], l.content->Object());
    l.items.push_back(&late);
    engine::SceneObject& plain = l.scene->CreateObject("NoGroup", &l.content->Object());
    List::Place(plain, {0, 0}, {1080, 100});
    l.Frame();
    EXPECT_EQ(l.Shown(), "11110000000") << "placed last by the layout, out of view";
    EXPECT_EQ(plain.Get<engine::CanvasGroup>(), nullptr) << "an item without a group is left";
}

// The items are followed from frame to frame: a list made again, items moved, destroyed or
// given a group later are culled as they now stand.
TEST(ListCulling, ItemsMovedDestroyedOrGivenAGroupAreFollowed) {
    List l;
    l.scene->Start();
    l.Frame();
    engine::SceneObject& plain = l.scene->CreateObject("NoGroup", &l.content->Object());
    List::Place(plain, {0, 0}, {1080, 100});
    plain.SetSiblingIndex(0);  // first in the list, in view
    l.Frame();
    EXPECT_EQ(l.Shown(), "1110000000") << "the others move down one place";
    plain.Add<engine::CanvasGroup>().alpha = 0.5f;
    l.Frame();
    EXPECT_EQ(plain.Get<engine::CanvasGroup>()->alpha, 1.0f) << "culled once it has a group";
    l.items[9]->SetSiblingIndex(1);  // the last item moves up, into view
    l.items[0]->Destroy();
    l.items.erase(l.items.begin());
    l.Frame();
    EXPECT_EQ(l.Shown(), "110000001");
}
