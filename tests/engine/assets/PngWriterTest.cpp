/*
 * Saves random pictures in several pixel layouts, loads them again and compares them pixel by
 * pixel, then checks that unusable input gives no bytes and an error text. The round trip goes
 * through ImageCodec, so the writer is tested together with the loader, while the error cases call
 * PngWriter directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/PngWriter.h"

namespace engine {
namespace {

using test::TempDir;

// A surface of random colours (and alpha), so that every pixel, every band edge and every
// channel is checked.
SurfacePtr Noise(int width, int height, Uint32 format, uint64_t seed) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
    if (!s) return s;
    // SDL counts 24 bits for RGB888 although it stores four bytes a pixel, so that format takes
    // this branch along with RGB24.
    if (SDL_BITSPERPIXEL(format) == 24) {
        s.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, format));
        if (!s) return s;
    }
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937_64 random(seed);
    auto* bytes = static_cast<unsigned char*>(s->pixels);
    // Fills whole rows up to the pitch, padding included, so stray padding bytes that reach the
    // file would show up as wrong pixels.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < s->pitch; ++x)
            bytes[y * s->pitch + x] = static_cast<unsigned char>(random());
    return s;
}

TEST(PngWriter, EveryPixelReadsBackExactlyInEachLayout) {
    SdlLibraries sdl(false);
    ASSERT_TRUE(sdl.Ok()) << sdl.Error();
    TempDir dir("pt-png");
    struct Case {
        Uint32 format;
        int width, height;
    };
    // Heights of several bands (64 rows or more each), and a picture of one pixel.
    const Case cases[] = {
        {SDL_PIXELFORMAT_RGB888, 301, 517}, {SDL_PIXELFORMAT_ARGB8888, 300, 700},
        {SDL_PIXELFORMAT_RGB24, 97, 260},   {SDL_PIXELFORMAT_RGBA32, 64, 129},
        {SDL_PIXELFORMAT_RGB565, 33, 200},  {SDL_PIXELFORMAT_ARGB8888, 1, 1},
    };
    uint64_t seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SDL_GetPixelFormatName(c.format)) + " " + std::to_string(c.width) +
                     "x" + std::to_string(c.height));
        SurfacePtr s = Noise(c.width, c.height, c.format, seed++);
        ASSERT_TRUE(s);
        // The seed has already moved on, so the names run from shot2.png to shot7.png and no case
        // overwrites another's file.
        const auto file = dir.path / ("shot" + std::to_string(seed) + ".png");
        ASSERT_TRUE(ImageCodec::SavePng(s.get(), file));
        SurfacePtr back = ImageCodec::Load(file);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->w, c.width);
        ASSERT_EQ(back->h, c.height);
        const bool alpha = SDL_ISPIXELFORMAT_ALPHA(c.format);
        // Stops after five wrong pixels; a broken 300 x 700 picture would otherwise report up to
        // 210000 failures.
        int wrong = 0;
        for (int y = 0; y < c.height && wrong < 5; ++y) {
            for (int x = 0; x < c.width && wrong < 5; ++x) {
                SDL_Color want = ImageCodec::PixelAt(s.get(), x, y);
                // A layout without alpha has to read back as fully opaque.
                if (!alpha) want.a = 255;
                const SDL_Color got = ImageCodec::PixelAt(back.get(), x, y);
                if (std::memcmp(&want, &got, sizeof want) != 0) {
                    ++wrong;
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << int(got.r) << " "
                                  << int(got.g) << " " << int(got.b) << " " << int(got.a)
                                  << " instead of " << int(want.r) << " " << int(want.g) << " "
                                  << int(want.b) << " " << int(want.a);
                }
            }
        }
    }
}

TEST(PngWriter, NothingToEncodeIsAnError) {
    std::string error;
    EXPECT_TRUE(PngWriter::Encode(PngPixels{}, error).empty());
    EXPECT_FALSE(error.empty());
    const unsigned char pixel[3] = {1, 2, 3};
    // Cleared so that the next check cannot pass on the message left by the first call.
    error.clear();
    // A row shorter than its pixels.
    EXPECT_TRUE(PngWriter::Encode({pixel, 2, 1, 3, PixelLayout::Rgb24}, error).empty());
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
