#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "engine/assets/SpriteCache.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using test::NearColor;
using test::SoftwareTarget;
using test::TempDir;

const std::filesystem::path kSprites = std::filesystem::path(PT_FIXTURES_DIR) / "sprites";

SDL_Point TextureSize(SDL_Texture* t) {
    SDL_Point p{0, 0};
    SDL_QueryTexture(t, nullptr, nullptr, &p.x, &p.y);
    return p;
}

TEST(SpriteCache, SvgIsRasterisedOncePerWholePixelSize) {
    SoftwareTarget target(256, 256);
    ASSERT_TRUE(target.Ok());
    SpriteCache cache(kSprites);

    SDL_Texture* a = cache.Get(target.renderer, "red-square.svg", 100, 100);
    ASSERT_NE(a, nullptr);
    const uint64_t afterFirst = cache.RasterisationCount();
    EXPECT_EQ(TextureSize(a).x, 100);
    EXPECT_EQ(TextureSize(a).y, 100);

    // Sizes that round to the same whole pixels share the texture.
    EXPECT_EQ(cache.Get(target.renderer, "red-square.svg", 100, 100), a);
    EXPECT_EQ(cache.Get(target.renderer, "red-square.svg", 99.7f, 100.3f), a);
    EXPECT_EQ(cache.RasterisationCount(), afterFirst);

    SDL_Texture* b = cache.Get(target.renderer, "red-square.svg", 40, 40);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(TextureSize(b).x, 40);
    EXPECT_EQ(cache.RasterisationCount(), afterFirst + 1);
    EXPECT_EQ(cache.Get(target.renderer, "red-square.svg", 100, 100), a);
    EXPECT_EQ(cache.TextureCount(), 2u);

    int w = 0, h = 0;
    ASSERT_TRUE(cache.NaturalSize("wide-banner.svg", w, h));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
}

TEST(SpriteCache, SvgKeepsItsProportionsAndCoversTheRequestedSize) {
    SoftwareTarget target(300, 300);
    ASSERT_TRUE(target.Ok());
    SpriteCache cache(kSprites);
    // A 2:1 picture asked for at 100 x 100 is rasterised at 200 x 100 and stretched.
    SDL_Texture* t = cache.Get(target.renderer, "wide-banner.svg", 100, 100);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(TextureSize(t).x, 200);
    EXPECT_EQ(TextureSize(t).y, 100);

    target.Clear({0, 0, 0, 255});
    SDL_Rect dst{0, 0, 100, 100};
    SDL_RenderCopy(target.renderer, t, nullptr, &dst);
    EXPECT_TRUE(NearColor(target.Pixel(20, 50), {0, 0, 255, 255}));
    EXPECT_TRUE(NearColor(target.Pixel(80, 50), {0, 255, 0, 255}));
    EXPECT_TRUE(NearColor(target.Pixel(150, 50), {0, 0, 0, 255}));
}

TEST(SpriteCache, TellsWhetherATextureIsFullyOpaque) {
    SoftwareTarget target(64, 64);
    ASSERT_TRUE(target.Ok());
    SpriteCache cache(kSprites);
    for (const auto& [name, expected] :
         {std::pair{"red-square.svg", true}, std::pair{"wide-banner.svg", true},
          std::pair{"dot.svg", false}}) {
        bool opaque = !expected;
        ASSERT_NE(cache.Get(target.renderer, name, 40, 40, &opaque), nullptr) << name;
        EXPECT_EQ(opaque, expected) << name;
        opaque = !expected;  // and again from the cache
        cache.Get(target.renderer, name, 40, 40, &opaque);
        EXPECT_EQ(opaque, expected) << name;
    }
}

TEST(SpriteCache, BitmapIsReadOnceWhateverTheSize) {
    SoftwareTarget target(64, 64);
    ASSERT_TRUE(target.Ok());
    TempDir dir("pt-sprites");
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 255, 255, 0, 255));
    std::filesystem::create_directories(dir.path / "ui");
    ASSERT_TRUE(ImageCodec::SavePng(s.get(), dir.path / "ui" / "bar.png"));

    SpriteCache cache(dir.path);
    SDL_Texture* a = cache.Get(target.renderer, "ui/bar.png", 80, 40);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.Get(target.renderer, "ui/bar.png", 16, 8), a);
    EXPECT_EQ(cache.RasterisationCount(), 1u);
    EXPECT_EQ(TextureSize(a).x, 8);
    EXPECT_EQ(TextureSize(a).y, 4);
}

TEST(SpriteCache, MissingBrokenOrOutsideFilesWarnOnceAndGiveNothing) {
    SoftwareTarget target(64, 64);
    ASSERT_TRUE(target.Ok());
    SpriteCache cache(kSprites);
    Log::SetConsoleEnabled(false);
    LogCapture log;
    const char* names[] = {"no-such-sprite.svg",        "broken.svg",    "not-a-picture.png",
                           "../sprites/red-square.svg", "/etc/hostname", ""};
    for (const char* name : names) {
        log.Clear();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cache.Get(target.renderer, name, 50, 50), nullptr) << name;
            int w = 0, h = 0;
            EXPECT_FALSE(cache.NaturalSize(name, w, h)) << name;
        }
        const auto warnings = log.Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << name;
        EXPECT_NE(warnings[0].find(std::string("\"") + name + "\""), std::string::npos)
            << warnings[0];
    }
    EXPECT_EQ(cache.TextureCount(), 0u);
    // A good sprite next to them still loads.
    EXPECT_NE(cache.Get(target.renderer, "red-square.svg", 10, 10), nullptr);
    Log::SetConsoleEnabled(true);
}

TEST(SpriteCache, LeastRecentlyUsedTextureGoesPastTheLimit) {
    SoftwareTarget target(64, 64);
    ASSERT_TRUE(target.Ok());
    SpriteCache cache(kSprites, 2);
    ASSERT_NE(cache.Get(target.renderer, "red-square.svg", 10, 10), nullptr);
    ASSERT_NE(cache.Get(target.renderer, "red-square.svg", 20, 20), nullptr);
    ASSERT_NE(cache.Get(target.renderer, "red-square.svg", 10, 10), nullptr);  // 20 is oldest
    const uint64_t before = cache.RasterisationCount();
    ASSERT_NE(cache.Get(target.renderer, "red-square.svg", 30, 30), nullptr);
    EXPECT_EQ(cache.TextureCount(), 2u);
    ASSERT_NE(cache.Get(target.renderer, "red-square.svg", 10, 10), nullptr);
    EXPECT_EQ(cache.RasterisationCount(), before + 1);  // 10 stayed
    ASSERT_NE(cache.Get(target.renderer, "red-square.svg", 20, 20), nullptr);
    EXPECT_EQ(cache.RasterisationCount(), before + 2);  // 20 had gone

    cache.ForgetRenderer(target.renderer);
    EXPECT_EQ(cache.TextureCount(), 0u);
}

}  // namespace
}  // namespace engine
