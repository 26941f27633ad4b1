#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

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
        std::random_device rd;
        path = fs::temp_directory_path() / ("pt-images-" + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// 3 x 2 pixels: red, green, blue / white, half-transparent grey, transparent black.
engine::SurfacePtr TestPicture() {
    engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32));
    const SDL_Color colours[] = {{255, 0, 0, 255},     {0, 255, 0, 255},     {0, 0, 255, 255},
                                 {255, 255, 255, 255}, {128, 128, 128, 128}, {0, 0, 0, 0}};
    for (int i = 0; i < 6; ++i) {
        const SDL_Color c = colours[i];
        auto* row = static_cast<uint8_t*>(s->pixels) + (i / 3) * s->pitch;
        const uint32_t value = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        std::memcpy(row + (i % 3) * 4, &value, 4);
    }
    return s;
}

bool SameColour(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

TEST(ImageUtilities, ASavedPictureReadsBackPixelForPixelAsArgb) {
    TempFolder dir;
    const fs::path file = dir.path / "logo.png";
    engine::SurfacePtr picture = TestPicture();
    LogCapture log;
    ImageUtilities::SaveTextureToPath(picture.get(), file);
    EXPECT_TRUE(log.Contains(LogLevel::Information, "Image saved successfully!"));
    ASSERT_TRUE(fs::is_regular_file(file));
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG") << "written as PNG";

    engine::SurfacePtr back = ImageUtilities::GetTextureAtPath(file);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 3);
    EXPECT_EQ(back->h, 2);
    EXPECT_EQ(back->format->format, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_TRUE(SameColour(engine::ImageCodec::PixelAt(back.get(), x, y),
                                   engine::ImageCodec::PixelAt(picture.get(), x, y)))
                << x << "," << y;
}

TEST(ImageUtilities, SavingOverAnOldFileReplacesIt) {
    TempFolder dir;
    const fs::path file = dir.path / "logo.png";
    {
        std::ofstream old(file, std::ios::binary);
        old << std::string(10000, 'x');
    }
    engine::SurfacePtr picture = TestPicture();
    ImageUtilities::SaveTextureToPath(picture.get(), file);
    engine::SurfacePtr back = ImageUtilities::GetTextureAtPath(file);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 3);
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
    for (const fs::path& file : {dir.path / "missing.png", notAPicture, empty, dir.path}) {
        SCOPED_TRACE(file.string());
        engine::Log::SetConsoleEnabled(false);
        LogCapture log;
        EXPECT_EQ(ImageUtilities::GetTextureAtPath(file), nullptr);
        engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    }
}

TEST(ImageUtilities, AFailedSaveLogsWhy) {
    TempFolder dir;
    engine::SurfacePtr picture = TestPicture();
    struct Case {
        SDL_Surface* texture;
        fs::path file;
    };
    const Case cases[] = {{picture.get(), dir.path / "no-such-folder" / "logo.png"},
                          {picture.get(), dir.path},
                          {nullptr, dir.path / "logo.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        engine::Log::SetConsoleEnabled(false);
        LogCapture log;
        ImageUtilities::SaveTextureToPath(c.texture, c.file);
        engine::Log::SetConsoleEnabled(true);
        const auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("Error saving image: ", 0), 0u) << errors[0];
        EXPECT_GT(errors[0].size(), std::string("Error saving image: ").size()) << "and why";
        EXPECT_FALSE(log.Contains(LogLevel::Information, "Image saved successfully!"));
    }
    EXPECT_FALSE(fs::exists(dir.path / "logo.png"));
}

TEST(ImageUtilities, SpriteCoversTheWholeTextureAroundItsCentre) {
    engine::SurfacePtr picture(
        SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888));
    const auto sprite = ImageUtilities::SpriteFromTexture(picture.get());
    ASSERT_TRUE(sprite.has_value());
    EXPECT_EQ(sprite->texture, picture.get());
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 64, 32}));
    EXPECT_EQ(sprite->pivot, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->pixelsPerUnit, 100);
    EXPECT_FALSE(ImageUtilities::SpriteFromTexture(nullptr).has_value());
}
