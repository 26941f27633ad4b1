#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/SdlLibraries.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/platform/sdl/SoftwareBlit.h"

namespace engine {
namespace {

constexpr int kWidth = 160, kHeight = 120;

// A software renderer over a frame surface, with a device that either blends into that
// surface itself or leaves every call to SDL.
struct Drawing {
    explicit Drawing(bool blendsItself)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888)) {
        if (!surface) return;
        sdl = SDL_CreateSoftwareRenderer(surface.get());
        if (!sdl) return;
        device = std::make_unique<SdlRenderDevice>(sdl, std::filesystem::path(PT_FIXTURES_DIR),
                                                   blendsItself ? surface.get() : nullptr);
    }
    ~Drawing() {
        device.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
    }
    // A background of every colour, the top byte too, so that any slip in the arithmetic shows.
    void Paint() {
        SDL_RenderFlush(sdl);
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                    static_cast<ptrdiff_t>(y) * surface->pitch);
            for (int x = 0; x < kWidth; ++x)
                row[x] = static_cast<uint32_t>(x * 2654435761u ^ y * 40503u) * 2246822519u;
        }
    }
    std::vector<uint32_t> Pixels() {
        SDL_RenderFlush(sdl);
        std::vector<uint32_t> out(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(
                out.data() + static_cast<size_t>(y) * kWidth,
                static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                kWidth * 4);
        return out;
    }

    SurfacePtr surface;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderDevice> device;
};

// A picture with clear, opaque and partly clear pixels of every colour.
std::vector<uint32_t> Picture(int w, int h, uint32_t seed) {
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    uint32_t v = seed;
    for (uint32_t& p : argb) {
        v = v * 1664525u + 1013904223u;
        p = v;
        if ((v >> 8) % 4 == 0) p |= 0xff000000u;
        if ((v >> 8) % 4 == 1) p &= 0x00ffffffu;
    }
    return argb;
}

// The same, opaque inside a border of three pixels.
std::vector<uint32_t> OpaqueInside(int w, int h, uint32_t seed) {
    std::vector<uint32_t> argb = Picture(w, h, seed);
    for (int y = 3; y < h - 3; ++y)
        for (int x = 3; x < w - 3; ++x) argb[static_cast<size_t>(y) * w + x] |= 0xff000000u;
    return argb;
}

enum class Kind {
    Made,          // a made picture of every kind of pixel
    OpaqueInside,  // a made picture opaque but for its border
    Sprite,        // the fixture's dot, a picture in SDL_image's byte order
};

struct CopyCase {
    const char* name;
    Kind kind;
    std::optional<PixelRect> source;
    Rect target;
    Rgba8 tint;
    std::optional<PixelRect> clip;
};

class SoftwareBlitTest : public ::testing::TestWithParam<CopyCase> {
  protected:
    SdlLibraries libraries{false};
};

// The device's own blending draws the same frame, to the bit, as SDL's software renderer does
// with the same calls: copies pixel for pixel and stretched by a quarter or less, tinted or
// not, cut by the frame's edges and by clips, at fractions of a pixel.
TEST_P(SoftwareBlitTest, BlendsAsSdlDoes) {
    ASSERT_TRUE(libraries.Ok());
    const CopyCase& c = GetParam();
    Drawing own(true), sdl(false);
    ASSERT_TRUE(own.device && sdl.device);
    const auto texture = [&](Drawing& d) {
        if (c.kind == Kind::OpaqueInside)
            return d.device->MakeTexture(40, 30, OpaqueInside(40, 30, 11));
        if (c.kind == Kind::Sprite) {
            // Rasterised in the background the first time it is asked for.
            if (DeviceTexture t = d.device->Sprite("dot.svg", 32, 32)) return t;
            d.device->AwaitSprites();
            return d.device->Sprite("dot.svg", 32, 32);
        }
        return d.device->MakeTexture(40, 30, Picture(40, 30, 7));
    };
    const DeviceTexture mine = texture(own), theirs = texture(sdl);
    ASSERT_TRUE(mine && theirs);
    // Frame after frame: the first frame leaves the copy to SDL (a far stretch goes through a
    // scratch picture), the second reads the picture's pixels (and keeps the far stretch), the
    // third blends from what was kept. Every frame must come out as SDL draws it.
    for (int round = 0; round < 3; ++round) {
        const uint64_t blendedBefore = own.device->BlendedHere();
        own.Paint();
        sdl.Paint();
        for (Drawing* d : {&own, &sdl}) {
            d->device->SetClip(c.clip ? &*c.clip : nullptr);
            d->device->Copy(d == &own ? mine : theirs, c.source ? &*c.source : nullptr, c.target, 0,
                            {}, c.tint);
            d->device->SetClip(nullptr);
        }
        const std::vector<uint32_t> a = own.Pixels(), b = sdl.Pixels();
        size_t differing = 0, firstAt = 0;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && differing++ == 0) firstAt = i;
        EXPECT_EQ(differing, 0u) << c.name << ", round " << round << ": first at ("
                                 << firstAt % kWidth << ", " << firstAt / kWidth
                                 << "): " << std::hex << a[firstAt] << " against " << b[firstAt];
        if (round == 2) {
            EXPECT_EQ(own.device->BlendedHere(), blendedBefore + 1)
                << c.name << ": blended by the device itself by the third frame";
        }
        for (Drawing* d : {&own, &sdl}) d->device->EndFrame();
    }
}

constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kFaded{255, 255, 255, 230};
constexpr Rgba8 kTinted{200, 100, 250, 180};

INSTANTIATE_TEST_SUITE_P(
    Copies, SoftwareBlitTest,
    ::testing::Values(
        CopyCase{"made, pixel for pixel", Kind::Made, {}, {10, 12, 40, 30}, kWhite, {}},
        CopyCase{"made, at a fraction", Kind::Made, {}, {10.6f, 12.3f, 40, 30}, kWhite, {}},
        CopyCase{"made, faded", Kind::Made, {}, {10, 12, 40, 30}, kFaded, {}},
        CopyCase{"made, tinted", Kind::Made, {}, {10, 12, 40, 30}, kTinted, {}},
        CopyCase{"made, shrunk", Kind::Made, {}, {20, 20, 33.7f, 25.2f}, kWhite, {}},
        CopyCase{"made, grown, tinted", Kind::Made, {}, {20, 20, 49.9f, 37.5f}, kTinted, {}},
        CopyCase{
            "made, part of it", Kind::Made, PixelRect{5, 4, 20, 16}, {30, 30, 20, 16}, kFaded, {}},
        CopyCase{"made, part of it stretched",
                 Kind::Made,
                 PixelRect{5, 4, 20, 16},
                 {30, 30, 23, 14},
                 kWhite,
                 {}},
        CopyCase{"made, over the edges", Kind::Made, {}, {-12.5f, -9.2f, 40, 30}, kWhite, {}},
        CopyCase{"made, stretched over the far edges",
                 Kind::Made,
                 {},
                 {140.4f, 100.7f, 44, 33},
                 kTinted,
                 {}},
        CopyCase{
            "made, clipped", Kind::Made, {}, {10, 12, 40, 30}, kWhite, PixelRect{20, 15, 13, 9}},
        CopyCase{"made, stretched and clipped",
                 Kind::Made,
                 {},
                 {10, 12, 46, 35},
                 kFaded,
                 PixelRect{25, 20, 17, 30}},
        CopyCase{
            "opaque inside, pixel for pixel", Kind::OpaqueInside, {}, {10, 12, 40, 30}, kWhite, {}},
        CopyCase{"opaque inside, shrunk and clipped",
                 Kind::OpaqueInside,
                 {},
                 {10.5f, 12, 33, 27},
                 kWhite,
                 PixelRect{12, 0, 20, 100}},
        CopyCase{"opaque inside, grown over an edge",
                 Kind::OpaqueInside,
                 {},
                 {-7, 12, 48, 36},
                 kWhite,
                 {}},
        CopyCase{"opaque inside, part of it",
                 Kind::OpaqueInside,
                 PixelRect{2, 2, 30, 20},
                 {50, 60, 30, 20},
                 kWhite,
                 {}},
        CopyCase{"opaque inside, tinted", Kind::OpaqueInside, {}, {10, 12, 40, 30}, kTinted, {}},
        CopyCase{"sprite, pixel for pixel", Kind::Sprite, {}, {50, 40, 32, 32}, kWhite, {}},
        CopyCase{"sprite, faded", Kind::Sprite, {}, {50, 40, 32, 32}, kFaded, {}},
        CopyCase{"sprite, tinted", Kind::Sprite, {}, {50, 40, 32, 32}, kTinted, {}},
        CopyCase{"sprite, shrunk", Kind::Sprite, {}, {50.5f, 40.5f, 27.3f, 26}, kWhite, {}},
        CopyCase{"sprite, grown, tinted", Kind::Sprite, {}, {50, 40, 38.9f, 39.9f}, kTinted, {}},
        // Stretched further than a quarter: smoothly, once, then from the picture kept.
        CopyCase{"made, stretched far", Kind::Made, {}, {10, 12, 90, 20}, kWhite, {}},
        CopyCase{"made, part of it stretched far, tinted and clipped",
                 Kind::Made,
                 PixelRect{5, 4, 12, 10},
                 {20, 30, 100, 60},
                 kTinted,
                 PixelRect{30, 35, 70, 41}},
        CopyCase{"sprite, stretched far and faded", Kind::Sprite, {}, {5, 6, 140, 50}, kFaded, {}},
        CopyCase{"sprite, stretched and clipped",
                 Kind::Sprite,
                 {},
                 {50, 40, 36, 36},
                 kFaded,
                 PixelRect{60, 50, 10, 40}}));

// The opaque part found of a picture: all of an opaque one, the inside of one with a partly
// clear edge, nothing of a clear one, and never a pixel that is not opaque.
TEST(OpaquePartTest, FindsARectangleOfOpaquePixelsOnly) {
    struct Case {
        const char* name;
        int width, height;
        std::vector<PixelRect> clearParts;  // pixels made partly clear
        PicturePart expected;
        bool anywhere = false;  // only its size is known: there is more than one such part
    };
    const std::vector<Case> cases = {
        {"opaque", 8, 6, {}, {0, 0, 8, 6}},
        {"its last column partly clear", 8, 6, {{7, 0, 1, 6}}, {0, 0, 7, 6}},
        {"a clear frame around it",
         10,
         10,
         {{0, 0, 10, 1}, {0, 9, 10, 1}, {0, 0, 1, 10}, {9, 0, 1, 10}},
         {1, 1, 8, 8}},
        {"a hole in its middle", 9, 3, {{4, 1, 1, 1}}, {0, 0, 9, 1}, true},
        {"clear", 4, 4, {{0, 0, 4, 4}}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> pixels(static_cast<size_t>(c.width) * c.height, 0xff336699u);
        for (const PixelRect& r : c.clearParts)
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x)
                    pixels[static_cast<size_t>(y) * c.width + x] = 0xfa336699u;
        const PicturePart found = OpaquePart({pixels.data(), c.width, c.height, c.width});
        EXPECT_EQ(found.w * found.h, c.expected.w * c.expected.h) << c.name;
        if (c.expected.w > 0 && !c.anywhere) {
            EXPECT_EQ(found.x, c.expected.x) << c.name;
            EXPECT_EQ(found.y, c.expected.y) << c.name;
            EXPECT_EQ(found.w, c.expected.w) << c.name;
            EXPECT_EQ(found.h, c.expected.h) << c.name;
        }
        for (int y = found.y; y < found.y + found.h; ++y)
            for (int x = found.x; x < found.x + found.w; ++x)
                EXPECT_EQ(pixels[static_cast<size_t>(y) * c.width + x] >> 24, 255u)
                    << c.name << " at " << x << ", " << y;
    }
}

}  // namespace
}  // namespace engine
