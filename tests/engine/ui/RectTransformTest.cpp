/*
 * Checks how a UI rectangle turns its anchors, pivot, offset and size into a place on the screen,
 * and when an object learns of its rectangle and its canvas. The Resolve cases pass a parent
 * rectangle in directly, while the ScreenRect cases build object trees under the test canvas,
 * where a child is placed inside what its parent resolves to. Positions run from the top left with
 * y growing downwards, and the canvas is 1080 by 1920.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using engine::testing::UiTestScene;

namespace {

// Compares side by side, so a failure names the coordinate that is off. gtest reports the line
// inside this helper and not the caller's, so a loop over cases needs a SCOPED_TRACE to tell which
// one failed.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// The five vectors share one type and are filled by order alone: swapping two members here would
// still compile and quietly change what the cases mean.
struct ResolveCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

}  // namespace

// The size is the span between the anchors plus sizeDelta. The pivot's point lies at the pivot's
// fraction between the anchors, moved by anchoredPosition, and the top-left corner is that point
// less pivot times size. For the right column the size is 0 + 80 by 600 - 200 = 400, the point is
// x 500 - 5 = 495 and y 200 + 300 = 500, so the corner is 495 - 80 = 415 and 500 - 200 = 300.
TEST(RectTransformResolve, AnchorsPivotAndSizeInsideAParent) {
    // The origin is away from zero and the sides differ, so a dropped offset or a swapped axis
    // shows in the result.
    const Rect parent{100, 200, 400, 600};
    const ResolveCase cases[] = {
        {"stretch over the whole parent",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 200, 400, 600}},
        {"stretch with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -100},
         {120, 250, 360, 500}},
        {"stretch moved by the anchored position",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {10, -20},
         {0, 0},
         {110, 180, 400, 600}},
        {"top-left corner, top-left pivot",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {200, 100},
         {110, 220, 200, 100}},
        {"bottom-right corner, bottom-right pivot",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {200, 100},
         {290, 680, 200, 100}},
        {"centre anchor, centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {250, 475, 100, 50}},
        {"centre anchor, top-right pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0},
         {0, 0},
         {100, 50},
         {200, 500, 100, 50}},
        {"top strip stretched across",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 30},
         {-20, 120},
         {110, 230, 380, 120}},
        {"right column stretched down",
         {1, 0},
         {1, 1},
         {1, 0.5f},
         {-5, 0},
         {80, -200},
         {415, 300, 80, 400}},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene ui;
        // The box has no parent object: Resolve works from the rectangle it is given.
        RectTransform& rt = ui.scene.CreateObject("Box").Add<RectTransform>();
        rt.SetAnchorMin(c.anchorMin);
        rt.SetAnchorMax(c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.anchoredPosition);
        rt.SetSizeDelta(c.sizeDelta);
        ExpectRect(rt.Resolve(parent), c.expected);
    }
}

TEST(RectTransformScreen, CanvasSpansTheReferenceScreenWhateverItsFields) {
    UiTestScene ui;
    RectTransform& canvasRect = *ui.canvas.Rect();
    canvasRect.SetSizeDelta({5, 5});
    canvasRect.SetAnchoredPosition({300, 300});
    ui.canvas.SetScale({3, 3, 1});
    ExpectRect(canvasRect.ScreenRect(), {0, 0, 1080, 1920});
    EXPECT_EQ(canvasRect.Size(), (Vec2{1080, 1920}));

    // The canvas's scale of 3 must not reach its children either, or this stretched child would be
    // larger than the screen.
    RectTransform& full = ui.scene.CreateObject("Full", &ui.canvas).Add<RectTransform>();
    full.SetAnchorMin({0, 0});
    full.SetAnchorMax({1, 1});
    full.SetSizeDelta({0, 0});
    ExpectRect(full.ScreenRect(), {0, 0, 1080, 1920});
}

TEST(RectTransformScreen, NestedParentsPlaceChildrenInsideEachOther) {
    UiTestScene ui;
    RectTransform& panel = ui.Box("Panel", ui.canvas, {100, 200, 400, 600});
    // Pivot and anchored position keep their defaults, which centre the box: it is 400 - 20 = 380
    // wide with its left edge at 300 - 190 = 110.
    RectTransform& inset = ui.scene.CreateObject("Inset", &panel.Object()).Add<RectTransform>();
    inset.SetAnchorMin({0, 0});
    inset.SetAnchorMax({1, 1});
    inset.SetSizeDelta({-20, -20});
    RectTransform& corner = ui.scene.CreateObject("Corner", &inset.Object()).Add<RectTransform>();
    // Anchor and pivot are both the top-right corner, so the offset is measured from corner to
    // corner: the right edge is 110 + 380 - 5 = 485, the left edge 485 - 30 = 455 and the top 210
    // + 5 = 215.
    corner.SetAnchors({1, 0}, {1, 0});
    corner.SetPivot({1, 0});
    corner.SetAnchoredPosition({-5, 5});
    corner.SetSizeDelta({30, 40});

    ExpectRect(inset.ScreenRect(), {110, 210, 380, 580});
    ExpectRect(corner.ScreenRect(), {455, 215, 30, 40});
    EXPECT_EQ(inset.Size(), (Vec2{380, 580}));

    // An object without a rectangle in between passes its parent's rectangle on.
    SceneObject& group = ui.scene.CreateObject("Group", &panel.Object());
    RectTransform& below = ui.scene.CreateObject("Below", &group).Add<RectTransform>();
    below.SetAnchorMin({0, 0});
    below.SetAnchorMax({1, 1});
    below.SetSizeDelta({0, 0});
    ExpectRect(below.ScreenRect(), {100, 200, 400, 600});
}

TEST(RectTransformScreen, ScaleTurnsAroundThePivotAndReachesChildren) {
    UiTestScene ui;
    RectTransform& panel = ui.scene.CreateObject("Panel", &ui.canvas).Add<RectTransform>();
    panel.SetSizeDelta({200, 100});  // centred on the screen
    panel.Object().SetScale({2, 0.5f, 1});
    RectTransform& child = ui.Box("Child", panel.Object(), {10, 10, 50, 20});

    // The centre stays at (540, 960) while the size becomes 400 by 50, so the corner is (540 -
    // 200, 960 - 25). The child's offset is scaled along with its size: 340 + 10 * 2 = 360 and 935
    // + 10 * 0.5 = 940.
    ExpectRect(panel.ScreenRect(), {340, 935, 400, 50});
    ExpectRect(child.ScreenRect(), {360, 940, 100, 10});
    EXPECT_EQ(panel.Size(), (Vec2{200, 100})) << "the size inside the parent is before scale";

    // A top-left pivot keeps the top-left corner in place.
    panel.SetPivot({0, 0});
    // The anchored position is unchanged, so the corner itself now lands on the screen's centre
    // and the box grows right and down from there.
    ExpectRect(panel.ScreenRect(), {540, 960, 400, 50});
    ExpectRect(child.ScreenRect(), {560, 965, 100, 10});
}

TEST(RectTransformAttach, ObjectRectIsSetAsSoonAsTheComponentIsAttachedAndInClones) {
    UiTestScene ui;
    SceneObject& o = ui.scene.CreateObject("Box", &ui.canvas);
    EXPECT_EQ(o.Rect(), nullptr);
    RectTransform& rt = o.Add<RectTransform>();
    EXPECT_EQ(o.Rect(), &rt) << "before the scene starts";
    rt.SetSizeDelta({10, 20});

    // The clone has to point at its own component; a pointer carried over from the original would
    // make both objects share one rectangle.
    SceneObject& copy = ui.scene.Clone(o, ui.canvas);
    ASSERT_NE(copy.Rect(), nullptr);
    EXPECT_NE(copy.Rect(), &rt);
    EXPECT_EQ(copy.Rect(), copy.Get<RectTransform>());
    EXPECT_EQ(copy.Rect()->SizeDelta(), (Vec2{10, 20}));

    ui.scene.Start();
    // In a running scene the pointer must be there straight after Add, with no Step() in between.
    SceneObject& late = ui.scene.CreateObject("Late", &ui.canvas);
    RectTransform& lateRect = late.Add<RectTransform>();
    EXPECT_EQ(late.Rect(), &lateRect);
}

// CanvasOf() gives the Canvas on the object itself and not one further up: the inner object sits
// under a canvas and still gets null.
TEST(RectTransformAttach, AnObjectKnowsItsCanvasAsSoonAsItIsAttachedAndInClones) {
    UiTestScene ui;
    EXPECT_EQ(ui.canvas.CanvasOf(), ui.canvas.Get<Canvas>());
    SceneObject& inner = ui.scene.CreateObject("Inner", &ui.canvas);
    RectTransform& innerRect = inner.Add<RectTransform>();
    innerRect.SetSizeDelta({10, 10});
    EXPECT_EQ(inner.CanvasOf(), nullptr);
    EXPECT_FALSE(innerRect.IsCanvas());
    ExpectRect(innerRect.ScreenRect(), {535, 955, 10, 10});
    // Made a canvas of its own later: its rectangle is then the whole screen.
    Canvas& made = inner.Add<Canvas>();
    // The same RectTransform changes its answer although none of its own fields were touched, so
    // it must not settle whether it is a canvas when it is attached.
    EXPECT_EQ(inner.CanvasOf(), &made);
    EXPECT_TRUE(innerRect.IsCanvas());
    ExpectRect(innerRect.ScreenRect(), {0, 0, 1080, 1920});
    SceneObject& copy = ui.scene.Clone(inner, ui.canvas);
    EXPECT_EQ(copy.CanvasOf(), copy.Get<Canvas>());
    EXPECT_NE(copy.CanvasOf(), &made);
}
