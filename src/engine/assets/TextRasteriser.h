#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/core/Math.h"

namespace engine {

class FontCache;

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
};

// Breaks spans into lines: at line feeds and, with a wrap width, between words so that each
// line fits (a word longer than the width is broken between letters). Spaces where a line
// wraps are dropped.
TextLayout LayoutText(const std::vector<TextSpan>& spans, const TextStyle& style, FontCache& fonts);

// A label's picture; a null texture when there is nothing to draw.
struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

// Rasterises labels into textures and keeps them: a label (named by a key, usually its
// component) is drawn into a texture again only when its text or style change.
class TextRasteriser {
  public:
    // Labels not drawn for keepFrames frames are dropped.
    explicit TextRasteriser(FontCache& fonts, MarkupParser parser = {}, int keepFrames = 120);
    TextRasteriser(const TextRasteriser&) = delete;
    TextRasteriser& operator=(const TextRasteriser&) = delete;
    ~TextRasteriser();

    TextImage Get(SDL_Renderer* renderer, const void* key, std::string_view text,
                  const TextStyle& style);
    // The spans of a label: its markup parsed when rich, else one span.
    std::vector<TextSpan> Spans(std::string_view text, const TextStyle& style) const;
    // Lays out and draws the text into a new surface; null when there is nothing to draw.
    SurfacePtr Rasterise(std::string_view text, const TextStyle& style);

    void Forget(const void* key);
    void ForgetRenderer(SDL_Renderer* renderer);
    void Clear();
    // Ends a frame; labels not drawn lately are dropped.
    void EndFrame();

    // Labels drawn into a surface so far.
    uint64_t RasterisationCount() const { return rasterisations; }
    size_t EntryCount() const { return entries.size(); }

  private:
    struct Entry {
        SDL_Renderer* renderer = nullptr;
        std::string text;
        TextStyle style;
        TexturePtr texture;
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
    };

    FontCache& fonts;
    MarkupParser parser;
    int keepFrames;
    std::unordered_map<const void*, Entry> entries;
    uint64_t frame = 0;
    uint64_t rasterisations = 0;
};

}  // namespace engine
