/*
 * Saves pictures to disk, reads them back and turns one into a sprite, checking both the result
 * and the log. Failures are reported through the log and an empty result rather than by
 * exceptions, so each bad input is tried under its own log capture. Tests that touch files work in
 * a temporary folder that goes away with the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "game/common/ImageUtilities.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using game::ImageUtilities;

namespace {

// A folder of its own for each test, removed afterwards.
struct TempFolder {
    fs::path path;
    TempFolder() {
        // The random number in the name keeps test processes that run at the same time out of each
        // other's folder.
        std::random_device rd;
        path = fs::temp_directory_path() / ("pt-images-" + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~TempFolder() {
        // The overload with an error code does not throw when a file cannot be removed, which
        // matters because an exception leaving a destructor ends the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// 3 x 2 pixels: red, green, blue / white, half-transparent grey, transparent black.
engine::Picture TestPicture() {
    // Each pixel is 0xAARRGGBB, row by row from the top. The translucent and the fully transparent
    // pixel are there to catch a lost alpha channel, and three different colours in a row show
    // swapped channels.
    return engine::Picture{
        3, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0x80808080, 0x00000000}};
}

}  // namespace

TEST(ImageUtilities, ASavedPictureReadsBackPixelForPixelAsArgb) {
    TempFolder dir;
    const fs::path file = dir.path / "logo.png";
    const engine::Picture picture = TestPicture();
    LogCapture log;
    ImageUtilities::SaveTextureToPath(&picture, file);
    EXPECT_TRUE(log.Contains(LogLevel::Information, "Image saved successfully!"));
    ASSERT_TRUE(fs::is_regular_file(file));
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG file begins with the byte 0x89 followed by the letters PNG, so the comparison skips
    // the first byte.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG") << "written as PNG";

    const std::optional<engine::Picture> back = ImageUtilities::GetTextureAtPath(file);
    // An assertion, because the checks below dereference the result.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(back->At(x, y), picture.At(x, y)) << x << "," << y;
}

TEST(ImageUtilities, SavingOverAnOldFileReplacesIt) {
    TempFolder dir;
    const fs::path file = dir.path / "logo.png";
    {
        std::ofstream old(file, std::ios::binary);
        // Much longer than a PNG of six pixels, so the save has to shorten the file as well as
        // overwrite it. The inner scope closes the stream before the save begins.
        old << std::string(10000, 'x');
    }
    const engine::Picture picture = TestPicture();
    ImageUtilities::SaveTextureToPath(&picture, file);
    const std::optional<engine::Picture> back = ImageUtilities::GetTextureAtPath(file);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, picture);
}

TEST(ImageUtilities, MissingOrUnreadableFilesGiveNoTextureAndAWarning) {
    TempFolder dir;
    const fs::path notAPicture = dir.path / "notes.png";
    {
        std::ofstream out(notAPicture);
        out << "these are not pixels";
    }
    const fs::path empty = dir.path / "empty.png";
    { std::ofstream out(empty); }
    // The last entry is the folder itself: a path that exists but is not a file must be turned
    // down like the others.
    for (const fs::path& file : {dir.path / "missing.png", notAPicture, empty, dir.path}) {
        SCOPED_TRACE(file.string());
        // The warning is expected, so it is kept off the console while the capture still receives
        // it.
        engine::Log::SetConsoleEnabled(false);
        LogCapture log;
        EXPECT_FALSE(ImageUtilities::GetTextureAtPath(file).has_value());
        engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    }
}

TEST(ImageUtilities, AFailedSaveLogsWhy) {
    TempFolder dir;
    const engine::Picture picture = TestPicture();
    // A picture whose pixels do not fill its size cannot be encoded.
    const engine::Picture torn{3, 2, {0xFFFF0000}};
    struct Case {
        const engine::Picture* texture;
        fs::path file;
    };
    // In turn: the parent folder is missing and is not created, the target is a folder, there is
    // no picture, and the pixels are incomplete.
    const Case cases[] = {{&picture, dir.path / "no-such-folder" / "logo.png"},
                          {&picture, dir.path},
                          {nullptr, dir.path / "logo.png"},
                          {&torn, dir.path / "logo.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        engine::Log::SetConsoleEnabled(false);
        LogCapture log;
        ImageUtilities::SaveTextureToPath(c.texture, c.file);
        engine::Log::SetConsoleEnabled(true);
        const auto errors = log.Texts(LogLevel::Error);
        // An assertion, since the text of the first error is read next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("Error saving image: ", 0), 0u) << errors[0];
        EXPECT_GT(errors[0].size(), std::string("Error saving image: ").size()) << "and why";
        EXPECT_FALSE(log.Contains(LogLevel::Information, "Image saved successfully!"));
    }
    // The last two cases name this file, so a save that fails on its picture must not leave an
    // empty or partial file behind.
    EXPECT_FALSE(fs::exists(dir.path / "logo.png"));
}

TEST(ImageUtilities, SpriteCoversTheWholeTextureAroundItsCentre) {
    const engine::Picture picture{64, 32, std::vector<uint32_t>(64 * 32, 0xFF123456)};
    const auto sprite = ImageUtilities::SpriteFromTexture(&picture);
    ASSERT_TRUE(sprite.has_value());
    // The sprite points to the picture and does not copy it, so the picture has to outlive the
    // sprite.
    EXPECT_EQ(sprite->texture, &picture);
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 64, 32}));
    // The pivot is a fraction of the size: 0.5 of 64 x 32 is the point 32, 16.
    EXPECT_EQ(sprite->pivot, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->pixelsPerUnit, 100);
    EXPECT_FALSE(ImageUtilities::SpriteFromTexture(nullptr).has_value());
}
