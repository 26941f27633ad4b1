/*
 * Checks how FitText makes text fit a label: it first lowers the font size towards the style's
 * minimum and cuts with an ellipsis only when that is not enough. Most tests run FitText and then
 * measure its spans with LayoutText, using real fonts from the content folder. The style is shared
 * between the two calls, because FitText writes the size it chose back into it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/FontCache.h"
#include "engine/assets/SdlLibraries.h"
#include "engine/assets/TextRasteriser.h"

namespace engine {
namespace {

const std::filesystem::path kFonts = std::filesystem::path(PT_CONTENT_DIR) / "fonts";

std::string Joined(const std::vector<TextSpan>& spans) {
    std::string s;
    for (const TextSpan& span : spans) s += span.text;
    return s;
}

bool EndsWithEllipsis(const std::string& s) {
    // The ellipsis is one character but three bytes in UTF-8, hence the 3.
    return s.size() >= 3 && s.compare(s.size() - 3, 3, "\u2026") == 0;
}

class TextFit : public ::testing::Test {
  protected:
    // The font library must be up before the fonts are measured.
    SdlLibraries libraries{false};
    // Must stay declared after libraries: members are built in declaration order and destroyed in
    // reverse, so the font library also outlives the fonts.
    FontCache fonts{kFonts};
    // A zero leaves that limit out: no width, no height, or no smaller size to shrink to.
    TextStyle Style(int size, int width, int height = 0, int minSize = 0) {
        TextStyle style;
        style.fontSize = size;
        style.fitWidth = width;
        style.fitHeight = height;
        style.minFontSize = minSize;
        return style;
    }
    std::vector<TextSpan> Plain(const std::string& text) { return {{text, {1, 1, 1, 1}, true}}; }
};

TEST_F(TextFit, ALongNameInANarrowLabelEndsWithinItsRectangle) {
    struct Case {
        const char* text;
        int width;
        int minSize;
        bool cut;
    };
    const Case cases[] = {
        {"Kerem Aydemir", 600, 24, false},                   // fits as it is
        {"Kerem Aydemir", 220, 24, false},                   // shrinks to fit
        {"Maximiliano Öztürkmen-Lindqvist", 190, 16, true},  // cut at the smallest size
        {"GELİŞTİR", 90, 0, true},                           // no smaller size authored: cut only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style = Style(40, c.width, 0, c.minSize);
        // Has to run before LayoutText, which would otherwise measure at the starting size of 40
        // instead of the fitted one.
        const std::vector<TextSpan> spans = FitText(Plain(c.text), style, fonts);
        const TextLayout layout = LayoutText(spans, style, fonts);
        EXPECT_LE(layout.width, c.width) << "inside the rectangle";
        EXPECT_LE(style.fontSize, 40);
        // With no minimum the floor is 40 itself; together with the check above, the last case
        // must keep exactly size 40.
        EXPECT_GE(style.fontSize, c.minSize > 0 ? c.minSize : 40) << "never below the minimum";
        EXPECT_EQ(EndsWithEllipsis(Joined(spans)), c.cut) << Joined(spans);
        if (c.cut) {
            EXPECT_EQ(style.fontSize, c.minSize > 0 ? c.minSize : 40) << "cut only at the least";
        } else {
            EXPECT_EQ(Joined(spans), c.text);
        }
    }
}

TEST_F(TextFit, ShrinksToTheLargestSizeThatFits) {
    TextStyle style = Style(40, 220, 0, 10);
    FitText(Plain("Kerem Aydemir"), style, fonts);
    // Without a real shrink the next step would try size 41, which says nothing about the search.
    ASSERT_LT(style.fontSize, 40);
    TextStyle larger = style;
    larger.fontSize += 1;
    EXPECT_GT(LayoutText(Plain("Kerem Aydemir"), larger, fonts).width, 220)
        << "one pixel larger would not fit";
}

// A wrapping label with room for two lines: a name without spaces shrinks until it stands on one
// line whole rather than breaking between its letters; names with spaces still wrap between
// words; a word too long even at the smallest size is broken as before.
TEST_F(TextFit, AWordTooLongForTheLineShrinksRatherThanBreaking) {
    struct Case {
        const char* text;
        int minSize;
        bool shrinks;
        bool broken;
    };
    // The third text has 32 letters, which leaves about 13 pixels each in a width of 420. That is
    // too little at size 36, so it shrinks to its minimum and is still broken.
    const Case cases[] = {
        {"FCPITCHSTARSUNITED", 20, true, false},
        {"FC PITCH STARS", 20, false, false},
        {"FCPITCHSTARSUNITEDFOREVERANDEVER", 36, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style = Style(40, 420, 100, c.minSize);
        style.wrapWidth = 420;
        const std::vector<TextSpan> spans = FitText(Plain(c.text), style, fonts);
        const TextLayout layout = LayoutText(spans, style, fonts);
        EXPECT_LE(layout.width, 420);
        EXPECT_LE(layout.height, 100);
        EXPECT_EQ(style.fontSize < 40, c.shrinks);
        EXPECT_EQ(layout.brokenWord, c.broken);
    }
}

TEST_F(TextFit, WrappedTextFitsTheHeightAndKeepsItsColoursWhenCut) {
    const std::string words = "Thanks for updating! Here are 500.00k gold for your club.";
    TextStyle style = Style(40, 300, 100, 30);
    style.wrapWidth = 300;
    const std::vector<TextSpan> spans = {{"Thanks for updating! ", {1, 0, 0, 1}, true},
                                         {words.substr(21), {0, 0, 1, 1}, false}};
    const std::vector<TextSpan> fitted = FitText(spans, style, fonts);
    const TextLayout layout = LayoutText(fitted, style, fonts);
    EXPECT_LE(layout.height, 100);
    EXPECT_LE(layout.width, 300);
    // The cut text must sit at the minimum of 30: shrinking is used up before any words are
    // dropped.
    EXPECT_EQ(style.fontSize, 30);
    EXPECT_TRUE(EndsWithEllipsis(Joined(fitted))) << Joined(fitted);
    ASSERT_FALSE(fitted.empty());
    EXPECT_EQ(fitted.front().color, (Color{1, 0, 0, 1})) << "each kept run keeps its look";
}

TEST_F(TextFit, ALabelWithoutABoxOrTooSmallForAnyLetterStaysDrawable) {
    // Width and height are both zero, so there is nothing to fit into and neither the text nor the
    // size may change.
    TextStyle free = Style(40, 0);
    EXPECT_EQ(Joined(FitText(Plain("Kerem Aydemir"), free, fonts)), "Kerem Aydemir");
    EXPECT_EQ(free.fontSize, 40);
    // Three pixels hold no letter even at size 20. The result must still be something to draw, not
    // an empty string; its width is not checked.
    TextStyle tiny = Style(40, 3, 0, 20);
    EXPECT_EQ(Joined(FitText(Plain("Kerem"), tiny, fonts)), "\u2026") << "the ellipsis alone";
}

}  // namespace
}  // namespace engine
