// The renderer keeps a frame that is the same as the last instead of drawing it again. Over the
// main screen and each of its panels, the kept frame must be pixel for pixel what a fresh
// platform draws from scratch for the same state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../MainScene.h"
#include "engine/assets/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/Button.h"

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

}  // namespace
