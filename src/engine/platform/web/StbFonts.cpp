/*
 * Measures and draws text with stb_truetype. The constructor loads the font files into faces;
 * Rasterise passes this object as the metrics to FitText and LayoutText, which place the runs, and
 * then draws each run glyph by glyph. Width and Rasterise share Face::Walk, so glyphs land at the
 * very pen positions that were measured. Ink is gathered as float coverage and colour and packed
 * into ARGB at the end.
 */
#include "engine/platform/web/StbFonts.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;
// The largest side of a label's picture; text beyond it is cut.
constexpr int kMaxSide = 8192;

// The next code point of UTF-8 text; a broken sequence gives U+FFFD and moves one byte on.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    // A plain char may be signed, and a negative value would fail the comparisons with 0x80 and
    // above.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    size_t n = lead < 0x80                   ? 1
               : lead >= 0xF0 && lead < 0xF8 ? 4
               : lead >= 0xE0                ? 3
               : lead >= 0xC0                ? 2
                                             : 0;
    // Reached by a continuation byte in the lead's place and by a sequence the text's end cuts
    // short. Moving on by one byte means that the loop in Walk always ends.
    if (n == 0 || i + n > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The lead byte keeps only its payload bits and each following byte adds six: C3 A9 gives 3,
    // then 3 << 6 | 0x29 = 0xE9.
    uint32_t cp = n == 1 ? lead : n == 2 ? (lead & 0x1F) : n == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead is skipped, so a valid character after it survives: C3 41 gives U+FFFD
            // and then the letter A.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += n;
    return cp;
}

}  // namespace

struct StbFonts::Face {
    // stb_truetype keeps a pointer into these bytes instead of copying them, so they must stay
    // unchanged as long as info is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;

    // Font units to pixels: with 2048 units to the em, 16 pixels give a scale of 1/128.
    float Scale(int pixelSize) const {
        return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    }
    // Rows from the line's top down to the baseline, rounded up so that the ascent fits: 1900
    // units at 1/128 are 14.84, so 15.
    int Baseline(int pixelSize) const {
        return static_cast<int>(std::ceil(static_cast<float>(ascent) * Scale(pixelSize)));
    }
    // The descent is negative below the baseline, so subtracting it adds its depth: 1900 + 480
    // units at 1/128 are 18.6, so 19 rows.
    int LineSkip(int pixelSize) const {
        return static_cast<int>(
            std::ceil(static_cast<float>(ascent - descent + lineGap) * Scale(pixelSize)));
    }
    // Pen moves in pixels: each glyph's advance, with the pair's kerning, rounded as a
    // hinted face rounds them.
    template <typename Visit>
    int Walk(const std::string& text, int pixelSize, Visit&& visit) const {
        const float scale = Scale(pixelSize);
        int x = 0;
        // Zero stands for no previous glyph. It is also the index of the missing glyph, so no
        // kerning follows one.
        int previous = 0;
        for (size_t i = 0; i < text.size();) {
            const uint32_t cp = NextCodePoint(text, i);
            const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
            if (previous)
                x += static_cast<int>(std::lround(
                    static_cast<float>(stbtt_GetGlyphKernAdvance(&info, previous, glyph)) * scale));
            visit(glyph, x, scale);
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
            // Each advance is rounded by itself, not the sum: three glyphs of 8.4 pixels take 24,
            // not 25.
            x += static_cast<int>(std::lround(static_cast<float>(advance) * scale));
            previous = glyph;
        }
        return x;
    }
};

StbFonts::StbFonts(const std::filesystem::path& fontsDir) {
    for (const char* name : {kRegularFile, kBoldFile}) {
        const std::filesystem::path file = fontsDir / name;
        std::ifstream in(file, std::ios::binary);
        auto face = std::make_unique<Face>();
        face->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const int offset =
            face->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
            Log::Warning("Font {} cannot be opened", file.string());
            // The empty slot keeps the order, since FaceFor takes index 0 as regular and 1 as
            // bold.
            faces.push_back(nullptr);
            continue;
        }
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
        faces.push_back(std::move(face));
    }
}

// Defined here because the unique_ptr members need the complete Face to delete it, and the header
// only declares that type.
StbFonts::~StbFonts() = default;

StbFonts::Face* StbFonts::FaceFor(bool bold) {
    if (bold && faces[1]) return faces[1].get();
    return faces[0].get();
}

int StbFonts::Width(bool bold, int pixelSize, const std::string& text) {
    const Face* face = FaceFor(bold);
    if (!face || text.empty()) return 0;
    const int size = std::clamp(pixelSize, kMinSize, kMaxSize);
    return face->Walk(text, size, [](int, int, float) {});
}

int StbFonts::LineSkip(bool bold, int pixelSize) {
    const Face* face = FaceFor(bold);
    return face ? face->LineSkip(std::clamp(pixelSize, kMinSize, kMaxSize)) : 0;
}

bool StbFonts::HasGlyph(char32_t c) const {
    // Both weights must have it (a missing bold face stands in with the regular one).
    if (!faces[0]) return false;
    // Glyph index 0 is the font's missing glyph, so it counts as not having the character.
    for (const auto& face : faces)
        if (face && stbtt_FindGlyphIndex(&face->info, static_cast<int>(c)) == 0) return false;
    return true;
}

LabelPixels StbFonts::Rasterise(std::vector<TextSpan> given, const TextStyle& givenStyle) {
    // A label too long for its box shrinks, then ends with an ellipsis.
    TextStyle style = givenStyle;
    const std::vector<TextSpan> spans = FitText(std::move(given), style, *this);
    const TextLayout layout = LayoutText(spans, style, *this);
    LabelPixels out;
    out.width = std::min(layout.width, kMaxSide);
    out.height = std::min(layout.height, kMaxSide);
    if (out.width <= 0 || out.height <= 0) return {};
    // Read from the style after FitText has had it, so that glyphs are drawn at the size the
    // layout was made for, not the one first asked for.
    const int size = std::clamp(style.fontSize, kMinSize, kMaxSize);
    // Ink coverage and colour per pixel; runs are laid "over" one another.
    std::vector<float> cover(static_cast<size_t>(out.width) * out.height, 0);
    std::vector<Color> colour(cover.size());
    std::vector<unsigned char> glyphPixels;
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const TextLine& line = layout.lines[li];
        const int top = static_cast<int>(li) * layout.lineHeight;
        for (const PlacedRun& run : line.runs) {
            const Face* face = FaceFor(run.bold);
            if (!face || run.text.empty()) continue;
            const int baseline = top + face->Baseline(size);
            const int left = line.offset + run.x;
            face->Walk(run.text, size, [&](int glyph, int x, float scale) {
                int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                // The box is relative to the pen on the baseline, with y down, so y0 is negative
                // above it: baseline 15 and y0 -12 start the glyph at row 3.
                stbtt_GetGlyphBitmapBox(&face->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
                const int gw = x1 - x0, gh = y1 - y0;
                if (gw <= 0 || gh <= 0) return;
                glyphPixels.assign(static_cast<size_t>(gw) * gh, 0);
                stbtt_MakeGlyphBitmap(&face->info, glyphPixels.data(), gw, gh, gw, scale, scale,
                                      glyph);
                for (int gy = 0; gy < gh; ++gy) {
                    const int ty = baseline + y0 + gy;
                    if (ty < 0 || ty >= out.height) continue;
                    for (int gx = 0; gx < gw; ++gx) {
                        const int tx = left + x + x0 + gx;
                        if (tx < 0 || tx >= out.width) continue;
                        const float a =
                            glyphPixels[static_cast<size_t>(gy) * gw + gx] / 255.0f * run.color.a;
                        // Besides saving work, this keeps total above zero for the divisions
                        // below.
                        if (a <= 0) continue;
                        const size_t k = static_cast<size_t>(ty) * out.width + tx;
                        // Colour stays straight, not premultiplied: 0.5 laid over 0.5 leaves 0.25
                        // of the old ink, total 0.75, and the colour becomes two thirds new and
                        // one third old.
                        const float under = cover[k] * (1 - a);
                        const float total = a + under;
                        const Color& d = colour[k];
                        colour[k] = {(run.color.r * a + d.r * under) / total,
                                     (run.color.g * a + d.g * under) / total,
                                     (run.color.b * a + d.b * under) / total, 1};
                        cover[k] = total;
                    }
                }
            });
        }
    }
    out.argb.resize(cover.size());
    const auto byte = [](float v) {
        return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    for (size_t k = 0; k < cover.size(); ++k)
        out.argb[k] = byte(cover[k]) << 24 | byte(colour[k].r) << 16 | byte(colour[k].g) << 8 |
                      byte(colour[k].b);
    return out;
}

}  // namespace engine
