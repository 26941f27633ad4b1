#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using test::NearColor;
using test::Rgb;

class RendererTest : public test::HeadlessSceneTest {
  protected:
    SDL_Color At(SDL_Surface* s, int x, int y) { return ImageCodec::PixelAt(s, x, y); }
    // Pixels inside the rectangle that differ from the background.
    int Ink(SDL_Surface* s, int x0, int y0, int x1, int y1) {
        int n = 0;
        const SDL_Color bg = Background();
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += !test::Near(At(s, x, y), bg, 30);
        return n;
    }
};

TEST_F(RendererTest, FrameIsTheReferenceSizeWithWorldUnderTheCanvas) {
    SceneObject& world = scene.CreateObject("Ball");
    world.SetPosition({2, 3, 0});  // 192 pixels a unit: centre (924, 384)
    world.Add<SpriteRenderer>().sprite = "red-square.svg";
    SceneObject& canvas = AddCanvas();
    AddImage(canvas, 240, 460, 200, 200, {0, 0, 1, 1});
    // Over the right half of the ball.
    AddImage(canvas, 924, 288, 200, 200, {0, 1, 0, 1});

    SurfacePtr f = Frame();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->w, 1080);
    EXPECT_EQ(f->h, 1920);
    EXPECT_TRUE(NearColor(At(f.get(), 340, 560), Rgb(0, 0, 255)));
    EXPECT_TRUE(NearColor(At(f.get(), 900, 384), Rgb(255, 0, 0)));  // the ball
    EXPECT_TRUE(NearColor(At(f.get(), 950, 384), Rgb(0, 255, 0)));  // UI over the ball
    EXPECT_TRUE(NearColor(At(f.get(), 820, 384), Background()));    // past the ball's edge
    EXPECT_TRUE(NearColor(At(f.get(), 100, 1800), Background()));
}

TEST_F(RendererTest, WorldFollowsTheCameraAndSortingOrder) {
    scene.MainCamera().position = {10, 0};
    scene.MainCamera().halfHeight = 10;  // 96 pixels a unit
    SceneObject& below = scene.CreateObject("Below");
    below.SetPosition({10, 0, 0});
    auto& b = below.Add<SpriteRenderer>();
    b.sprite = "white-square.svg";
    b.color = {1, 0, 0, 1};
    b.size = {2, 2};
    b.sortingOrder = 5;
    // Earlier in the tree, lower order: drawn first although it comes later in sorting.
    SceneObject& parent = scene.CreateObject("Group");
    parent.SetScale({2, 2, 1});
    SceneObject& under = scene.CreateObject("Under", &parent);
    under.SetPosition({5.5f, 0, 0});  // world x 11, scaled by the parent
    auto& u = under.Add<SpriteRenderer>();
    u.sprite = "white-square.svg";
    u.color = {0, 0, 1, 1};
    u.sortingOrder = 1;
    scene.Root().Child(1)->SetSiblingIndex(0);  // Group before Below in the tree

    SurfacePtr f = Frame();
    ASSERT_TRUE(f);
    // Below: 192 px square at the screen centre. Under: 192 px (1 unit x 2) centred 96 px right.
    EXPECT_TRUE(NearColor(At(f.get(), 540, 960), Rgb(255, 0, 0)));  // red wins the overlap
    EXPECT_TRUE(NearColor(At(f.get(), 690, 960), Rgb(0, 0, 255)));  // blue past red's edge
    EXPECT_TRUE(NearColor(At(f.get(), 430, 960), Background()));
    EXPECT_TRUE(NearColor(At(f.get(), 540, 1070), Background()));

    b.sortingOrder = 0;  // now under the blue one
    SurfacePtr g = Frame();
    EXPECT_TRUE(NearColor(At(g.get(), 600, 960), Rgb(0, 0, 255)));
    EXPECT_TRUE(NearColor(At(g.get(), 460, 960), Rgb(255, 0, 0)));
}

TEST_F(RendererTest, CanvasesDrawInSortOrderAndSkipInactiveOrDisabledThings) {
    SceneObject& top = AddCanvas(2);
    AddImage(top, 0, 0, 540, 1920, {1, 0, 0, 1});
    SceneObject& bottom = AddCanvas(1);
    AddImage(bottom, 0, 0, 1080, 1920, {0, 1, 0, 1});
    Image& hidden = AddImage(top, 600, 100, 100, 100, {0, 0, 1, 1});
    Image& off = AddImage(top, 600, 300, 100, 100, {0, 0, 1, 1});
    hidden.Object().SetActive(false);
    off.SetEnabled(false);
    SurfacePtr f = Frame();
    ASSERT_TRUE(f);
    EXPECT_TRUE(NearColor(At(f.get(), 200, 900), Rgb(255, 0, 0)));
    EXPECT_TRUE(NearColor(At(f.get(), 800, 900), Rgb(0, 255, 0)));
    EXPECT_TRUE(NearColor(At(f.get(), 650, 150), Rgb(0, 255, 0)));
    EXPECT_TRUE(NearColor(At(f.get(), 650, 350), Rgb(0, 255, 0)));

    top.SetActive(false);
    bottom.Get<Canvas>()->SetEnabled(false);
    SurfacePtr g = Frame();
    EXPECT_TRUE(NearColor(At(g.get(), 200, 900), Background()));
    EXPECT_TRUE(NearColor(At(g.get(), 800, 900), Background()));
}

TEST_F(RendererTest, MasksClipTheirSubtreesAndNestedMasksIntersect) {
    SceneObject& canvas = AddCanvas();
    SceneObject& outer = AddBox(canvas, 100, 100, 400, 400);
    outer.Add<RectMask>();
    SceneObject& inner = AddBox(outer, 200, 200, 400, 400);  // 300..700 on screen
    inner.Add<RectMask>();
    AddImage(inner, -300, -300, 1000, 1000, {0, 1, 0, 1});
    // A scroll view clips as a mask does.
    SceneObject& view = AddBox(canvas, 600, 1000, 200, 200);
    view.Add<ScrollView>();
    AddImage(view, -50, -50, 300, 300, {1, 0, 0, 1});
    // After the masks, nothing is clipped any more.
    AddImage(canvas, 900, 1500, 100, 100, {0, 0, 1, 1});

    SurfacePtr f = Frame();
    ASSERT_TRUE(f);
    EXPECT_TRUE(NearColor(At(f.get(), 400, 400), Rgb(0, 255, 0)));  // in both
    EXPECT_TRUE(NearColor(At(f.get(), 305, 305), Rgb(0, 255, 0)));
    EXPECT_TRUE(NearColor(At(f.get(), 295, 400), Background()));  // outer only
    EXPECT_TRUE(NearColor(At(f.get(), 550, 400), Background()));  // inner only
    EXPECT_TRUE(NearColor(At(f.get(), 150, 150), Background()));  // outer only
    EXPECT_TRUE(NearColor(At(f.get(), 700, 1100), Rgb(255, 0, 0)));
    EXPECT_TRUE(NearColor(At(f.get(), 580, 1100), Background()));
    EXPECT_TRUE(NearColor(At(f.get(), 700, 1220), Background()));
    EXPECT_TRUE(NearColor(At(f.get(), 950, 1550), Rgb(0, 0, 255)));
}

TEST_F(RendererTest, CanvasGroupAlphaFadesItsSubtree) {
    SceneObject& canvas = AddCanvas();
    AddImage(canvas, 0, 0, 1080, 1920, {0, 0, 0, 1});
    SceneObject& group = AddBox(canvas, 100, 100, 400, 400);
    auto& g = group.Add<CanvasGroup>();
    AddImage(group, 0, 0, 200, 200, {1, 1, 1, 1});
    SceneObject& nested = AddBox(group, 200, 0, 200, 200);
    nested.Add<CanvasGroup>().alpha = 0.5f;
    AddImage(nested, 0, 0, 200, 200, {1, 1, 1, 1});

    struct Case {
        float alpha;
        int plain, nestedValue;  // expected grey levels
    };
    for (const Case c : {Case{1, 255, 128}, Case{0.5f, 128, 64}, Case{0, 0, 0}}) {
        g.alpha = c.alpha;
        SurfacePtr f = Frame();
        ASSERT_TRUE(f);
        EXPECT_TRUE(NearColor(At(f.get(), 200, 200), Rgb(c.plain, c.plain, c.plain), 3)) << c.alpha;
        EXPECT_TRUE(
            NearColor(At(f.get(), 400, 200), Rgb(c.nestedValue, c.nestedValue, c.nestedValue), 3))
            << c.alpha;
    }
}

TEST_F(RendererTest, ButtonTintMultipliesItsGraphic) {
    SceneObject& canvas = AddCanvas();
    Image& image = AddImage(canvas, 100, 100, 200, 200, {1, 0.5f, 1, 1});
    auto& button = image.Object().Add<Button>();
    button.targetGraphic = &image;
    button.normalColor = {1, 1, 1, 1};
    button.pressedColor = {0.5f, 1, 0, 1};
    button.disabledColor = {1, 1, 1, 0};
    struct Case {
        const char* state;
        bool pressed, interactable;
        SDL_Color expected;
    };
    for (const Case c : {Case{"normal", false, true, Rgb(255, 128, 255)},
                         Case{"pressed", true, true, Rgb(128, 128, 0)},
                         Case{"disabled", false, false, Background()}}) {
        button.pressed = c.pressed;
        button.interactable = c.interactable;
        SurfacePtr f = Frame();
        ASSERT_TRUE(f);
        EXPECT_TRUE(NearColor(At(f.get(), 200, 200), c.expected)) << c.state;
    }
}

TEST_F(RendererTest, ScaleTurnsAboutThePivotAndRotationCarriesChildren) {
    SceneObject& canvas = AddCanvas();
    // Pivot at the bottom right, which stays put at (300, 300).
    Image& scaled = AddImage(canvas, 300, 300, 200, 200, {1, 0, 0, 1});
    scaled.Object().Get<RectTransform>()->SetPivot({1, 1});
    scaled.Object().SetScale({0.5f, 0.5f, 1});

    // A bar 400 x 100 about its centre (540, 1200), turned a quarter counter-clockwise.
    SceneObject& bar = AddBox(canvas, 340, 1150, 400, 100);
    bar.Get<RectTransform>()->SetPivot({0.5f, 0.5f});
    bar.Get<RectTransform>()->SetAnchoredPosition({540, 1200});
    bar.Add<Image>().color = {0, 1, 0, 1};
    bar.SetRotation(90);
    // A child at the bar's right end, 40 x 40: after the turn it sits above the centre.
    SceneObject& tip = AddBox(bar, 360, 30, 40, 40);
    tip.Add<Image>().color = {0, 0, 1, 1};

    SurfacePtr f = Frame();
    ASSERT_TRUE(f);
    EXPECT_TRUE(NearColor(At(f.get(), 250, 250), Rgb(255, 0, 0)));
    EXPECT_TRUE(NearColor(At(f.get(), 150, 150), Background()));
    EXPECT_TRUE(NearColor(At(f.get(), 540, 1100), Rgb(0, 255, 0)));  // vertical now
    EXPECT_TRUE(NearColor(At(f.get(), 700, 1200), Background()));    // no longer wide
    EXPECT_TRUE(NearColor(At(f.get(), 540, 1020), Rgb(0, 0, 255)));  // the tip, above
    EXPECT_TRUE(NearColor(At(f.get(), 540, 1380), Rgb(0, 255, 0)));  // bottom end is bar
}

TEST_F(RendererTest, SpritesFitStretchRoundAndSlice) {
    SceneObject& canvas = AddCanvas();
    Image& fitted = AddImage(canvas, 100, 100, 200, 200, {1, 1, 1, 1});
    fitted.sprite = "wide-banner.svg";  // 2:1, blue left half, green right half
    fitted.preserveAspect = true;
    Image& stretched = AddImage(canvas, 400, 100, 200, 200, {1, 1, 1, 1});
    stretched.sprite = "wide-banner.svg";
    Image& rounded = AddImage(canvas, 100, 400, 200, 200, {1, 1, 0, 1});
    rounded.cornerRadius = 60;
    Image& sliced = AddImage(canvas, 100, 700, 600, 300, {1, 1, 1, 1});
    sliced.sprite = "frame.svg";  // 30 x 30: red 10 px corners, green edges, blue middle
    sliced.slice = 10;

    SurfacePtr f = Frame();
    ASSERT_TRUE(f);
    EXPECT_TRUE(NearColor(At(f.get(), 150, 200), Rgb(0, 0, 255)));
    EXPECT_TRUE(NearColor(At(f.get(), 250, 200), Rgb(0, 255, 0)));
    EXPECT_TRUE(NearColor(At(f.get(), 200, 120), Background()));    // above the fitted banner
    EXPECT_TRUE(NearColor(At(f.get(), 450, 120), Rgb(0, 0, 255)));  // stretched: fills
    EXPECT_TRUE(NearColor(At(f.get(), 550, 280), Rgb(0, 255, 0)));

    EXPECT_TRUE(NearColor(At(f.get(), 200, 500), Rgb(255, 255, 0)));
    EXPECT_TRUE(NearColor(At(f.get(), 200, 402), Rgb(255, 255, 0)));  // edge middle
    EXPECT_TRUE(NearColor(At(f.get(), 104, 404), Background()));      // cut corner

    EXPECT_TRUE(NearColor(At(f.get(), 104, 704), Rgb(255, 0, 0)));  // corner, 10 px
    EXPECT_TRUE(NearColor(At(f.get(), 694, 994), Rgb(255, 0, 0)));
    EXPECT_TRUE(NearColor(At(f.get(), 130, 704), Rgb(0, 255, 0)));  // top edge
    EXPECT_TRUE(NearColor(At(f.get(), 104, 850), Rgb(0, 255, 0)));  // left edge
    EXPECT_TRUE(NearColor(At(f.get(), 400, 850), Rgb(0, 0, 255)));  // middle
}

// A framed box scaled to fractions of a pixel (a panel growing or shrinking in its animation)
// is drawn as nine pieces whose edges fall between pixels. The pieces must meet: no line of
// the background between two of them, and, faded, no line where two overlap and blend twice.
TEST_F(RendererTest, SlicedImagesScaledToFractionsOfAPixelShowNoSeams) {
    SceneObject& canvas = AddCanvas();
    Image& panel = AddImage(canvas, 100.37f, 300.61f, 600.3f, 400.7f, {1, 0.5f, 0, 1});
    panel.sprite = "white-square.svg";
    panel.slice = 10;
    struct Case {
        float scale;
        float alpha;
    };
    const Case cases[] = {{0.6137f, 1},     {0.8731f, 1},     {0.9577f, 0.5f},
                          {1.1371f, 0.73f}, {1.0213f, 0.31f}, {0.7349f, 0.5f}};
    for (const Case& c : cases) {
        panel.Object().SetScale({c.scale, c.scale, 1});
        panel.color.a = c.alpha;
        SurfacePtr f = Frame();
        ASSERT_TRUE(f);
        const float x0 = 100.37f, y0 = 300.61f;
        const float x1 = x0 + 600.3f * c.scale, y1 = y0 + 400.7f * c.scale;
        // Inside, a pixel from the outer edge: the one colour of the middle everywhere.
        const int left = static_cast<int>(std::ceil(x0)) + 1;
        const int top = static_cast<int>(std::ceil(y0)) + 1;
        const int right = static_cast<int>(std::floor(x1)) - 1;
        const int bottom = static_cast<int>(std::floor(y1)) - 1;
        const SDL_Color middle = At(f.get(), (left + right) / 2, (top + bottom) / 2);
        EXPECT_FALSE(NearColor(middle, Background(), 10)) << c.scale;
        int seams = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) seams += !test::Near(At(f.get(), x, y), middle, 0);
        EXPECT_EQ(seams, 0) << "scale " << c.scale << ", alpha " << c.alpha;
    }
}

// Opaque sprites are copied without blending; faded or turned they must still blend.
TEST_F(RendererTest, OpaqueSpritesStillFadeAndTurnCleanly) {
    SceneObject& canvas = AddCanvas();
    AddImage(canvas, 0, 0, 1080, 1920, {0, 0, 1, 1});
    Image& faded = AddImage(canvas, 100, 100, 200, 200, {1, 1, 1, 0.5f});
    faded.sprite = "red-square.svg";
    SceneObject& turned = AddBox(canvas, 600, 300, 200, 200);
    turned.Get<RectTransform>()->SetPivot({0.5f, 0.5f});
    turned.Add<Image>().sprite = "white-square.svg";
    turned.SetRotation(45);
    SurfacePtr f = Frame();
    ASSERT_TRUE(f);
    EXPECT_TRUE(NearColor(At(f.get(), 200, 200), Rgb(128, 0, 127), 3));
    EXPECT_TRUE(NearColor(At(f.get(), 600, 300), Rgb(255, 255, 255)));  // the centre
    // The corners of the turned square's box are outside it: the background shows.
    EXPECT_TRUE(NearColor(At(f.get(), 600 - 95, 300 - 95), Rgb(0, 0, 255)));
    EXPECT_TRUE(NearColor(At(f.get(), 600 + 95, 300 + 95), Rgb(0, 0, 255)));
    EXPECT_TRUE(NearColor(At(f.get(), 600, 300 - 130), Rgb(255, 255, 255)));  // a tip
}

TEST_F(RendererTest, NegativeScaleMirrors) {
    SceneObject& canvas = AddCanvas();
    Image& mirrored = AddImage(canvas, 300, 100, 200, 100, {1, 1, 1, 1});
    mirrored.sprite = "wide-banner.svg";  // blue left, green right
    mirrored.Object().Get<RectTransform>()->SetPivot({0.5f, 0});
    mirrored.Object().SetScale({-1, 1, 1});
    SurfacePtr f = Frame();
    ASSERT_TRUE(f);
    EXPECT_TRUE(NearColor(At(f.get(), 230, 150), Rgb(0, 255, 0)));
    EXPECT_TRUE(NearColor(At(f.get(), 370, 150), Rgb(0, 0, 255)));
}

TEST_F(RendererTest, NonsenseGeometryDrawsNothingAndDoesNotCrash) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    SceneObject& canvas = AddCanvas();
    AddImage(canvas, nan, 0, 100, 100, {1, 0, 0, 1});
    AddImage(canvas, 0, 0, inf, 100, {1, 0, 0, 1}).cornerRadius = 10;
    AddImage(canvas, 0, 0, -50, -50, {1, 0, 0, 1}).sprite = "red-square.svg";
    Image& zero = AddImage(canvas, 10, 10, 100, 100, {1, 0, 0, 1});
    zero.Object().SetScale({0, 0, 1});
    zero.sprite = "frame.svg";
    zero.slice = 1e9f;
    SceneObject& masked = AddBox(canvas, 1e30f, -1e30f, 10, 10);
    masked.Add<RectMask>();
    AddImage(masked, 0, 0, 10, 10, {1, 0, 0, 1});
    SceneObject& label = AddBox(canvas, 0, 0, nan, 100);
    auto& t = label.Add<Text>();
    t.text = "x";
    t.fontSize = nan;
    SceneObject& huge = AddBox(canvas, 0, 0, 100, 100);
    huge.Add<Text>().fontSize = 1e9f;
    huge.Get<Text>()->text = "y";
    huge.SetRotation(inf);
    SceneObject& world = scene.CreateObject("World");
    world.SetPosition({nan, inf, 0});
    world.Add<SpriteRenderer>().sprite = "red-square.svg";
    world.Add<Text>().text = "z";

    SurfacePtr f = Frame();
    ASSERT_TRUE(f);
    scene.MainCamera().halfHeight = 0;
    f = Frame();
    ASSERT_TRUE(f);
    // None of it put red on the screen.
    int red = 0;
    for (int y = 0; y < 1920; y += 4)
        for (int x = 0; x < 1080; x += 4) red += test::Near(At(f.get(), x, y), Rgb(255, 0, 0), 60);
    EXPECT_EQ(red, 0);
}

TEST_F(RendererTest, LabelsAlignInTheirRectangles) {
    SceneObject& canvas = AddCanvas();
    SceneObject& label = AddBox(canvas, 100, 100, 600, 600);
    auto& text = label.Add<Text>();
    text.text = "Ağ";
    text.fontSize = 80;
    text.color = {1, 1, 1, 1};
    for (int i = 0; i < 9; ++i) {
        text.alignment = static_cast<TextAlign>(i);
        SurfacePtr f = Frame();
        ASSERT_TRUE(f);
        const int column = i % 3, row = i / 3;
        // Ink in the expected third of the rectangle, none in the opposite one.
        const int x0 = 100 + column * 200, y0 = 100 + row * 200;
        EXPECT_GT(Ink(f.get(), x0, y0, x0 + 200, y0 + 200), 200) << i;
        const int ox = 100 + (2 - column) * 200, oy = 100 + (2 - row) * 200;
        if (column != 1 || row != 1) {
            EXPECT_EQ(Ink(f.get(), ox, oy, ox + 200, oy + 200), 0) << i;
        }
        // Nothing outside the rectangle.
        EXPECT_EQ(Ink(f.get(), 0, 0, 1080, 100), 0) << i;
        EXPECT_EQ(Ink(f.get(), 700, 0, 1080, 800), 0) << i;
    }
}

// The scene's text scale draws every label larger, and a label too large for its box at that
// scale still shrinks to stay inside it.
TEST_F(RendererTest, TheSceneTextScaleEnlargesLabelsWithinTheirBoxes) {
    SceneObject& canvas = AddCanvas();
    SceneObject& roomy = AddBox(canvas, 100, 100, 800, 300, "Roomy");
    Text& big = roomy.Add<Text>();
    big.text = "Gol";
    big.fontSize = 60;
    big.color = {1, 1, 1, 1};
    big.wrap = false;
    SceneObject& tight = AddBox(canvas, 100, 600, 200, 80, "Tight");
    Text& small = tight.Add<Text>();
    small.text = "MMMMMM";
    small.fontSize = 30;
    small.minFontSize = 12;
    small.color = {1, 1, 1, 1};
    small.wrap = false;

    SurfacePtr normal = Frame();
    ASSERT_TRUE(normal);
    const int inkNormal = Ink(normal.get(), 100, 100, 900, 400);
    scene.textScale = 1.5f;
    SurfacePtr large = Frame();
    ASSERT_TRUE(large);
    const int inkLarge = Ink(large.get(), 100, 100, 900, 400);
    // Ink grows with the square of the size: about 2.25 times.
    EXPECT_GT(inkLarge, inkNormal * 18 / 10);
    EXPECT_LT(inkLarge, inkNormal * 28 / 10);
    // The tight label stays in its box however large the scale.
    EXPECT_GT(Ink(large.get(), 100, 600, 300, 680), 100);
    EXPECT_EQ(Ink(large.get(), 0, 560, 100, 720), 0);
    EXPECT_EQ(Ink(large.get(), 300, 560, 1080, 720), 0);
}

TEST_F(RendererTest, UnchangedLabelsAreNotRasterisedAgain) {
    SceneObject& canvas = AddCanvas();
    SceneObject& label = AddBox(canvas, 100, 100, 600, 200);
    auto& text = label.Add<Text>();
    text.text = "Altın: <color=#ffcc00>500</color>";
    SceneObject& other = AddBox(canvas, 100, 400, 600, 200);
    other.Add<Text>().text = "Gol!";
    SceneObject& ball = scene.CreateObject("Ball");
    ball.Add<Text>().text = "+5";

    Renderer& r = platform->GetRenderer();
    platform->Present(scene);
    EXPECT_EQ(r.RasterisationCount(), 3u);
    platform->Present(scene);
    EXPECT_EQ(r.RasterisationCount(), 3u);

    // Moving, scaling or fading a label redraws the same texture.
    label.Get<RectTransform>()->SetAnchoredPosition({150, 120});
    label.SetScale({1.2f, 1.2f, 1});
    text.color.a = 0.5f;
    ball.SetPosition({1, 1, 0});
    platform->Present(scene);
    EXPECT_EQ(r.RasterisationCount(), 3u);

    text.SetText("Altın: <color=#ffcc00>501</color>");
    platform->Present(scene);
    EXPECT_EQ(r.RasterisationCount(), 4u);
    platform->Present(scene);
    EXPECT_EQ(r.RasterisationCount(), 4u);
}

// A panel parked beside the frame is neither rasterised nor drawn until it comes in.
TEST_F(RendererTest, NothingWhollyOutsideTheFrameIsRasterised) {
    SceneObject& canvas = AddCanvas();
    auto label = [&](float x, float y, const char* words) -> SceneObject& {
        SceneObject& o = AddBox(canvas, x, y, 600, 80);
        Text& t = o.Add<Text>();
        t.text = words;
        t.fontSize = 60;
        t.color = {1, 1, 1, 1};
        t.alignment = TextAlign::TopLeft;
        return o;
    };
    SceneObject& right = label(1081, 100, "Bronze League");
    label(100, 2100, "Kestrelby Albion");                        // below
    label(-602, 300, "Ironmantle City");                         // left
    label(1040, 500, "Reaches in");                              // partly inside: drawn
    SceneObject& tall = label(100, 1925, "Three\nlines\ndown");  // may stick up: drawn
    SceneObject& parked = AddBox(canvas, 1200, 700, 200, 200, "Parked");
    Image& image = parked.Add<Image>();
    image.sprite = "red-square.svg";
    image.color = {1, 1, 1, 1};

    Renderer& r = platform->GetRenderer();
    SpriteCache& sprites = static_cast<SdlRenderDevice&>(r.Device()).Sprites();
    SurfacePtr f = Frame();
    ASSERT_TRUE(f);
    EXPECT_EQ(r.RasterisationCount(), 2u);
    EXPECT_EQ(sprites.RasterisationCount(), 0u);
    EXPECT_GT(Ink(f.get(), 1040, 500, 1080, 580), 0);
    (void)tall;

    // Brought in, they are drawn like any other.
    right.Get<RectTransform>()->SetAnchoredPosition({100, 100});
    parked.Get<RectTransform>()->SetAnchoredPosition({700, 700});
    f = Frame();
    ASSERT_TRUE(f);
    EXPECT_EQ(r.RasterisationCount(), 3u);
    EXPECT_EQ(sprites.RasterisationCount(), 1u);
    EXPECT_TRUE(NearColor(At(f.get(), 800, 800), Rgb(255, 0, 0)));
    EXPECT_GT(Ink(f.get(), 100, 100, 700, 180), 0);
}

TEST_F(RendererTest, RichTextShowsItsColours) {
    SceneObject& canvas = AddCanvas();
    AddImage(canvas, 0, 0, 1080, 1920, {0, 0, 0, 1});
    SceneObject& label = AddBox(canvas, 0, 0, 1080, 300);
    auto& text = label.Add<Text>();
    text.fontSize = 200;
    text.alignment = TextAlign::Left;
    text.color = {1, 1, 1, 1};
    // Full blocks: solid ink.
    text.text = "<color=#ff0000>█</color>█<color=#0000ffff>█</color>";
    SurfacePtr f = Frame();
    ASSERT_TRUE(f);
    int w = 0, h = 0;
    TTF_SizeUTF8(
        static_cast<SdlRenderDevice&>(platform->GetRenderer().Device()).Fonts().Get(true, 200), "█",
        &w, &h);
    ASSERT_GT(w, 50);
    EXPECT_TRUE(NearColor(At(f.get(), w / 2, 150), Rgb(255, 0, 0), 8));
    EXPECT_TRUE(NearColor(At(f.get(), w + w / 2, 150), Rgb(255, 255, 255), 8));
    EXPECT_TRUE(NearColor(At(f.get(), 2 * w + w / 2, 150), Rgb(0, 0, 255), 8));
    EXPECT_TRUE(NearColor(At(f.get(), 3 * w + w / 2, 150), Rgb(0, 0, 0), 8));
}

TEST_F(RendererTest, MissingSpriteWarnsOnceAndTheRestIsDrawn) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    SceneObject& canvas = AddCanvas();
    AddImage(canvas, 100, 100, 100, 100, {1, 1, 1, 1}).sprite = "ui/not-there.svg";
    AddImage(canvas, 300, 100, 100, 100, {0, 1, 0, 1});
    scene.CreateObject("Ghost").Add<SpriteRenderer>().sprite = "nor-this.png";
    for (int i = 0; i < 3; ++i) {
        SurfacePtr f = Frame();
        ASSERT_TRUE(f);
        EXPECT_TRUE(NearColor(ImageCodec::PixelAt(f.get(), 150, 150), Background()));
        EXPECT_TRUE(NearColor(ImageCodec::PixelAt(f.get(), 350, 150), Rgb(0, 255, 0)));
    }
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Every pixel of two frames alike.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const SDL_Color p = ImageCodec::PixelAt(a, x, y), q = ImageCodec::PixelAt(b, x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
        }
    return true;
}

// A frame that is the same as the last is not drawn again; a change redraws only the
// rectangles around it, and the frame then matches the same list drawn in full, pixel for
// pixel; at rest it also matches a fresh platform's drawing of the same state.
TEST_F(RendererTest, ChangesRedrawOnlyTheirAreasWithTheSamePixelsAsAFullDrawing) {
    SceneObject& ball = scene.CreateObject("Ball");
    ball.SetPosition({1, 2, 0});
    ball.Add<SpriteRenderer>().sprite = "red-square.svg";
    SceneObject& canvas = AddCanvas();
    Image& panel = AddImage(canvas, 100, 100, 500, 300, {0.1f, 0.2f, 0.6f, 0.9f});
    panel.cornerRadius = 24;
    SceneObject& masked = AddBox(canvas, 100, 500, 300, 120, "Mask");
    masked.Add<RectMask>();
    AddImage(masked, -50, 20, 500, 60, {0, 1, 0, 1});
    SceneObject& label = AddBox(canvas, 120, 120, 460, 80);
    auto& text = label.Add<Text>();
    text.text = "Altın: <color=#ffcc00>500</color>";
    Image& icon = AddImage(canvas, 700, 900, 120, 120, {1, 1, 1, 1});
    icon.sprite = "wide-banner.svg";
    icon.preserveAspect = true;
    // A panel that opens by growing from its centre, over the ball.
    SceneObject& popUp = AddBox(canvas, 300, 1100, 400, 300, "PopUp");
    popUp.Get<RectTransform>()->SetPivot({0.5f, 0.5f});
    popUp.Add<Image>().sprite = "frame.svg";
    popUp.SetActive(false);
    SceneObject* floating = nullptr;

    enum class Drawn { Kept, Partly, Fully };
    struct Step {
        const char* what;
        std::function<void()> change;
        Drawn drawn;
        bool likeFresh = true;  // a fresh platform draws the same (false mid-animation)
    };
    const std::vector<Step> steps = {
        {"first frame", [] {}, Drawn::Fully},
        {"nothing changed", [] {}, Drawn::Kept},
        {"nothing changed again", [] {}, Drawn::Kept},
        {"a colour", [&] { panel.color.g = 0.5f; }, Drawn::Partly},
        {"a label's text", [&] { text.SetText("Altın: <color=#ffcc00>501</color>"); },
         Drawn::Partly},
        {"the world sprite moves",
         [&] {
             ball.SetPosition({1.5f, ball.Position().y, ball.Position().z});
         },
         Drawn::Partly},
        {"a floating text appears",
         [&] {
             floating = &scene.CreateObject("Floating");
             floating->SetPosition({-2, 1, 0});
             floating->Add<Text>().text = "+1";
         },
         Drawn::Partly},
        {"it rises",
         [&] {
             floating->SetPosition({floating->Position().x, 1.3f, 0});
         },
         Drawn::Partly},
        {"it goes", [&] { floating->Destroy(); }, Drawn::Partly},
        {"the ball bounces",
         [&] {
             ball.SetScale({0.8f, 0.8f, 1});
         },
         Drawn::Partly, false},
        {"it bounces on",
         [&] {
             ball.SetScale({0.7f, 0.7f, 1});
         },
         Drawn::Partly, false},
        {"it rests", [] {}, Drawn::Partly},
        {"a scale",
         [&] {
             label.SetScale({1.2f, 1.2f, 1});
         },
         Drawn::Partly},
        {"a hidden panel", [&] { masked.SetActive(false); }, Drawn::Partly},
        {"it shows again", [&] { masked.SetActive(true); }, Drawn::Partly},
        {"a panel opens",
         [&] {
             popUp.SetScale({0.2f, 0.2f, 1});
             popUp.SetActive(true);
         },
         Drawn::Partly},
        {"it grows",
         [&] {
             popUp.SetScale({0.6f, 0.6f, 1});
         },
         Drawn::Partly, false},
        // Grown past the picture it had: its unscaled one, which is its size now.
        {"it is open",
         [&] {
             popUp.SetScale({1, 1, 1});
         },
         Drawn::Partly},
        {"it stands open", [] {}, Drawn::Kept},
        {"the same value set again", [&] { panel.color.g = 0.5f; }, Drawn::Kept},
        {"a turn", [&] { label.SetRotation(10); }, Drawn::Partly},
        {"another background", [&] { platform->GetRenderer().background.r = 0.3f; }, Drawn::Fully},
    };
    Renderer& renderer = platform->GetRenderer();
    for (const Step& step : steps) {
        step.change();
        const uint64_t kept = renderer.FramesKept(), partly = renderer.FramesPartlyDrawn(),
                       fully = renderer.FramesDrawn();
        SurfacePtr shown = Frame();
        ASSERT_TRUE(shown) << step.what;
        const Drawn drawn = renderer.FramesKept() > kept            ? Drawn::Kept
                            : renderer.FramesPartlyDrawn() > partly ? Drawn::Partly
                                                                    : Drawn::Fully;
        EXPECT_EQ(drawn, step.drawn) << step.what;
        EXPECT_EQ(renderer.FramesDrawn() - fully + renderer.FramesPartlyDrawn() - partly +
                      renderer.FramesKept() - kept,
                  1u)
            << step.what;
        if (drawn == Drawn::Partly) {
            long area = 0;
            for (const PixelRect& r : renderer.RedrawnAreas()) area += long{r.w} * r.h;
            EXPECT_LT(area, long{Renderer::Width()} * Renderer::Height() / 2) << step.what;
        }

        renderer.Redraw();
        const auto file = shots.path / "full.png";
        ASSERT_TRUE(platform->Screenshot(file));
        SurfacePtr full = ImageCodec::Load(file);
        EXPECT_TRUE(SamePixels(shown.get(), full.get())) << step.what;

        if (!step.likeFresh) continue;
        std::string error;
        auto fresh = CreateHeadlessPlatform(content.path, error);
        ASSERT_TRUE(fresh) << error;
        fresh->GetRenderer().background = renderer.background;
        fresh->Present(scene);
        ASSERT_TRUE(fresh->Screenshot(file));
        SurfacePtr drawnFresh = ImageCodec::Load(file);
        EXPECT_TRUE(SamePixels(shown.get(), drawnFresh.get())) << step.what;
    }
    // After the device drops its textures the frame is drawn in full.
    renderer.DropTextures();
    const uint64_t drawnBefore = renderer.FramesDrawn();
    platform->Present(scene);
    EXPECT_EQ(renderer.FramesDrawn(), drawnBefore + 1);
}

// A picture that is opaque but for one edge, bouncing over an opaque background with a disc
// on it: each frame of the bounce, drawn in part (the background only around the picture's
// opaque part), has the pixels of the same frame drawn in full, and at rest those of a fresh
// platform's drawing.
TEST_F(RendererTest, APictureBouncingOverAnOpaqueBackgroundMatchesAFullDrawingEveryFrame) {
    SceneObject& ground = scene.CreateObject("Ground");
    auto& g = ground.Add<SpriteRenderer>();
    g.sprite = "white-square.svg";
    g.color = {0.3f, 0.5f, 0.8f, 1};
    g.size = {5.625f, 10};
    g.sortingOrder = -10;
    SceneObject& pitch = scene.CreateObject("Pitch");
    auto& p = pitch.Add<SpriteRenderer>();
    p.sprite = "soft-edged-square.svg";
    p.size = {3, 3.5f};
    SceneObject& disc = scene.CreateObject("Disc", &pitch);
    disc.SetPosition({0.6f, -0.4f, 0});
    auto& d = disc.Add<SpriteRenderer>();
    d.sprite = "dot.svg";
    d.color = {1, 0.9f, 0.2f, 0.9f};
    d.sortingOrder = 2;
    Renderer& renderer = platform->GetRenderer();
    ASSERT_TRUE(Frame());
    ASSERT_TRUE(Frame());
    const float scales[] = {0.97f, 0.9f, 0.86f, 0.9f, 0.95f, 1, 1};
    for (size_t i = 0; i < std::size(scales); ++i) {
        pitch.SetScale({scales[i], scales[i], 1});
        const uint64_t partly = renderer.FramesPartlyDrawn(), kept = renderer.FramesKept();
        SurfacePtr shown = Frame();
        ASSERT_TRUE(shown) << i;
        const bool atRest = i + 1 == std::size(scales);
        EXPECT_EQ(atRest ? renderer.FramesKept() - kept : renderer.FramesPartlyDrawn() - partly, 1u)
            << i;
        renderer.Redraw();
        const auto file = shots.path / "full.png";
        ASSERT_TRUE(platform->Screenshot(file));
        SurfacePtr full = ImageCodec::Load(file);
        EXPECT_TRUE(SamePixels(shown.get(), full.get())) << "frame " << i;
        if (scales[i] != 1) continue;
        std::string error;
        auto fresh = CreateHeadlessPlatform(content.path, error);
        ASSERT_TRUE(fresh) << error;
        fresh->Present(scene);
        ASSERT_TRUE(fresh->Screenshot(file));
        SurfacePtr drawnFresh = ImageCodec::Load(file);
        EXPECT_TRUE(SamePixels(shown.get(), drawnFresh.get())) << "at rest, frame " << i;
    }
}

// A small change cuts the blended pictures under it anywhere across, and an opaque card
// hides what lies under it: at each of eight offsets the partly drawn frame is the frame
// drawn in full.
TEST_F(RendererTest, SmallChangesOverBlendedPicturesMatchAFullDrawingAtEveryOffset) {
    SceneObject& canvas = AddCanvas();
    Image& disc = AddImage(canvas, 101, 203, 600, 600, {0.9f, 0.8f, 1, 0.7f});
    disc.sprite = "dot.svg";
    // An opaque card over part of it, under the label: there nothing below the card is drawn.
    AddImage(canvas, 280, 440, 300, 200, {0.2f, 0.4f, 0.9f, 1}).sprite = "white-square.svg";
    SceneObject& label = AddBox(canvas, 300, 450, 200, 60);
    auto& text = label.Add<Text>();
    text.text = "+1";
    SceneObject& marker = AddBox(canvas, 0, 0, 3, 3);
    Image& dot = marker.Add<Image>();
    dot.color = {1, 0, 0, 1};
    Renderer& renderer = platform->GetRenderer();
    ASSERT_TRUE(Frame());
    for (int offset = 0; offset < 8; ++offset) {
        marker.Get<RectTransform>()->SetAnchoredPosition({351.0f + offset, 501.0f + offset});
        label.Get<RectTransform>()->SetAnchoredPosition({300.0f + offset, 450});
        const uint64_t partly = renderer.FramesPartlyDrawn();
        SurfacePtr shown = Frame();
        ASSERT_TRUE(shown);
        EXPECT_EQ(renderer.FramesPartlyDrawn(), partly + 1) << offset;
        renderer.Redraw();
        const auto file = shots.path / "full.png";
        ASSERT_TRUE(platform->Screenshot(file));
        SurfacePtr full = ImageCodec::Load(file);
        EXPECT_TRUE(SamePixels(shown.get(), full.get())) << offset;
    }
}

}  // namespace
}  // namespace engine
