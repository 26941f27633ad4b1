/*
 * Checks that SvgHeaderSize, which takes a picture's size from the SVG text alone, agrees with
 * what a full decode yields. The table test fixes which headers are accepted and which are
 * refused. The two later tests decode the same bytes through SDL_image and compare width and
 * height, first for small inline drawings and then for the .svg files found under the content and
 * fixture folders. A refused header is a valid outcome, since the caller can still decode the
 * picture.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SdlTestSupport.h"
#include "engine/assets/SvgHeader.h"

namespace engine {
namespace {

TEST(SvgHeader, ReadsPlainPixelSizesAndRefusesTheRest) {
    struct Case {
        const char* source;
        bool read;
        int width, height;
    };
    // Fractions round up: 32.2 gives 33 and a viewBox width of 24.5 gives 25, while 7.0 stays 7. A
    // missing side is taken from the viewBox as it stands, not scaled by the given side, so width
    // 40 with a 20 by 10 viewBox gives 40 by 10. A side given in a unit such as mm refuses the
    // header even when a viewBox is there.
    const Case cases[] = {
        {R"(<svg xmlns="x" width="200" height="100" viewBox="0 0 200 100"><rect/></svg>)", true,
         200, 100},
        {R"(<?xml version="1.0"?><!-- a badge --><svg height='64px' width = "32.2"></svg>)", true,
         33, 64},
        {"<svg\n  width=\"12\"\n  height=\"7.0\">", true, 12, 7},
        // stroke-width is not the width: the side comes from the viewBox.
        {R"(<svg stroke-width="3" height="10" viewBox="0 0 5 10"></svg>)", true, 5, 10},
        {R"(<svg stroke-width="3" height="10"></svg>)", false, 0, 0},
        {R"(<svg viewBox="-4,-4  24.5 16"><circle r="3"/></svg>)", true, 25, 16},
        {R"(<svg width="40" viewBox="0 0 20 10"></svg>)", true, 40, 10},
        {R"(<svg viewBox="0 0 20"></svg>)", false, 0, 0},
        {R"(<svg viewBox="0 0 20 0"></svg>)", false, 0, 0},
        {R"(<svg viewBox="0 0 20 10 5"></svg>)", false, 0, 0},
        {R"(<svg viewBox="0 0 20 ten"></svg>)", false, 0, 0},
        {R"(<svg width="10mm" viewBox="0 0 20 10"></svg>)", false, 0, 0},
        {R"(<svg width="10mm" height="10mm"></svg>)", false, 0, 0},
        {R"(<svg width="100%" height="100%"></svg>)", false, 0, 0},
        {R"(<svg width="0" height="10"></svg>)", false, 0, 0},
        {R"(<svg width="-4" height="10"></svg>)", false, 0, 0},
        {R"(<svg width="nan" height="10"></svg>)", false, 0, 0},
        {R"(<svg width="10" height="10)", false, 0, 0},
        {R"(<svgx width="10" height="10"></svgx>)", false, 0, 0},
        {"<html><body>no vector picture here</body></html>", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        // No accepted size is negative, so -1 still standing after a refusal shows that the width
        // was not written.
        int w = -1, h = -1;
        EXPECT_EQ(SvgHeaderSize(c.source, w, h), c.read) << c.source;
        if (c.read) {
            EXPECT_EQ(w, c.width) << c.source;
            EXPECT_EQ(h, c.height) << c.source;
        } else {
            EXPECT_EQ(w, -1) << "left untouched: " << c.source;
        }
    }
}

// Read from the header or from the viewBox, the size is the one a full decode gives.
TEST(SvgHeader, AgreesWithTheDecodedSizeWhereOnlyTheViewBoxTellsIt) {
    test::SoftwareTarget target(8, 8);
    ASSERT_TRUE(target.Ok());
    // By the same rounding up, the second drawing should come out as 25 by 17 and the last as 20
    // by 34.
    const char* sources[] = {
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 48 30"><rect width="48" height="30"/></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-4 -4 24.5 16.2"><rect width="9" height="9"/></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" viewBox="0 0 20 10"><rect width="20" height="10"/></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" height="33.5" viewBox="0 0 20 10"><rect width="20" height="10"/></svg>)",
    };
    for (const char* source : sources) {
        int w = 0, h = 0;
        ASSERT_TRUE(SvgHeaderSize(source, w, h)) << source;
        // SDL reads straight from this memory without copying it, so the text must outlive the
        // decode.
        SDL_RWops* rw = SDL_RWFromConstMem(source, static_cast<int>(std::strlen(source)));
        // The 1 makes SDL_image close the stream, on failure too, so rw must not be used or freed
        // afterwards.
        SurfacePtr decoded(IMG_Load_RW(rw, 1));
        ASSERT_TRUE(decoded) << source;
        EXPECT_EQ(w, decoded->w) << source;
        EXPECT_EQ(h, decoded->h) << source;
    }
}

// The header must give the very size a full decode gives, for every picture the game ships.
TEST(SvgHeader, AgreesWithTheDecodedSizeOfEveryShippedSvg) {
    test::SoftwareTarget target(8, 8);
    ASSERT_TRUE(target.Ok());
    int checked = 0;
    for (const auto& dir : {std::filesystem::path(PT_CONTENT_DIR) / "sprites",
                            std::filesystem::path(PT_FIXTURES_DIR) / "sprites"}) {
        // Both folders must exist, because this iterator throws when it cannot open its directory.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (entry.path().extension() != ".svg") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream data;
            data << in.rdbuf();
            const std::string source = std::move(data).str();
            int w = 0, h = 0;
            if (!SvgHeaderSize(source, w, h)) continue;  // decoded instead
            SDL_RWops* rw = SDL_RWFromConstMem(source.data(), static_cast<int>(source.size()));
            SurfacePtr decoded(IMG_Load_RW(rw, 1));
            ASSERT_TRUE(decoded) << entry.path();
            EXPECT_EQ(w, decoded->w) << entry.path();
            EXPECT_EQ(h, decoded->h) << entry.path();
            ++checked;
        }
    }
    // The shipped sprites carry a plain size, so the comparison above really ran.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace engine
