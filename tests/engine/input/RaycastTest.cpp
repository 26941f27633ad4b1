/*
 * Checks what lies under a point: UiRaycast finds the topmost UI target, Raycast2D a collider in
 * the world unless the UI takes the point first, and OverlapPoint2D asks with a world point
 * directly. Every test builds its own InputTestScene, whose pitch lies at the screen centre, then
 * changes the scene step by step and asks again. Changes carry over to later checks in the same
 * test, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AppInfo.h"
#include "engine/input/InputTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LandscapeRegion.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::testing::InputTestScene;

TEST(Raycast2D, HitsTheTaggedColliderUnderTheScreenPointAndMissesElsewhere) {
    InputTestScene t;
    // The pitch is 4 units and 768 pixels wide, so a unit is 192 pixels. 96 pixels right of the
    // centre is therefore world x 0.5.
    const auto hit = Raycast2D(t.scene, {540 + 96, 960});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &t.pitchCollider);
    EXPECT_TRUE(hit->collider->Object().CompareTag("Stadium"));
    EXPECT_FLOAT_EQ(hit->point.x, 0.5f);
    EXPECT_FLOAT_EQ(hit->point.y, 0);

    EXPECT_FALSE(Raycast2D(t.scene, {540, 100}).has_value()) << "above the pitch";
    // Half the pitch is 384 pixels wide, so 390 is just past its right edge.
    EXPECT_FALSE(Raycast2D(t.scene, {540 + 390, 960}).has_value()) << "right of the pitch";

    // The camera decides which world point lies under the screen point.
    t.scene.MainCamera().position = {10, 0};
    // The screen centre now shows world x 10, while the pitch ends at x 2.
    EXPECT_FALSE(Raycast2D(t.scene, {540, 960}).has_value());
    // Ten units to the left is where the pitch's centre went. That is x -1380, off the screen, and
    // the world is still hit there.
    EXPECT_TRUE(Raycast2D(t.scene, {540 - 10 * 192, 960}).has_value());

    t.pitchCollider.SetEnabled(false);
    EXPECT_FALSE(Raycast2D(t.scene, {540 - 10 * 192, 960}).has_value()) << "disabled";
    // Enabled again first, so that the next miss can come from the inactive object alone.
    t.pitchCollider.SetEnabled(true);
    t.pitch.SetActive(false);
    EXPECT_FALSE(Raycast2D(t.scene, {540 - 10 * 192, 960}).has_value()) << "inactive";
}

TEST(Collider2D, BoxFollowsPositionOffsetAndEveryScaleAbove) {
    InputTestScene t;
    // The pitch covers x from -2 to 2 around the origin and would be hit at (1.9, 0), where a miss
    // is expected.
    t.pitch.SetActive(false);
    SceneObject& parent = t.scene.CreateObject("Stand");
    parent.SetScale({2, 2, 1});
    SceneObject& seat = t.scene.CreateObject("Seat", &parent);
    seat.SetPosition({1, 0, 0});
    Collider2D& c = seat.Add<Collider2D>();
    // The parent's scale applies to the seat's position and to this offset: 2 * (1 + 0.5) = 3. The
    // size doubles too, so the box spans x 2 to 4 and y -1 to 1.
    c.offset = {0.5f, 0};
    c.size = {1, 1};
    // World centre (3, 0), two units wide and high.
    const struct {
        Vec2 world;
        bool hit;
    } cases[] = {{{2.1f, 0}, true},  {{3.9f, 0.9f}, true}, {{4.1f, 0}, false},
                 {{3, 1.1f}, false}, {{1.9f, 0}, false},   {{3, -0.9f}, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.world.x << ", " << k.world.y);
        // The misses lie 0.1 outside an edge and the hits 0.1 inside one, so an error in the
        // centre or the size shows up.
        EXPECT_EQ(OverlapPoint2D(t.scene, k.world).has_value(), k.hit);
    }
}

TEST(Raycast2D, NearestColliderToTheCameraWinsThenTheLaterOne) {
    InputTestScene t;
    SceneObject& front = t.scene.CreateObject("Front");
    // A smaller z is nearer to the camera. Back, at z 1, is created last, so tree order alone
    // would pick it.
    front.SetPosition({0, 0, -1});
    Collider2D& frontCollider = front.Add<Collider2D>();
    SceneObject& back = t.scene.CreateObject("Back");
    back.SetPosition({0, 0, 1});
    back.Add<Collider2D>();

    EXPECT_EQ(Raycast2D(t.scene, {540, 960})->collider, &frontCollider)
        << "nearest, whatever the tree order";
    // Puts it level with the pitch, so depth no longer decides and the tree order does.
    front.SetPosition({0, 0, 0});
    EXPECT_EQ(Raycast2D(t.scene, {540, 960})->collider, &frontCollider)
        << "same depth as the pitch and later in the tree";
    front.SetSiblingIndex(0);
    EXPECT_EQ(Raycast2D(t.scene, {540, 960})->collider, &t.pitchCollider)
        << "now the pitch comes later";
}

// Each way of opening the panel to the world is undone before the next is tried, so one cause at a
// time explains the result.
TEST(Raycast2D, UiThatTakesPointerInputShieldsTheWorld) {
    InputTestScene t;
    RectTransform& panel = t.Panel("Panel", t.canvas, {440, 860, 200, 200});
    Image& image = *panel.Object().Get<Image>();
    // The middle of the panel and of the pitch, so whatever the UI lets through reaches the pitch.
    const Vec2 centre{540, 960};
    EXPECT_EQ(UiRaycast(t.scene, centre), &panel.Object());
    EXPECT_FALSE(Raycast2D(t.scene, centre).has_value());
    EXPECT_TRUE(Raycast2D(t.scene, {540, 1100}).has_value()) << "beside the panel";

    image.raycastTarget = false;
    EXPECT_TRUE(Raycast2D(t.scene, centre).has_value());
    image.raycastTarget = true;

    CanvasGroup& group = t.canvas.Add<CanvasGroup>();
    // The group sits on the canvas, above the panel, and its setting reaches down to the panel's
    // image.
    group.blocksRaycasts = false;
    EXPECT_TRUE(Raycast2D(t.scene, centre).has_value()) << "the group lets pointers through";
    group.blocksRaycasts = true;

    panel.Object().SetActive(false);
    EXPECT_TRUE(Raycast2D(t.scene, centre).has_value());
    panel.Object().SetActive(true);

    // Clipped away by a mask above it.
    RectTransform& mask = t.Box("Mask", t.canvas, {0, 0, 500, 500});
    mask.Object().Add<RectMask>();
    panel.Object().SetParent(mask.Object());
    // The mask ends at 500 while the point is at (540, 960), so the part of the panel under the
    // point is cut off and takes no input.
    EXPECT_TRUE(Raycast2D(t.scene, centre).has_value());
    // At 600 by 1000 the mask takes in the point, and the panel shields the world again.
    mask.SetSizeDelta({600, 1000});
    EXPECT_FALSE(Raycast2D(t.scene, centre).has_value());

    // A scroll view clips its content the same way, as it is drawn.
    mask.Object().Get<RectMask>()->SetEnabled(false);
    mask.Object().Add<ScrollView>();
    EXPECT_FALSE(Raycast2D(t.scene, centre).has_value());
    mask.SetSizeDelta({500, 500});
    EXPECT_TRUE(Raycast2D(t.scene, centre).has_value()) << "scrolled out of the view";
}

TEST(UiRaycast, TopmostTargetByTreeOrderAndCanvasSortOrder) {
    InputTestScene t;
    const Vec2 p{100, 100};
    RectTransform& a = t.Panel("A", t.canvas, {0, 0, 300, 300});
    RectTransform& b = t.Panel("B", t.canvas, {50, 50, 300, 300});
    EXPECT_EQ(UiRaycast(t.scene, p), &b.Object()) << "the later sibling is drawn on top";
    RectTransform& inner = t.Panel("Inner", a.Object(), {90, 90, 20, 20});
    // Moves B below A, which brings A and its children to the top at this point.
    b.Object().SetSiblingIndex(0);
    EXPECT_EQ(UiRaycast(t.scene, p), &inner.Object()) << "a child is drawn over its parent";

    SceneObject& label = t.scene.CreateObject("Label", &inner.Object());
    RectTransform& labelRect = label.Add<RectTransform>();
    // Anchors at opposite corners with no size delta stretch the label over its whole parent, so
    // it lies under the point wherever Inner does.
    labelRect.SetAnchorMin({0, 0});
    labelRect.SetAnchorMax({1, 1});
    labelRect.SetSizeDelta({0, 0});
    Text& text = label.Add<Text>();
    EXPECT_EQ(UiRaycast(t.scene, p), &inner.Object()) << "texts take no pointer by default";
    text.raycastTarget = true;
    EXPECT_EQ(UiRaycast(t.scene, p), &label);

    // Sort order 0 equals that of the first canvas, as the tie below needs.
    SceneObject& popup = t.MakeCanvas("Popup", 0);
    RectTransform& cover = t.Panel("Cover", popup, {0, 0, 1080, 1920});
    EXPECT_EQ(UiRaycast(t.scene, p), &cover.Object()) << "equal sort order: the later canvas";
    t.canvas.Get<Canvas>()->sortOrder = 5;
    EXPECT_EQ(UiRaycast(t.scene, p), &label) << "the higher sort order is on top";
    // No panel of the higher canvas reaches this point, so the search goes on to the canvas below.
    EXPECT_EQ(UiRaycast(t.scene, {1000, 1800}), &cover.Object());
    EXPECT_EQ(UiRaycast(t.scene, {-5, 100}), nullptr) << "off the screen";
}

// Many points searched in one walk find, each, what a search of that point alone finds:
// through clips that keep some points and not others, a blocking group, nested targets,
// canvases in sort order, and more points than one walk takes.
TEST(UiRaycast, ManyPointsAtOnceFindWhatEachFindsAlone) {
    InputTestScene t;
    RectTransform& back = t.Panel("Back", t.canvas, {0, 0, 600, 600});
    t.Panel("Front", back.Object(), {100, 100, 200, 200});
    RectTransform& clip = t.Box("Clip", t.canvas, {600, 0, 300, 300});
    clip.Object().Add<RectMask>();
    t.Panel("Clipped", clip.Object(), {500, 0, 500, 500});  // half outside its clip
    RectTransform& off = t.Box("Off", t.canvas, {0, 1000, 500, 500});
    off.Object().Add<CanvasGroup>().blocksRaycasts = false;
    t.Panel("Ignored", off.Object(), {0, 1000, 500, 500});
    SceneObject& popup = t.MakeCanvas("Popup", -1);
    t.Panel("Under", popup, {0, 0, 1080, 400});
    std::vector<Vec2> points;
    // Twelve columns of fifteen points, 180 in all, and one more off the screen. The offsets of 5
    // and 7 keep the points off the panels' edges.
    for (float x = 0; x < 1080; x += 90)
        for (float y = 0; y < 1600; y += 110) points.push_back({x + 5, y + 7});
    points.push_back({-5, 100});  // off the screen
    ASSERT_GT(points.size(), 64u) << "more than one walk's worth";
    // Filled with an object rather than null, so that an entry the search fails to write does not
    // pass for a miss.
    std::vector<SceneObject*> hits(points.size(), &t.canvas);
    UiRaycastAll(t.scene, points, hits);
    int found = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        // The search of a single point is the reference here; its own results are checked in the
        // tests above.
        EXPECT_EQ(hits[i], UiRaycast(t.scene, points[i])) << points[i].x << "," << points[i].y;
        found += hits[i] != nullptr;
    }
    // Both bounds are needed: if all points hit nothing, or hardly any missed, the comparison
    // above would agree without testing much.
    EXPECT_GT(found, 10) << "the points reach the panels";
    EXPECT_LT(found, static_cast<int>(points.size()) - 10) << "and miss elsewhere";
}

// In a landscape frame a touch finds what each region shows where it shows it: the column's
// button in the middle, the right-hand box's beside it, and nothing of a box beyond its edge
// (a panel slid aside there) nor of the column where the box is.
TEST(UiRaycast, ALandscapeRegionIsTouchedWhereItShowsAndOnlyInsideItsBox) {
    // The app info is global, so the destructor puts it back for other tests, also when the ASSERT
    // below ends this one early. Declared before the scene, it is destroyed after it.
    struct Kept {
        AppInfo saved = GetAppInfo();
        ~Kept() { SetAppInfo(saved); }
    } kept;
    // Starts from the saved values so that just the two aspects change. The 1920 by 1080 window
    // used below has an aspect of about 1.78, between them.
    AppInfo info = kept.saved;
    info.landscapeAspect = 1.5f;
    info.maxLandscapeAspect = 2.4f;
    SetAppInfo(info);
    InputTestScene t;
    t.canvas.Add<LandscapeRegion>().region = LandscapeRegion::Place::Column;
    RectTransform& panels = t.Box("Panels", t.canvas, {0, 0, 1080, 1920});
    panels.Object().Add<LandscapeRegion>().region = LandscapeRegion::Place::Right;
    RectTransform& middle = t.Panel("Middle", t.canvas, {100, 100, 200, 200});
    RectTransform& beside = t.Panel("Beside", panels.Object(), {100, 100, 200, 200});
    // Starts at 1100, past the 1080 width of the box it belongs to.
    RectTransform& aside = t.Panel("SlidAside", panels.Object(), {1100, 100, 200, 200});
    t.scene.Start();
    EXPECT_EQ(UiRaycast(t.scene, {200, 200}), &middle.Object()) << "portrait: the later on top";
    EXPECT_EQ(UiRaycast(t.scene, {1200, 200}), &aside.Object()) << "portrait: no box to end at";

    ASSERT_TRUE(FitFrameToWindow(1920, 1080));  // 3414 wide, the column from 1167
    EXPECT_EQ(UiRaycast(t.scene, {1167 + 200, 200}), &middle.Object());
    // The column ends at 1167 + 1080 = 2247, which leaves 1167 to its right. The 1080 wide box is
    // centred there, with (1167 - 1080) / 2 = 43.5 on either side.
    EXPECT_EQ(UiRaycast(t.scene, {2247 + 43.5f + 200, 200}), &beside.Object());
    EXPECT_EQ(UiRaycast(t.scene, {2247 + 43.5f + 1150, 200}), nullptr)
        << "beyond the box's edge, though inside the frame";
    EXPECT_EQ(UiRaycast(t.scene, {200, 200}), nullptr) << "the room on the left holds nothing";
}
