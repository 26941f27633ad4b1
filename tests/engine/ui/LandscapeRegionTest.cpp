// A wide window lays the screen out in a landscape frame: the portrait screen as a column in the
// middle and boxes of its size beside it; a portrait window keeps the portrait frame untouched.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/AppInfo.h"
#include "engine/ui/LandscapeRegion.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using engine::testing::UiTestScene;

namespace {

// The engine tests' portrait frame with the landscape rule of a game: landscape from 3 : 2, no
// wider than 2.4 : 1. Put back as it was afterwards.
struct LandscapeApp {
    AppInfo saved = GetAppInfo();
    LandscapeApp() {
        AppInfo info = saved;
        info.landscapeAspect = 1.5f;
        info.maxLandscapeAspect = 2.4f;
        SetAppInfo(info);
    }
    ~LandscapeApp() { SetAppInfo(saved); }
};

std::string Show(const Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + "]";
}

// A main screen in miniature: a stretched top bar in a canvas laid out as the column, a panel
// holder in the right-hand box and, inside it, a button that stays in the column.
struct Screen {
    LandscapeApp app;
    UiTestScene ui;
    RectTransform& topBar = Stretched("TopBar", ui.canvas, 220);
    RectTransform& panels = Stretched("Panels", ui.canvas, 1920);
    RectTransform& shop = ui.Box("Shop", panels.Object(), {0, 300, 1080, 1400});
    RectTransform& fans = ui.Box("Fans", panels.Object(), {20, 318, 260, 84});

    Screen() {
        ui.canvas.Add<LandscapeRegion>().region = LandscapeRegion::Place::Column;
        panels.Object().Add<LandscapeRegion>().region = LandscapeRegion::Place::Right;
        fans.Object().Add<LandscapeRegion>().region = LandscapeRegion::Place::Column;
        ui.scene.Start();
    }

    RectTransform& Stretched(std::string name, SceneObject& parent, float height) {
        RectTransform& rt = ui.Box(std::move(name), parent, {0, 0, 0, height});
        rt.SetAnchorMax({1, 0});
        return rt;
    }
};

}  // namespace

TEST(LandscapeFrame, TheWindowsShapeChoosesTheFrame) {
    LandscapeApp app;
    const struct {
        int width, height;
        FrameSize frame;
    } cases[] = {
        {1080, 1920, {1080, 1920}},  // a phone
        {540, 960, {1080, 1920}},    // the same shape, smaller
        {1000, 1000, {1080, 1920}},  // square: portrait, with bars
        {1440, 1080, {1080, 1920}},  // 4 : 3, too narrow for a panel beside the screen
        {1620, 1080, {2880, 1920}},  // 3 : 2, the narrowest landscape
        {1920, 1080, {3414, 1920}},  // a desktop: 16 : 9, rounded to an even width
        {2400, 1080, {4266, 1920}},  // a phone on its side
        {5000, 1000, {4608, 1920}},  // wider than 2.4 : 1: as wide as that, with bars
        {0, 1080, {1080, 1920}},     // no window yet
    };
    for (const auto& c : cases) {
        const FrameSize f = FrameForWindow(c.width, c.height);
        EXPECT_EQ(f, c.frame) << c.width << " x " << c.height << " gave " << f.width << " x "
                              << f.height;
    }
    AppInfo never = GetAppInfo();
    never.landscapeAspect = 0;
    SetAppInfo(never);
    EXPECT_EQ(FrameForWindow(1920, 1080), (FrameSize{1080, 1920})) << "no landscape rule";
}

// The frame chosen, the layout follows at once, also back again, with every rectangle as it
// was authored in portrait.
TEST(LandscapeFrame, TheLayoutFollowsTheFrameLiveAndPortraitStaysAsAuthored) {
    Screen s;
    const Rect portrait[] = {s.topBar.ScreenRect(), s.shop.ScreenRect(), s.fans.ScreenRect()};
    EXPECT_EQ(portrait[0], (Rect{0, 0, 1080, 220}));
    EXPECT_EQ(portrait[1], (Rect{0, 300, 1080, 1400}));
    EXPECT_EQ(portrait[2], (Rect{20, 318, 260, 84}));
    EXPECT_FALSE(IsLandscapeFrame());

    ASSERT_TRUE(FitFrameToWindow(1920, 1080));
    ASSERT_TRUE(IsLandscapeFrame());
    EXPECT_FALSE(FitFrameToWindow(3840, 2160)) << "the same frame: nothing to lay out again";
    // 3414 wide: the column from 1167 to 2247, the right-hand room 1167 wide.
    EXPECT_EQ(s.topBar.ScreenRect(), (Rect{1167, 0, 1080, 220})) << Show(s.topBar.ScreenRect());
    EXPECT_EQ(s.fans.ScreenRect(), (Rect{1187, 318, 260, 84})) << "in the column, under the bar";
    const Rect shop = s.shop.ScreenRect();
    EXPECT_EQ(shop, (Rect{2247 + 43.5f, 300, 1080, 1400})) << "beside the column, centred in "
                                                              "its room: "
                                                           << Show(shop);

    // A phone turned on its side halfway: 3 : 2 leaves 900 pixels of room, so the box shrinks.
    ASSERT_TRUE(FitFrameToWindow(1620, 1080));
    const Rect narrow = s.shop.ScreenRect();
    const float scale = 900.0f / 1080.0f;
    EXPECT_NEAR(narrow.width, 1080 * scale, 0.01f);
    EXPECT_NEAR(narrow.x, 1980, 0.01f);
    EXPECT_NEAR(narrow.y, (1920 - 1920 * scale) / 2 + 300 * scale, 0.01f);

    ASSERT_TRUE(FitFrameToWindow(1080, 1920));
    EXPECT_FALSE(IsLandscapeFrame());
    EXPECT_EQ(s.topBar.ScreenRect(), portrait[0]);
    EXPECT_EQ(s.shop.ScreenRect(), portrait[1]);
    EXPECT_EQ(s.fans.ScreenRect(), portrait[2]);
}

TEST(LandscapeFrame, ARegionBoundsWhatItHoldsOnlyInALandscapeFrame) {
    Screen s;
    Rect bounds;
    EXPECT_FALSE(RegionBounds(s.panels.Object(), bounds)) << "portrait: nothing bounds it";
    EXPECT_EQ(ShownArea(s.shop.Object()), (Rect{0, 0, 1080, 1920})) << "portrait: the frame";
    ASSERT_TRUE(FitFrameToWindow(1920, 1080));
    ASSERT_TRUE(RegionBounds(s.panels.Object(), bounds));
    EXPECT_EQ(bounds, (Rect{2247 + 43.5f, 0, 1080, 1920}));
    ASSERT_TRUE(RegionBounds(s.ui.canvas, bounds));
    EXPECT_EQ(bounds, (Rect{1167, 0, 1080, 1920}));
    EXPECT_FALSE(RegionBounds(s.topBar.Object(), bounds)) << "no region of its own";
    // What an object can show in: the box of the nearest region up its tree.
    EXPECT_EQ(ShownArea(s.shop.Object()), (Rect{2247 + 43.5f, 0, 1080, 1920}));
    EXPECT_EQ(ShownArea(s.fans.Object()), (Rect{1167, 0, 1080, 1920}));
    EXPECT_EQ(ShownArea(s.topBar.Object()), (Rect{1167, 0, 1080, 1920})) << "the canvas's";
    s.panels.Object().Get<LandscapeRegion>()->region = LandscapeRegion::Place::Frame;
    EXPECT_FALSE(RegionBounds(s.panels.Object(), bounds)) << "the whole frame bounds nothing";
}
