/*
 * Checks that a surface saved as PNG loads back with its size, colours and alpha, and that files
 * which cannot be read or written give a null or false result with a log line. The failure test
 * counts the captured lines, so the level and the number of messages are checked as well.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "SdlTestSupport.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using test::NearColor;
using test::TempDir;

TEST(ImageCodec, PngRoundTripKeepsSizeAndPixels) {
    SdlLibraries sdl(false);
    ASSERT_TRUE(sdl.Ok()) << sdl.Error();
    TempDir dir("pt-codec");
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(s);
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    // Covers x 25 to 29 and y 15 to 19, so the pixel at 27,17 read below lies inside it and the
    // one at 0,0 outside.
    SDL_Rect corner{25, 15, 5, 5};
    SDL_FillRect(s.get(), &corner, SDL_MapRGBA(s->format, 250, 0, 128, 100));

    // The folder is made on the way.
    const auto file = dir.path / "shots" / "a.png";
    ASSERT_TRUE(ImageCodec::SavePng(s.get(), file));
    SurfacePtr back = ImageCodec::Load(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 30);
    EXPECT_EQ(back->h, 20);
    // PNG is lossless, hence the tolerance of 0.
    EXPECT_TRUE(NearColor(ImageCodec::PixelAt(back.get(), 0, 0), {10, 200, 30, 255}, 0));
    EXPECT_TRUE(NearColor(ImageCodec::PixelAt(back.get(), 27, 17), {250, 0, 128, 100}, 0));
    // Outside the picture there is nothing.
    EXPECT_TRUE(NearColor(ImageCodec::PixelAt(back.get(), 30, 0), {0, 0, 0, 0}, 0));
    EXPECT_TRUE(NearColor(ImageCodec::PixelAt(back.get(), -1, 5), {0, 0, 0, 0}, 0));
}

TEST(ImageCodec, BadFilesGiveNullOrFalseWithALogLine) {
    SdlLibraries sdl(false);
    ASSERT_TRUE(sdl.Ok()) << sdl.Error();
    TempDir dir("pt-codec");
    // The messages are expected here, so they are kept off the console while the capture counts
    // them.
    Log::SetConsoleEnabled(false);
    LogCapture log;

    EXPECT_FALSE(ImageCodec::Load(dir.path / "none.png"));
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);

    std::ofstream(dir.path / "junk.png") << "not a png";
    EXPECT_FALSE(ImageCodec::Load(dir.path / "junk.png"));
    // The count is cumulative: one warning from the missing file and one from the junk file.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);

    EXPECT_FALSE(ImageCodec::SavePng(nullptr, dir.path / "x.png"));
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    // A plain file stands where the folder should be.
    std::ofstream(dir.path / "file") << "x";
    EXPECT_FALSE(ImageCodec::SavePng(s.get(), dir.path / "file" / "x.png"));
    // One error for the null surface and one for the blocked folder.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
