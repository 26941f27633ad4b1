#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/TextLayout.h"
#include "engine/core/Math.h"

namespace engine {

class FontCache;

// Lays text out with the faces of the font cache (see the FontMetrics overload).
TextLayout LayoutText(const std::vector<TextSpan>& spans, const TextStyle& style, FontCache& fonts);
// Fits text to its box with the faces of the font cache (see the FontMetrics overload).
std::vector<TextSpan> FitText(std::vector<TextSpan> spans, TextStyle& style, FontCache& fonts);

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
