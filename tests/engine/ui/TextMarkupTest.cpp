/*
 * Checks how text with bold and colour tags is split into runs of one style each, and how the same
 * tags are stripped to leave readable text. Both treat a tag they do not understand as ordinary
 * text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/TextMarkup.h"

using namespace engine;

namespace {
// Uses EXPECT because gtest's ASSERT macros return without a value and so cannot be used in a
// function that returns one.
Color Hex(const char* h) {
    Color c;
    EXPECT_TRUE(Color::FromHex(h, c)) << h;
    return c;
}

struct MarkupCase {
    const char* text;
    std::vector<TextRun> runs;
};
}  // namespace

TEST(TextMarkup, RunsOfColourAndWeight) {
    const Color base = Hex("#101010");
    const Color red = Hex("#ff0000");
    const Color green = Hex("#00ff00");
    // Closing a colour goes back to the one around it, so the second "r" is red again and "x" has
    // the base colour. Tag names ignore case, and a tag left open lasts to the end. Refused tags
    // do not split a run: "</b>x</color>" stays in one piece.
    const MarkupCase cases[] = {
        {"plain", {{"plain", base, false}}},
        {"", {}},
        {"a<b>b</b>c", {{"a", base, false}, {"b", base, true}, {"c", base, false}}},
        {"<color=#ff0000>r<color=#00ff00>g</color>r</color>x",
         {{"r", red, false}, {"g", green, false}, {"r", red, false}, {"x", base, false}}},
        {"<color=#ff000080>half</color>", {{"half", Hex("#ff000080"), false}}},
        {"<color=#ff0000><b>[Test]</b> x3</color>", {{"[Test]", red, true}, {" x3", red, false}}},
        {"<B>loud</B><COLOR=#00FF00>up</COLOR>", {{"loud", base, true}, {"up", green, false}}},
        {"<b>never closed", {{"never closed", base, true}}},
        // Whatever is not understood is shown as written.
        {"<i>x</i>", {{"<i>x</i>", base, false}}},
        {"<color=red>x</color>", {{"<color=red>x</color>", base, false}}},
        {"<color=#12345>x", {{"<color=#12345>x", base, false}}},
        {"</b>x</color>", {{"</b>x</color>", base, false}}},
        {"a < b > c", {{"a < b > c", base, false}}},
        {"1 <<b>2</b>", {{"1 <", base, false}, {"2", base, true}}},
        {"<b", {{"<b", base, false}}},
    };
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseMarkup(c.text, base, false), c.runs);
    }
}

TEST(TextMarkup, BoldTextStaysBoldOutsideTags) {
    const Color base = Hex("#101010");
    // The last argument is the weight outside tags, so a colour tag changes the colour and keeps
    // the bold.
    EXPECT_EQ(ParseMarkup("a<color=#ff0000>b</color>", base, true),
              (std::vector<TextRun>{{"a", base, true}, {"b", Hex("#ff0000"), true}}));
}

TEST(TextMarkup, StripLeavesTheTextAsItReads) {
    EXPECT_EQ(StripMarkup("<color=#ff7500><b>[Test]</b> x3 of Bomb has been claimed.</color>"),
              "[Test] x3 of Bomb has been claimed.");
    // "zz0000" is not hex, so that opening tag is kept, and so is its closing tag, which then has
    // nothing to close.
    EXPECT_EQ(StripMarkup("<i>kept</i> & <color=#zz0000>kept</color>"),
              "<i>kept</i> & <color=#zz0000>kept</color>");
}
