/*
 * Checks the font cache, the text layout and the label rasteriser against the real faces in the
 * content folder. Widths and heights are not written down as numbers: the tests get them from
 * SDL_ttf through Width, or from a second layout, so a change of font files does not by itself
 * break them. The path under test runs from text to spans, from spans through LayoutText to placed
 * lines, and from there to a surface or a texture kept per label. Tests that provoke missing fonts
 * switch the console off, which is global state, and must switch it on again at their end.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "engine/assets/FontCache.h"
#include "engine/assets/TextRasteriser.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using test::NearColor;
using test::SoftwareTarget;
using test::TempDir;

const std::filesystem::path kFonts = std::filesystem::path(PT_CONTENT_DIR) / "fonts";

// Joins the runs in their stored order, so a test can compare a line's text without caring how it
// was split by colour or weight.
std::string LineText(const TextLine& line) {
    std::string s;
    for (const PlacedRun& r : line.runs) s += r.text;
    return s;
}

// Asks SDL_ttf directly, past the cache's kept widths, which makes it an independent yardstick for
// TextWidth and LayoutText. The face goes to the library unchecked, so call it only where that
// weight and size can be opened.
int Width(FontCache& fonts, bool bold, int size, const std::string& text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(fonts.Get(bold, size), text.c_str(), &w, &h);
    return w;
}

class TextTest : public ::testing::Test {
  protected:
    // Members are built in this order and destroyed in reverse, so the target exists before the
    // cache and outlives it.
    SoftwareTarget target{400, 200};
    FontCache fonts{kFonts};
};

TEST_F(TextTest, FacesOpenForBothWeightsAndCoverTurkishLetters) {
    ASSERT_TRUE(target.Ok());
    for (bool bold : {false, true}) {
        TTF_Font* f = fonts.Get(bold, 40);
        ASSERT_NE(f, nullptr);
        // A repeated request gives the same pointer: a face is opened once for each weight and
        // size.
        EXPECT_EQ(fonts.Get(bold, 40), f);
        // ğĞıİşŞçÇöÖüÜ
        for (uint32_t cp : {0x11Fu, 0x11Eu, 0x131u, 0x130u, 0x15Fu, 0x15Eu, 0xE7u, 0xC7u, 0xF6u,
                            0xD6u, 0xFCu, 0xDCu})
            EXPECT_TRUE(TTF_GlyphIsProvided32(f, cp)) << std::hex << cp;
    }
    // All these faces stay open in the cache together, so different pointers prove that both
    // weight and size are part of the key.
    EXPECT_NE(fonts.Get(false, 40), fonts.Get(true, 40));
    EXPECT_NE(fonts.Get(false, 40), fonts.Get(false, 41));
}

TEST_F(TextTest, HasGlyphAnswersForBothFaces) {
    ASSERT_TRUE(target.Ok());
    for (char32_t c : {U'A', U' ', U'ğ', U'İ', U'ş', U'€'})
        EXPECT_TRUE(fonts.HasGlyph(c)) << static_cast<uint32_t>(c);
    // The face has a few smileys, but no football, no trophy and no CJK letters.
    EXPECT_TRUE(fonts.HasGlyph(U'\U0001F600'));
    for (char32_t c : {U'\u26BD', U'\U0001F3C6', U'\u6F22'})
        EXPECT_FALSE(fonts.HasGlyph(c)) << static_cast<uint32_t>(c);
    // LogCapture is not needed here; the console is only kept quiet while a cache looks into a
    // folder that does not exist.
    Log::SetConsoleEnabled(false);
    FontCache none(kFonts / "nowhere");
    EXPECT_FALSE(none.HasGlyph(U'A'));
    Log::SetConsoleEnabled(true);
}

TEST_F(TextTest, MissingFacesWarnOnceAndBoldFallsBackToRegular) {
    ASSERT_TRUE(target.Ok());
    Log::SetConsoleEnabled(false);
    // Records lines even with the console off, which is how the warnings below are counted.
    LogCapture log;
    TempDir onlyRegular("pt-fonts");
    // Copying just the regular file leaves the bold one as the only missing face.
    std::filesystem::copy_file(kFonts / FontCache::kRegularFile,
                               onlyRegular.path / FontCache::kRegularFile);
    FontCache partial(onlyRegular.path);
    // The fallback is the very face that a regular request of this size returns, not a second copy
    // of it.
    EXPECT_EQ(partial.Get(true, 30), partial.Get(false, 30));
    EXPECT_NE(partial.Get(true, 30), nullptr);
    // A new size falls back as well but must not warn again; the single warning below covers both
    // sizes.
    EXPECT_EQ(partial.Get(true, 31), partial.Get(false, 31));
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);

    // Forgets the bold warning, so the next count belongs to the empty cache alone.
    log.Clear();
    FontCache none(onlyRegular.path / "nowhere");
    EXPECT_EQ(none.Get(false, 30), nullptr);
    EXPECT_EQ(none.Get(false, 32), nullptr);
    EXPECT_EQ(none.Get(true, 30), nullptr);
    // Three requests failed, two regular and one bold, yet the second regular size adds no line.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);  // one per face
    // Without faces a label draws nothing, and nothing breaks.
    TextRasteriser texts(none);
    // The fixture's address serves as the label's key here; any address that stays the same from
    // call to call would do.
    EXPECT_EQ(texts.Get(target.renderer, this, "Gol", TextStyle{}).texture, nullptr);
    Log::SetConsoleEnabled(true);
}

// Kept widths are the face's own, whether measured first or met again, in either face and at
// any size, and stay so past the number kept (texts that change each frame) and after Clear.
// The faces open from the files read into memory once.
TEST_F(TextTest, KeptWidthsAreTheFacesWidths) {
    ASSERT_TRUE(target.Ok());
    const std::string texts[] = {"Gol", "GOL!", "Şampiyon İstanbul", "  ", "4,69k", "x"};
    // The second round asks for widths that the first has already measured. The same text under
    // two weights and three sizes would show a kept width handed out for the wrong face.
    for (int round = 0; round < 2; ++round)
        for (bool bold : {false, true})
            for (int size : {12, 40, 41})
                for (const std::string& text : texts) {
                    SCOPED_TRACE(text + " " + std::to_string(size) + (bold ? " bold" : ""));
                    EXPECT_EQ(fonts.TextWidth(bold, size, text), Width(fonts, bold, size, text));
                    // Holds for the text of two spaces too: blanks have a width.
                    EXPECT_GT(fonts.TextWidth(bold, size, text), 0);
                }
    EXPECT_EQ(fonts.TextWidth(false, 40, ""), 0);
    // Ten more different texts than the cache keeps: 0, 7919, 15838 and so on. This forces it past
    // its limit while each answer is still compared with SDL_ttf.
    for (size_t i = 0; i < FontCache::kKeptWidths + 10; ++i) {
        const std::string counter = std::to_string(i * 7919);
        ASSERT_EQ(fonts.TextWidth(false, 30, counter), Width(fonts, false, 30, counter)) << i;
    }
    // Met in the first rounds, before the flood of counters; the answer must be right whether it
    // was still kept or had to be measured anew.
    EXPECT_EQ(fonts.TextWidth(true, 41, "GOL!"), Width(fonts, true, 41, "GOL!"));
    // Cleared, the faces are read and opened again.
    fonts.Clear();
    EXPECT_EQ(fonts.TextWidth(true, 41, "GOL!"), Width(fonts, true, 41, "GOL!"));
    EXPECT_GT(fonts.TextWidth(true, 41, "GOL!"), 0);
    FontCache none(kFonts / "nowhere");
    Log::SetConsoleEnabled(false);
    // Without a face the width is 0, so callers need no check of their own.
    EXPECT_EQ(none.TextWidth(false, 30, "Gol"), 0);
    Log::SetConsoleEnabled(true);
}

TEST_F(TextTest, WordsWrapInsideTheWidthAndLineFeedsBreak) {
    ASSERT_TRUE(target.Ok());
    TextStyle style;
    style.fontSize = 30;
    style.bold = false;
    // Two pixels more than the first two words need, so they share a line and the third has to
    // move down.
    const int wrap = Width(fonts, false, 30, "one two") + 2;
    style.wrapWidth = wrap;
    const std::vector<TextSpan> spans{{"one two three four\nfive", style.color, false}};
    const TextLayout layout = LayoutText(spans, style, fonts);
    ASSERT_EQ(layout.lines.size(), 4u);
    // The blank at which a line wraps belongs to neither line.
    EXPECT_EQ(LineText(layout.lines[0]), "one two");
    EXPECT_EQ(LineText(layout.lines[1]), "three");  // "three four" is wider than "one two"
    EXPECT_EQ(LineText(layout.lines[2]), "four");
    EXPECT_EQ(LineText(layout.lines[3]), "five");
    for (const TextLine& l : layout.lines) EXPECT_LE(l.width, wrap);
    // The block is as high as its lines together, with no extra space above, between or below.
    EXPECT_EQ(layout.height, 4 * layout.lineHeight);
    EXPECT_GT(layout.lineHeight, 30);

    // Without a width only line feeds break; an empty line keeps its place.
    style.wrapWidth = 0;
    const TextLayout unwrapped =
        LayoutText({{"one two three four\n\nfive", style.color, false}}, style, fonts);
    // The two line feeds in a row make the empty middle line: three lines, not two.
    ASSERT_EQ(unwrapped.lines.size(), 3u);
    EXPECT_EQ(LineText(unwrapped.lines[0]), "one two three four");
    EXPECT_EQ(LineText(unwrapped.lines[1]), "");
    // The block is as wide as its widest line.
    EXPECT_EQ(unwrapped.width, Width(fonts, false, 30, "one two three four"));
}

TEST_F(TextTest, LongWordsBreakBetweenLettersNotInsideThem) {
    ASSERT_TRUE(target.Ok());
    TextStyle style;
    style.fontSize = 30;
    // Far too narrow for the word, which has no blank to wrap at. Each of its ten letters takes
    // two bytes in UTF-8, so byte positions and letter positions differ.
    style.wrapWidth = 60;
    const std::string word = "ĞüşİıÇöğŞÜ";
    const TextLayout layout = LayoutText({{word, style.color, true}}, style, fonts);
    ASSERT_GT(layout.lines.size(), 2u);
    std::string joined;
    for (const TextLine& l : layout.lines) {
        EXPECT_LE(l.width, 60);
        // An empty line would mean a break that placed no letter.
        EXPECT_FALSE(LineText(l).empty());
        joined += LineText(l);
    }
    // Put together again, the lines give the word back: nothing lost, doubled or added, such as a
    // hyphen.
    EXPECT_EQ(joined, word);
}

TEST_F(TextTest, WordsMadeOfSeveralSpansStayTogetherAndAlign) {
    ASSERT_TRUE(target.Ok());
    TextStyle style;
    style.fontSize = 30;
    const Color gold{1, 0.8f, 0, 1};
    // "Altın" fits after "x" but "Altın:" does not: the whole word moves down.
    const std::vector<TextSpan> spans{
        {"x ", style.color, false}, {"Altın", gold, true}, {":", style.color, false}};
    // Each part is measured in its own weight, because bold and regular widths differ; the one
    // spare pixel is too little for the colon.
    style.wrapWidth = Width(fonts, false, 30, "x ") + Width(fonts, true, 30, "Altın") + 1;
    style.align = LineAlign::Right;
    const TextLayout layout = LayoutText(spans, style, fonts);
    ASSERT_EQ(layout.lines.size(), 2u);
    // The blank after the x is dropped at the wrap.
    EXPECT_EQ(LineText(layout.lines[0]), "x");
    EXPECT_EQ(LineText(layout.lines[1]), "Altın:");
    ASSERT_EQ(layout.lines[1].runs.size(), 2u);
    EXPECT_EQ(layout.lines[1].runs[0].color, gold);
    EXPECT_TRUE(layout.lines[1].runs[0].bold);
    EXPECT_FALSE(layout.lines[1].runs[1].bold);
    // A run's x counts from the start of its line, not of the block; the line's offset holds the
    // alignment.
    EXPECT_EQ(layout.lines[1].runs[1].x, layout.lines[1].runs[0].width);
    // Right alignment: every line ends at the block's right edge.
    for (const TextLine& l : layout.lines) EXPECT_EQ(l.offset + l.width, layout.width);

    struct Case {
        LineAlign align;
        int expectedOffset;  // of the narrowest line, in halves of the spare room
    };
    // With wrapping off, the block takes the width of "wide line", and the short line has room to
    // move.
    style.wrapWidth = 0;
    const std::vector<TextSpan> two{{"a\nwide line", style.color, false}};
    for (const Case c :
         {Case{LineAlign::Left, 0}, Case{LineAlign::Center, 1}, Case{LineAlign::Right, 2}}) {
        style.align = c.align;
        const TextLayout l = LayoutText(two, style, fonts);
        ASSERT_EQ(l.lines.size(), 2u);
        const int room = l.width - l.lines[0].width;
        // With 40 pixels of room the offsets are 0, 20 and 40; an odd room of 41 rounds down to 20
        // in the centre.
        EXPECT_EQ(l.lines[0].offset, room * c.expectedOffset / 2);
        // The widest line fills the block, so no alignment moves it.
        EXPECT_EQ(l.lines[1].offset, 0);
    }
}

TEST_F(TextTest, LabelsAreRasterisedAgainOnlyWhenTextOrStyleChange) {
    ASSERT_TRUE(target.Ok());
    TextRasteriser texts(fonts);
    // Only the addresses matter, as keys that tell the two labels apart; the values are not read.
    int labelA = 0, labelB = 0;
    TextStyle style;
    style.fontSize = 32;
    TextImage first = texts.Get(target.renderer, &labelA, "Kulüp", style);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_GT(first.width, 0);
    // Spans turns the text into the same runs that Get lays out, so the picture's height can be
    // checked against a layout made here.
    EXPECT_EQ(first.height, LayoutText(texts.Spans("Kulüp", style), style, fonts).height);
    EXPECT_EQ(texts.RasterisationCount(), 1u);
    EXPECT_EQ(texts.Get(target.renderer, &labelA, "Kulüp", style).texture, first.texture);
    EXPECT_EQ(texts.RasterisationCount(), 1u);

    // Another label is its own entry.
    texts.Get(target.renderer, &labelB, "Kulüp", style);
    EXPECT_EQ(texts.RasterisationCount(), 2u);

    struct Change {
        const char* what;
        std::string text;
        TextStyle style;
    };
    // Each entry copies the style built up so far and differs from the one before in a single
    // property, so a failure names the property that was not compared.
    std::vector<Change> changes;
    changes.push_back({"text", "Kulüp 2", style});
    TextStyle s = style;
    s.fontSize = 40;
    changes.push_back({"size", "Kulüp 2", s});
    s.color = {1, 0, 0, 1};
    changes.push_back({"colour", "Kulüp 2", s});
    s.wrapWidth = 50;
    changes.push_back({"wrap width", "Kulüp 2", s});
    s.align = LineAlign::Left;
    changes.push_back({"alignment", "Kulüp 2", s});
    s.bold = false;
    changes.push_back({"weight", "Kulüp 2", s});
    // One picture for each of the two labels so far; the six changes take the count from 3 to 8.
    uint64_t expected = 2;
    for (const Change& c : changes) {
        texts.Get(target.renderer, &labelA, c.text, c.style);
        EXPECT_EQ(texts.RasterisationCount(), ++expected) << c.what;
        texts.Get(target.renderer, &labelA, c.text, c.style);
        EXPECT_EQ(texts.RasterisationCount(), expected) << c.what << " twice";
    }
    // Empty text draws nothing and rasterises nothing.
    EXPECT_EQ(texts.Get(target.renderer, &labelA, "", style).texture, nullptr);
    EXPECT_EQ(texts.RasterisationCount(), expected);
}

TEST_F(TextTest, LabelsNotDrawnForAWhileAreDropped) {
    ASSERT_TRUE(target.Ok());
    // The last argument is how long an entry may go undrawn, in frames; the empty one in between
    // leaves out the markup parser.
    TextRasteriser texts(fonts, {}, 2);
    int kept = 0, dropped = 0;
    texts.Get(target.renderer, &kept, "kept", TextStyle{});
    texts.Get(target.renderer, &dropped, "dropped", TextStyle{});
    // Three frames end while only the first label is asked for, one more than the limit of 2, so
    // the other entry is dropped.
    for (int frame = 0; frame < 3; ++frame) {
        texts.Get(target.renderer, &kept, "kept", TextStyle{});
        texts.EndFrame();
    }
    EXPECT_EQ(texts.EntryCount(), 1u);
    const uint64_t before = texts.RasterisationCount();
    texts.Get(target.renderer, &kept, "kept", TextStyle{});
    EXPECT_EQ(texts.RasterisationCount(), before);
    texts.Get(target.renderer, &dropped, "dropped", TextStyle{});
    // The dropped label has to be made again, while the kept one above cost nothing.
    EXPECT_EQ(texts.RasterisationCount(), before + 1);
}

TEST_F(TextTest, RunsKeepTheirColoursInThePicture) {
    ASSERT_TRUE(target.Ok());
    // A stand-in markup: '|' separates a red run from a blue one.
    TextRasteriser texts(fonts, [](std::string_view t, Color, bool bold) {
        // The text must hold a bar: without one, npos + 1 wraps round to 0 and both runs would
        // carry the whole text.
        const size_t bar = t.find('|');
        return std::vector<TextSpan>{{std::string(t.substr(0, bar)), {1, 0, 0, 1}, bold},
                                     {std::string(t.substr(bar + 1)), {0, 0, 1, 1}, bold}};
    });
    TextStyle style;
    style.fontSize = 60;
    // Rasterise is called directly and gives a surface, so pixels can be read without a renderer
    // or a label entry.
    SurfacePtr s = texts.Rasterise("██|██", style);
    ASSERT_TRUE(s);
    // Full blocks: solid colour in the middle of each half.
    EXPECT_TRUE(NearColor(ImageCodec::PixelAt(s.get(), s->w / 4, s->h / 2), {255, 0, 0, 255}));
    EXPECT_TRUE(NearColor(ImageCodec::PixelAt(s.get(), 3 * s->w / 4, s->h / 2), {0, 0, 255, 255}));

    // Turkish letters put ink on the picture; without rich text the bar is printed.
    style.richText = false;
    // With rich text off the parser above is passed by; otherwise the bar would vanish and split
    // the text.
    SurfacePtr plain = texts.Rasterise("ğİş|", style);
    ASSERT_TRUE(plain);
    int inked = 0;
    for (int y = 0; y < plain->h; ++y)
        for (int x = 0; x < plain->w; ++x) inked += ImageCodec::PixelAt(plain.get(), x, y).a > 128;
    EXPECT_GT(inked, 100);
    // The bar counts towards the width, which shows that it was printed.
    EXPECT_EQ(plain->w, Width(fonts, true, 60, "ğİş|"));
}

}  // namespace
}  // namespace engine
