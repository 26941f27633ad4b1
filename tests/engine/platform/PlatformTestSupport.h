#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/SdlTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

// A headless platform over a content folder holding the test sprites and the game's fonts,
// and a scene to draw with it.
class HeadlessSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory_symlink(
            std::filesystem::path(PT_FIXTURES_DIR) / "sprites", content.path / "sprites");
        std::filesystem::create_directory_symlink(std::filesystem::path(PT_CONTENT_DIR) / "fonts",
                                                  content.path / "fonts");
        std::string error;
        platform = CreateHeadlessPlatform(content.path, error);
        ASSERT_TRUE(platform) << error;
    }

    SceneObject& AddCanvas(int sortOrder = 0) {
        SceneObject& o = scene.CreateObject("Canvas");
        o.Add<RectTransform>();
        o.Add<Canvas>().sortOrder = sortOrder;
        return o;
    }
    // A rectangle at (x, y) from its parent's top left corner, pivot at its top left.
    SceneObject& AddBox(SceneObject& parent, float x, float y, float w, float h,
                        const char* name = "Box") {
        SceneObject& o = scene.CreateObject(name, &parent);
        auto& r = o.Add<RectTransform>();
        r.SetAnchors({0, 0}, {0, 0});
        r.SetPivot({0, 0});
        r.SetAnchoredPosition({x, y});
        r.SetSizeDelta({w, h});
        return o;
    }
    Image& AddImage(SceneObject& parent, float x, float y, float w, float h, Color c) {
        Image& image = AddBox(parent, x, y, w, h, "Image").Add<Image>();
        image.color = c;
        return image;
    }

    // Draws the scene, takes a screenshot into a PNG file and reads it back.
    SurfacePtr Frame() {
        platform->Present(scene);
        const auto file = shots.path / ("frame" + std::to_string(++frames) + ".png");
        if (!platform->Screenshot(file)) return nullptr;
        return ImageCodec::Load(file);
    }

    SDL_Color Background() const {
        const Color b = platform->GetRenderer().background;
        return {b.R8(), b.G8(), b.B8(), 255};
    }

    TempDir content{"pt-content"};
    TempDir shots{"pt-shots"};
    std::unique_ptr<Platform> platform;
    ManualClock clock;
    Scene scene{clock};
    int frames = 0;
};

inline SDL_Color Rgb(int r, int g, int b) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
}

}  // namespace engine::test
