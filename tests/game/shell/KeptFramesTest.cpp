// The renderer keeps a frame that is the same as the last instead of drawing it again, and
// redraws only the changed rectangles of one that differs. Over the main screen and each of
// its panels, the kept frame must be pixel for pixel what a fresh platform draws from scratch
// for the same state; frames drawn in part (the pitch bouncing, floating texts, the gold
// changing, panels opening) must be pixel for pixel the same frame drawn in full.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../MainScene.h"
#include "engine/assets/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/squad/ShopManager.h"

namespace {

// The number of pixels that differ between two frames; -1 when their sizes differ.
long DifferentPixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return -1;
    long n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const SDL_Color p = engine::ImageCodec::PixelAt(a, x, y);
            const SDL_Color q = engine::ImageCodec::PixelAt(b, x, y);
            n += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
        }
    return n;
}

engine::SurfacePtr Shot(engine::Platform& platform, const std::filesystem::path& file) {
    if (!platform.Screenshot(file)) return nullptr;
    return engine::ImageCodec::Load(file);
}

TEST(KeptFrames, MainPanelsKeptMatchAFreshDrawingExactly) {
    gametest::MainScene game;
    game.Frames(30);
    const auto dir =
        std::filesystem::temp_directory_path() / ("pt-kept-frames-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Platform& platform = game.runner->GetPlatform();
    engine::Renderer& renderer = platform.GetRenderer();
    // The main screen (with the tutorial over it first), then each panel its bar opens.
    const char* buttons[] = {"",
                             "TutorialCanvas/TutorialPanel1/NextButton",
                             "Canvas/BottomBar/ShopButton",
                             "Canvas/BottomBar/ElevenButton",
                             "Canvas/BottomBar/HouseButton",
                             "Canvas/BottomBar/LeagueButton",
                             "Canvas/BottomBar/EventsButton",
                             "Canvas/TopBar/QuestButton",
                             "Canvas/TopBar/PassButton",
                             "Canvas/TopBar/SettingsButton",
                             "Canvas/TopBar/InboxButton"};
    for (const std::string button : buttons) {
        if (!button.empty()) {
            engine::SceneObject* o = game.Scene().Find(button);
            engine::Button* b = o ? o->Get<engine::Button>() : nullptr;
            ASSERT_NE(b, nullptr) << button;
            b->Click();
        }
        game.Frames(60);  // past the panel's opening animation
        platform.Present(game.Scene());
        const uint64_t kept = renderer.FramesKept();
        platform.Present(game.Scene());
        EXPECT_EQ(renderer.FramesKept(), kept + 1) << "an unchanged frame after " << button;
        engine::SurfacePtr shown = Shot(platform, dir / "kept.png");

        std::string error;
        auto fresh = engine::CreateHeadlessPlatform(PT_CONTENT_DIR, error);
        ASSERT_TRUE(fresh) << error;
        fresh->Present(game.Scene());
        engine::SurfacePtr drawn = Shot(*fresh, dir / "fresh.png");
        ASSERT_TRUE(shown && drawn) << button;
        EXPECT_EQ(DifferentPixels(shown.get(), drawn.get()), 0) << "after " << button;
    }
    std::filesystem::remove_all(dir);
}

void Click(gametest::MainScene& game, const std::string& path) {
    engine::SceneObject* o = game.Scene().Find(path);
    engine::Button* b = o ? o->Get<engine::Button>() : nullptr;
    ASSERT_NE(b, nullptr) << path;
    b->Click();
}

void ScrollShop(gametest::MainScene& game, float by) {
    engine::SceneObject* o = game.Scene().Find("Canvas/Panels/ShopPanel/AllPlayers");
    engine::ScrollView* list = o ? o->Get<engine::ScrollView>() : nullptr;
    ASSERT_NE(list, nullptr);
    list->ScrollBy({0, by});
}

TEST(KeptFrames, PartlyDrawnFramesMatchTheSameFrameDrawnInFull) {
    gametest::MainScene game;
    game.Frames(30);
    for (int panel = 1; panel <= 4; ++panel) {
        Click(game, "TutorialCanvas/TutorialPanel" + std::to_string(panel) + "/NextButton");
        game.Frames(1);
    }
    game.Frames(60);
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pt-partial-frames-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Platform& platform = game.runner->GetPlatform();
    engine::Renderer& renderer = platform.GetRenderer();
    platform.Present(game.Scene());
    engine::InputState& input = game.Scene().Input();
    int touchId = 0;
    const auto tap = [&](float x, float y) {
        input.touches.push_back({++touchId, engine::TouchPhase::Began, {x, y}});
        game.Frames(1);
        for (engine::Touch& t : input.touches) t.phase = engine::TouchPhase::Ended;
    };
    // Each check: what to do, then the frames to run before the frame is drawn and compared.
    struct Check {
        const char* what;
        std::function<void()> change;
        int frames;
        bool inPart = false;  // a small change: it must be drawn in part
    };
    const std::vector<Check> checks = {
        {"a tap: the pitch starts its bounce, a text floats up", [&] { tap(420, 820); }, 1},
        {"the bounce goes on", [] {}, 4},
        {"a second and a third tap", [&] { tap(640, 1000); }, 3},
        {"", [&] { tap(520, 1180); }, 2},
        {"the texts rise", [] {}, 6, true},
        {"the bounce ends", [] {}, 12},
        {"the gold label changes",
         [&] {
             engine::SceneObject* gold = game.Scene().Find("Canvas/TopBar/GoldCounter/GoldText");
             if (auto* t = gold ? gold->Get<engine::Text>() : nullptr) t->SetText("9.99k");
         },
         0, true},
        {"the texts are gone", [] {}, 60},
        {"the shop opens", [&] { Click(game, "Canvas/BottomBar/ShopButton"); }, 2},
        {"it slides on", [] {}, 5},
        {"it is open", [] {}, 40},
        {"its list is dragged", [&] { ScrollShop(game, -45); }, 1},
        {"and dragged again", [&] { ScrollShop(game, -45); }, 1},
        {"and back", [&] { ScrollShop(game, 90); }, 1},
        {"the club house opens over it", [&] { Click(game, "Canvas/BottomBar/HouseButton"); }, 3},
        {"it is open", [] {}, 40},
    };
    for (const Check& check : checks) {
        check.change();
        game.Frames(check.frames);
        const uint64_t partly = renderer.FramesPartlyDrawn();
        platform.Present(game.Scene());
        if (check.inPart) {
            EXPECT_EQ(renderer.FramesPartlyDrawn(), partly + 1) << check.what;
        }
        engine::SurfacePtr shown = Shot(platform, dir / "partly.png");
        renderer.Redraw();
        engine::SurfacePtr full = Shot(platform, dir / "full.png");
        ASSERT_TRUE(shown && full) << check.what;
        EXPECT_EQ(DifferentPixels(shown.get(), full.get()), 0) << check.what;
    }
    std::filesystem::remove_all(dir);
}

// Panels that scale and fade change every pixel they cover in every frame of their animation,
// and pieces of them (the nine pieces of a framed box, a button on it) sit at fractions of a
// pixel. Drawn frame after frame, each frame drawn in part must be the same frame drawn in full:
// the tutorial's panels closing (growing while they fade) and opening (scaling in), then the
// "added to the eleven" pop-up scaling in over the shop.
TEST(KeptFrames, ScalingAndFadingPanelsDrawnInPartMatchTheFullFrameEveryFrame) {
    gametest::MainScene game;
    game.Frames(30);
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pt-scaling-frames-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Platform& platform = game.runner->GetPlatform();
    engine::Renderer& renderer = platform.GetRenderer();
    platform.Present(game.Scene());
    int partly = 0;
    const auto frames = [&](const std::string& what, int n) {
        for (int frame = 0; frame < n; ++frame) {
            game.Frames(1);
            const uint64_t before = renderer.FramesPartlyDrawn();
            platform.Present(game.Scene());
            const bool inPart = renderer.FramesPartlyDrawn() == before + 1;
            partly += inPart;
            engine::SurfacePtr shown = Shot(platform, dir / "partly.png");
            renderer.Redraw();
            engine::SurfacePtr full = Shot(platform, dir / "full.png");
            ASSERT_TRUE(shown && full) << what;
            EXPECT_EQ(DifferentPixels(shown.get(), full.get()), 0)
                << what << ", frame " << frame << (inPart ? " (drawn in part)" : "");
        }
    };
    for (int panel = 1; panel <= 4; ++panel) {
        Click(game, "TutorialCanvas/TutorialPanel" + std::to_string(panel) + "/NextButton");
        frames("tutorial panel " + std::to_string(panel) + " closes, the next opens", 18);
    }
    Click(game, "Canvas/BottomBar/ShopButton");
    game.Frames(40);
    platform.Present(game.Scene());
    engine::SceneObject& squad = game.At("Squad");
    auto* shop = squad.Get<game::ShopManager>();
    ASSERT_NE(shop, nullptr);
    shop->ElevenButtonClickedCallback(0);
    frames("the pop-up scales in over the shop", 20);
    // The test means nothing unless the animations were drawn in part.
    EXPECT_GT(partly, 20);
    std::filesystem::remove_all(dir);
}

}  // namespace
