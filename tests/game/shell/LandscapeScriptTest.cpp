#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>

#include "game/ScriptedRun.h"

using gametest::GameOptions;
using gametest::ScriptOption;

namespace {

// A PNG's width and height, from its header.
std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in) return {0, 0};
    auto word = [&](int at) {
        return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 |
               uint32_t{header[at + 2]} << 8 | uint32_t{header[at + 3]};
    };
    return {word(16), word(20)};
}

}  // namespace

// Played by taps alone in a landscape window, turned to portrait and to a phone on its side, in
// both languages: every tap lands on what it names, and each screenshot is the frame the
// window's shape chose.
TEST(LandscapeScript, TapsReachEveryRegionAndTheFrameFollowsTheWindow) {
    for (const gametest::ShownLanguage& shown : gametest::kShownLanguages) {
        SCOPED_TRACE(shown.language);
        run_test::TempDir dir;
        const auto run = run_test::RunProgram(
            dir.path, GameOptions(dir, {.language = shown.language, .culture = shown.culture}) +
                          " --window 1920x1080" + ScriptOption("landscape-play.txt"));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(PngSize(dir / "landscape-shop.png"), (std::pair<uint32_t, uint32_t>{3414, 1920}));
        EXPECT_EQ(PngSize(dir / "portrait-shop.png"), (std::pair<uint32_t, uint32_t>{1080, 1920}));
        EXPECT_EQ(PngSize(dir / "phone-shop.png"), (std::pair<uint32_t, uint32_t>{4266, 1920}));
        // The README's pictures of the same comforts come from a run that must pass its checks.
        run_test::TempDir readme;
        const auto pictures = run_test::RunProgram(
            readme.path,
            GameOptions(readme, {.language = shown.language, .culture = shown.culture}) +
                " --window 1920x1080" + ScriptOption("readme-comforts.txt"));
        ASSERT_EQ(pictures.status, 0) << pictures.err;
        EXPECT_EQ(PngSize(readme / "landscape-desktop.png"),
                  (std::pair<uint32_t, uint32_t>{3414, 1920}));
        EXPECT_EQ(PngSize(readme / "name-plates.png"), (std::pair<uint32_t, uint32_t>{1080, 1920}));
    }
}
