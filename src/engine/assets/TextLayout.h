#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A stretch of text in one colour and weight.
struct TextSpan {
    std::string text;
    Color color;
    bool bold = false;
    bool operator==(const TextSpan&) const = default;
};

enum class LineAlign { Left, Center, Right };

// How a label is drawn. Sizes are in pixels.
struct TextStyle {
    int fontSize = 48;
    Color color{0, 0, 0, 1};  // the colour of text outside colour tags
    bool bold = true;
    bool richText = true;
    LineAlign align = LineAlign::Center;  // lines inside the block
    int wrapWidth = 0;                    // 0: lines break only at line feeds
    // The box the text must stay in (0: no limit that way). Text too large for it shrinks
    // down to minFontSize (0: it keeps fontSize), then ends with an ellipsis; see FitText.
    int fitWidth = 0;
    int fitHeight = 0;
    int minFontSize = 0;
    bool operator==(const TextStyle&) const = default;
};

// Turns a label's text into spans, given the label's own colour and weight.
using MarkupParser =
    std::function<std::vector<TextSpan>(std::string_view text, Color color, bool bold)>;

// Text laid out on lines: each run is drawn at x inside its line.
struct PlacedRun {
    std::string text;
    Color color;
    bool bold = false;
    int x = 0;
    int width = 0;
};
struct TextLine {
    std::vector<PlacedRun> runs;
    int width = 0;
    int offset = 0;  // where the line starts inside the block, from its alignment
};
struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;  // the widest line
    int height = 0;
    int lineHeight = 0;
    // A word was too long for a line and was broken between letters.
    bool brokenWord = false;
};

// How wide a run of text is and how far apart lines are, for a face (regular or bold) at a
// pixel size: what laying out text needs of a font.
class FontMetrics {
  public:
    virtual ~FontMetrics();
    virtual int Width(bool bold, int pixelSize, const std::string& text) = 0;
    virtual int LineSkip(bool bold, int pixelSize) = 0;
};

// Breaks spans into lines: at line feeds and, with a wrap width, between words so that each
// line fits (a word longer than the width is broken between letters). Spaces where a line
// wraps are dropped.
TextLayout LayoutText(const std::vector<TextSpan>& spans, const TextStyle& style,
                      FontMetrics& metrics);

// Makes the text fit the style's box: while its layout is wider than fitWidth or taller than
// fitHeight, the font shrinks (the largest size that fits, not below minFontSize); when even
// the smallest size is too large, the text is cut at the last character that leaves room for
// an ellipsis ("…"). Changes style.fontSize and returns the spans to draw.
std::vector<TextSpan> FitText(std::vector<TextSpan> spans, TextStyle& style, FontMetrics& metrics);

// The spans of a label: its markup parsed when the style is rich and a parser is given, else
// one span in the style's colour and weight.
std::vector<TextSpan> SpansOf(std::string_view text, const TextStyle& style,
                              const MarkupParser& parser);

}  // namespace engine
