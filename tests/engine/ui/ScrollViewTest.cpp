/*
 * Checks how a scroll view moves its content and keeps it within bounds. The content's anchored
 * position is the scroll state: 0 at the start and negative further on, down to the view's size
 * less the content's. ScrollBy, SetNormalizedPosition and the per-frame update all keep to that
 * range.
 */
#include <gtest/gtest.h>

#include "engine/ui/ScrollView.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using engine::testing::UiTestScene;

namespace {
// Members are initialised in the order they are declared, and each needs those before it: content
// is a child of view, and MakeScroll uses both. With a view 400 high and content 1000 high, the
// lowest position is 400 - 1000 = -600.
struct ScrollFixture {
    UiTestScene ui;
    RectTransform& view = ui.Box("View", ui.canvas, {0, 100, 500, 400});
    RectTransform& content = ui.Box("Content", view.Object(), {0, 0, 500, 1000});
    ScrollView& scroll = MakeScroll();

    ScrollView& MakeScroll() {
        ScrollView& s = view.Object().Add<ScrollView>();
        s.content = &content;
        return s;
    }
};
}  // namespace

TEST(ScrollView, ContentTallerThanTheViewStaysBetweenItsStartAndItsEnd) {
    ScrollFixture f;
    struct Step {
        Vec2 delta;
        float expectedY;
    };
    // Dragging up (negative y) shows what lies further down.
    const Step steps[] = {
        {{0, -250}, -250}, {{0, -1000}, -600}, {{0, 100}, -500}, {{0, 5000}, 0}, {{0, 0}, 0}};
    // The steps build on each other: -250, then -1250 held at -600, then -500, then 4500 held at
    // 0.
    for (const Step& s : steps) {
        f.scroll.ScrollBy(s.delta);
        EXPECT_FLOAT_EQ(f.content.AnchoredPosition().y, s.expectedY);
    }
    f.scroll.ScrollBy({-80, 0});
    EXPECT_FLOAT_EQ(f.content.AnchoredPosition().x, 0) << "a vertical view does not move sideways";

    // From the start, 150 of the 600 units of travel is 0.25.
    f.scroll.ScrollBy({0, -150});
    EXPECT_FLOAT_EQ(f.scroll.NormalizedPosition(), 0.25f);
    f.scroll.SetNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(f.content.AnchoredPosition().y, -300);
    f.scroll.SetNormalizedPosition(2);
    EXPECT_FLOAT_EQ(f.content.AnchoredPosition().y, -600);
    EXPECT_FLOAT_EQ(f.scroll.NormalizedPosition(), 1);
    f.scroll.SetNormalizedPosition(0);
    EXPECT_FLOAT_EQ(f.content.AnchoredPosition().y, 0);
}

TEST(ScrollView, ContentShorterThanTheViewStaysAtTheStart) {
    ScrollFixture f;
    // With 300 inside 400 there is no travel, and the normalized position must come out as 0
    // rather than from a division by that range.
    f.content.SetSizeDelta({500, 300});
    f.scroll.ScrollBy({0, -100});
    EXPECT_FLOAT_EQ(f.content.AnchoredPosition().y, 0);
    f.scroll.ScrollBy({0, 100});
    EXPECT_FLOAT_EQ(f.content.AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(f.scroll.NormalizedPosition(), 0);
}

TEST(ScrollView, HorizontalViewMovesAlongXOnly) {
    ScrollFixture f;
    f.scroll.vertical = false;
    f.scroll.horizontal = true;
    // The travel sideways is 800 - 500 = 300. The content is still taller than the view, so only
    // the vertical flag keeps y at 0.
    f.content.SetSizeDelta({800, 1000});
    f.scroll.ScrollBy({-120, -50});
    EXPECT_FLOAT_EQ(f.content.AnchoredPosition().x, -120);
    EXPECT_FLOAT_EQ(f.content.AnchoredPosition().y, 0);
    f.scroll.ScrollBy({-1000, 0});
    EXPECT_FLOAT_EQ(f.content.AnchoredPosition().x, -300);
    EXPECT_FLOAT_EQ(f.scroll.NormalizedPosition(), 1);
}

TEST(ScrollView, DragFollowsThePointerOnAScaledView) {
    ScrollFixture f;
    f.view.Object().SetScale({2, 2, 1});
    // The view shows 800 screen pixels of 2000: a 100-pixel drag moves the content 50 units.
    f.scroll.ScrollBy({0, -100});
    EXPECT_FLOAT_EQ(f.content.AnchoredPosition().y, -50);
    // Only the drag is divided by the scale; the limit stays in the content's own units, at -600.
    f.scroll.ScrollBy({0, -5000});
    EXPECT_FLOAT_EQ(f.content.AnchoredPosition().y, -600);
}

// Nothing scrolls after the resize, so the frame update has to pull the content back: 400 - 700 =
// -300, and then 0 once the content fits.
TEST(ScrollView, ContentThatShrinksIsBroughtBackIntoBoundsNextFrame) {
    ScrollFixture f;
    f.ui.scene.Start();
    f.scroll.SetNormalizedPosition(1);
    EXPECT_FLOAT_EQ(f.content.AnchoredPosition().y, -600);
    f.content.SetSizeDelta({f.content.SizeDelta().x, 700});  // the list lost some rows
    f.ui.scene.Step(0.1);
    EXPECT_FLOAT_EQ(f.content.AnchoredPosition().y, -300);
    f.content.SetSizeDelta({f.content.SizeDelta().x, 100});
    f.ui.scene.Step(0.1);
    EXPECT_FLOAT_EQ(f.content.AnchoredPosition().y, 0);
}
