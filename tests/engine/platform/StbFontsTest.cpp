#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/web/StbFonts.h"

// The browser's labels are drawn by StbFonts; it builds here too so that its text path can be
// checked without a browser.
namespace {

using namespace engine;

std::vector<TextSpan> Plain(const std::string& text) {
    return {TextSpan{text, Color{1, 1, 1, 1}, true}};
}

// The columns a label's picture has ink in: the rightmost one, or -1 for none.
int LastInkedColumn(const LabelPixels& p) {
    int last = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if ((p.argb[static_cast<size_t>(y) * p.width + x] >> 24) > 0 && x > last) last = x;
    return last;
}

}  // namespace

// A long player name in a narrow label shrinks, then ends with an ellipsis, inside its box:
// the browser draws it as the desktop does.
TEST(StbFonts, ALongLabelIsDrawnInsideItsBox) {
    StbFonts fonts(std::string(PT_CONTENT_DIR) + "/fonts");
    const std::string name = "Kerem Aydemiroğlu-Karaosmanoğlu";
    struct Case {
        const char* what;
        int fitWidth, minFontSize;
    } const cases[] = {
        {"shrinks to fit", 600, 20},
        {"shrinks to its smallest size, then is cut", 200, 30},
    };
    TextStyle free;
    free.fontSize = 48;
    const LabelPixels unfitted = fonts.Rasterise(Plain(name), free);
    ASSERT_GT(unfitted.width, 600) << "the name must be too long for the boxes below";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextStyle style = free;
        style.fitWidth = c.fitWidth;
        style.minFontSize = c.minFontSize;
        const LabelPixels fitted = fonts.Rasterise(Plain(name), style);
        ASSERT_GT(fitted.width, 0);
        EXPECT_LE(fitted.width, c.fitWidth);
        EXPECT_LE(LastInkedColumn(fitted), c.fitWidth - 1);
        EXPECT_LT(fitted.height, unfitted.height) << "drawn smaller than asked";
    }
    // A label that fits is drawn as asked.
    TextStyle roomy = free;
    roomy.fitWidth = unfitted.width + 10;
    const LabelPixels same = fonts.Rasterise(Plain(name), roomy);
    EXPECT_EQ(same.width, unfitted.width);
    EXPECT_EQ(same.argb, unfitted.argb);
}
