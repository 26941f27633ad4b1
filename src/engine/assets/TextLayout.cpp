/*
 * Lays styled text out in lines of coloured runs, and shrinks or cuts text that is too large for
 * its box. LayoutText hands the spans to a Layouter, which splits them into tokens, fills lines
 * greedily and aligns them once the widest is known. FitText repeats that layout at trial sizes,
 * first for one that keeps words whole, then for one that merely fits, and last cuts the text. It
 * leaves its chosen size in the caller's style, so the spans it returns have to be laid out with
 * that same style.
 */
#include "engine/assets/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

enum class TokenKind { Word, Space, LineFeed };
struct Token {
    TokenKind kind;
    size_t span;
    std::string text;
};

// Goes span by span, so a word that crosses spans comes out as neighbouring Word tokens, which Run
// joins again. An empty span gives no token.
std::vector<Token> Tokenise(const std::vector<TextSpan>& spans) {
    std::vector<Token> tokens;
    for (size_t s = 0; s < spans.size(); ++s) {
        const std::string& t = spans[s].text;
        size_t i = 0;
        while (i < t.size()) {
            const char c = t[i];
            // Dropped, so that a carriage return and line feed give one line break.
            if (c == '\r') {
                ++i;
            } else if (c == '\n') {
                tokens.push_back({TokenKind::LineFeed, s, "\n"});
                ++i;
            } else if (c == ' ' || c == '\t') {
                size_t j = i;
                while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
                tokens.push_back({TokenKind::Space, s, std::string(j - i, ' ')});
                i = j;
            } else {
                size_t j = i;
                while (j < t.size() && t[j] != ' ' && t[j] != '\t' && t[j] != '\n' && t[j] != '\r')
                    ++j;
                tokens.push_back({TokenKind::Word, s, t.substr(i, j - i)});
                i = j;
            }
        }
    }
    return tokens;
}

// Bytes in the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Works through `x`, the pen's place on the last line, which Place moves on and NewLine sets back
// to 0. It holds references to spans, style and metrics, which must outlive it, and serves for one
// Run, since that moves the lines out.
class Layouter {
  public:
    Layouter(const std::vector<TextSpan>& spans, const TextStyle& style, FontMetrics& metrics)
        : spans(spans), style(style), metrics(metrics) {
        // One line exists from the start, so lines.back() is valid and empty text still gets the
        // height of one line.
        lines.emplace_back();
    }

    int Measure(size_t span, const std::string& text) {
        if (text.empty()) return 0;
        return metrics.Width(spans[span].bold, style.fontSize, text);
    }

    // Does not check the wrap width; that is left to the callers. A piece that touches a run of
    // the same look joins it: "Gold" 30 wide and a space 5 wide become one run of 35, the sum of
    // the two measured widths.
    void Place(size_t span, const std::string& text, int width) {
        TextLine& line = lines.back();
        const TextSpan& s = spans[span];
        if (!line.runs.empty()) {
            PlacedRun& last = line.runs.back();
            if (last.color == s.color && last.bold == s.bold && last.x + last.width == x) {
                last.text += text;
                last.width += width;
                x += width;
                return;
            }
        }
        line.runs.push_back({text, s.color, s.bold, x, width});
        x += width;
    }

    void NewLine() {
        lines.back().width = x;
        lines.emplace_back();
        x = 0;
    }

    // A word too long for any line goes letter by letter.
    void PlaceBroken(const std::vector<const Token*>& word) {
        brokenWord = true;
        for (const Token* t : word) {
            size_t i = 0;
            while (i < t->text.size()) {
                // Cuts short a sequence that the text's end leaves incomplete; it is at least 1,
                // so the loop moves on.
                const size_t n = std::min(SequenceLength(static_cast<unsigned char>(t->text[i])),
                                          t->text.size() - i);
                const std::string letter = t->text.substr(i, n);
                const int w = Measure(t->span, letter);
                // A letter wider than the wrap width still goes on an empty line; without x > 0 it
                // would leave a blank line before it.
                if (x > 0 && x + w > style.wrapWidth) NewLine();
                Place(t->span, letter, w);
                i += n;
            }
        }
    }

    TextLayout Run() {
        const std::vector<Token> tokens = Tokenise(spans);
        std::vector<const Token*> pending;  // spaces before the next word
        int pendingWidth = 0;
        for (size_t i = 0; i < tokens.size();) {
            const Token& t = tokens[i];
            if (t.kind == TokenKind::LineFeed) {
                // Spaces before a line break are dropped and do not widen the line. A line feed at
                // the very end leaves an empty last line, which counts in the height.
                NewLine();
                pending.clear();
                pendingWidth = 0;
                ++i;
                continue;
            }
            if (t.kind == TokenKind::Space) {
                pending.push_back(&t);
                pendingWidth += Measure(t.span, t.text);
                ++i;
                continue;
            }
            // A word may run over several spans ("<b>Gold</b>:").
            std::vector<const Token*> word;
            std::vector<int> widths;
            int wordWidth = 0;
            for (; i < tokens.size() && tokens[i].kind == TokenKind::Word; ++i) {
                word.push_back(&tokens[i]);
                widths.push_back(Measure(tokens[i].span, tokens[i].text));
                wordWidth += widths.back();
            }
            const bool wrap = style.wrapWidth > 0;
            // With a wrap width of 100, x at 60 and 5 of spaces, a word of 35 just fits, while one
            // of 40 makes 105 and starts a new line, where the spaces are left out. At x = 0 no
            // new line is made, as it would leave an empty one behind.
            if (wrap && x > 0 && x + pendingWidth + wordWidth > style.wrapWidth) {
                NewLine();
            } else {
                for (const Token* s : pending) Place(s->span, s->text, Measure(s->span, s->text));
            }
            pending.clear();
            pendingWidth = 0;
            if (wrap && x + wordWidth > style.wrapWidth) {
                PlaceBroken(word);
            } else {
                for (size_t k = 0; k < word.size(); ++k)
                    Place(word[k]->span, word[k]->text, widths[k]);
            }
        }
        // Spaces at the very end still take room (a label may be padded on purpose).
        for (const Token* s : pending) Place(s->span, s->text, Measure(s->span, s->text));
        lines.back().width = x;

        TextLayout layout;
        layout.lineHeight = LineHeight();
        for (const TextLine& l : lines) layout.width = std::max(layout.width, l.width);
        for (TextLine& l : lines) {
            // Aligned within the widest line, not the wrap width: beside a line of 100, a centred
            // line of 61 has 39 to spare and starts at 19.
            const int room = layout.width - l.width;
            l.offset = style.align == LineAlign::Left     ? 0
                       : style.align == LineAlign::Center ? room / 2
                                                          : room;
        }
        layout.height = static_cast<int>(lines.size()) * layout.lineHeight;
        layout.brokenWord = brokenWord;
        layout.lines = std::move(lines);
        return layout;
    }

  private:
    // One height serves the whole text: the larger skip of the weights in use, or the regular one
    // when there are no spans.
    int LineHeight() {
        int h = 0;
        bool usesBold = false, usesRegular = false;
        for (const TextSpan& s : spans) (s.bold ? usesBold : usesRegular) = true;
        if (!usesBold) usesRegular = true;
        if (usesRegular) h = std::max(h, metrics.LineSkip(false, style.fontSize));
        if (usesBold) h = std::max(h, metrics.LineSkip(true, style.fontSize));
        return h;
    }

    const std::vector<TextSpan>& spans;
    const TextStyle& style;
    FontMetrics& metrics;
    std::vector<TextLine> lines;
    int x = 0;
    bool brokenWord = false;
};

}  // namespace

FontMetrics::~FontMetrics() = default;

TextLayout LayoutText(const std::vector<TextSpan>& spans, const TextStyle& style,
                      FontMetrics& metrics) {
    return Layouter(spans, style, metrics).Run();
}

namespace {

bool Fits(const TextLayout& layout, const TextStyle& style) {
    return (style.fitWidth <= 0 || layout.width <= style.fitWidth) &&
           (style.fitHeight <= 0 || layout.height <= style.fitHeight);
}

bool FitsAt(const std::vector<TextSpan>& spans, TextStyle style, int size, FontMetrics& metrics) {
    style.fontSize = size;
    return Fits(LayoutText(spans, style, metrics), style);
}

bool FitsWhole(const std::vector<TextSpan>& spans, TextStyle style, int size,
               FontMetrics& metrics) {
    style.fontSize = size;
    const TextLayout layout = LayoutText(spans, style, metrics);
    return Fits(layout, style) && !layout.brokenWord;
}

// The length in bytes of the first `count` characters (UTF-8 code points) of `text`.
size_t PrefixBytes(const std::string& text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; i < text.size() && n < count; ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

size_t CharacterCount(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The first `count` characters of the spans, followed by an ellipsis in the last one's look.
std::vector<TextSpan> CutWithEllipsis(const std::vector<TextSpan>& spans, size_t count,
                                      const TextStyle& style) {
    std::vector<TextSpan> out;
    for (const TextSpan& span : spans) {
        if (count == 0) break;
        const size_t here = CharacterCount(span.text);
        TextSpan kept = span;
        if (here > count) kept.text = span.text.substr(0, PrefixBytes(span.text, count));
        count -= std::min(count, here);
        out.push_back(std::move(kept));
    }
    // No blank or line break before the ellipsis.
    while (!out.empty()) {
        std::string& t = out.back().text;
        while (!t.empty() && (t.back() == ' ' || t.back() == '\n')) t.pop_back();
        if (!t.empty()) break;
        // A span emptied by the trimming goes, so the ellipsis takes the look of the text before
        // it: "Gold" and " coins" cut to 5 characters give "Gold" and the ellipsis, both in the
        // first span's look.
        out.pop_back();
    }
    if (out.empty()) {
        out.push_back(TextSpan{"\u2026", style.color, style.bold});
    } else {
        out.back().text += "\u2026";
    }
    return out;
}

}  // namespace

std::vector<TextSpan> FitText(std::vector<TextSpan> spans, TextStyle& style, FontMetrics& metrics) {
    if (style.fitWidth <= 0 && style.fitHeight <= 0) return spans;
    // Without a minimum the size cannot shrink, and a minimum above the font size is lowered to
    // it. The font size has to be at least 1, as clamp needs its bounds in order.
    const int smallest =
        std::clamp(style.minFontSize > 0 ? style.minFontSize : style.fontSize, 1, style.fontSize);
    // Best of all, a size at which every word stays whole: a name without spaces shrinks
    // rather than breaking between its letters.
    if (FitsWhole(spans, style, style.fontSize, metrics)) return spans;
    // Without wrapping no word is broken, so the plain search further down covers that case.
    if (style.wrapWidth > 0) {
        int whole = 0;
        // Starts one below the size already tried: with 10 as the smallest and 20 as the full size
        // it tries 14 first, then goes on above a size that fits or below one that does not.
        for (int lo = smallest, hi = style.fontSize - 1; lo <= hi;) {
            const int mid = lo + (hi - lo) / 2;
            if (FitsWhole(spans, style, mid, metrics)) {
                whole = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        if (whole > 0) {
            style.fontSize = whole;
            return spans;
        }
    }
    // With wrapping, words may break from here on, so the full size gets another chance before
    // smaller ones.
    if (FitsAt(spans, style, style.fontSize, metrics)) return spans;
    // The largest size that fits: sizes below one that fits fit too.
    int lo = smallest, hi = style.fontSize - 1;
    int best = 0;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (FitsAt(spans, style, mid, metrics)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (best > 0) {
        style.fontSize = best;
        return spans;
    }
    style.fontSize = smallest;
    // The most characters that leave room for the ellipsis.
    size_t total = 0;
    for (const TextSpan& span : spans) total += CharacterCount(span.text);
    size_t keep = 0, low = 0, high = total;
    while (low <= high) {
        const size_t mid = low + (high - low) / 2;
        if (Fits(LayoutText(CutWithEllipsis(spans, mid, style), style, metrics), style)) {
            keep = mid;
            low = mid + 1;
        } else {
            // Subtracting from 0 would wrap round. If even the ellipsis alone does not fit, `keep`
            // stays 0 and it is returned all the same.
            if (mid == 0) break;
            high = mid - 1;
        }
    }
    return CutWithEllipsis(spans, keep, style);
}

std::vector<TextSpan> SpansOf(std::string_view text, const TextStyle& style,
                              const MarkupParser& parser) {
    // Without richText or a parser the text becomes one span as it stands, markup included.
    if (style.richText && parser) return parser(text, style.color, style.bold);
    return {TextSpan{std::string(text), style.color, style.bold}};
}

}  // namespace engine
