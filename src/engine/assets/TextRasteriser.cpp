/*
 * Draws labels with SDL_ttf into ARGB8888 surfaces and keeps a texture for each key. A changed
 * label is parsed into spans, fitted to its box, laid out, rendered run by run, composited into
 * one surface and uploaded; an unchanged one gets its kept texture back. Each request stamps its
 * entry with the frame counter, which EndFrame advances and compares to drop labels no longer
 * asked for. The free functions adapt the font cache to the metrics that text layout expects.
 */
#include "engine/assets/TextRasteriser.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/assets/FontCache.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The largest side of a label's picture; text beyond it is cut.
constexpr int kMaxSide = 8192;

// The font cache's faces measured with SDL_ttf.
class FontCacheMetrics final : public FontMetrics {
  public:
    explicit FontCacheMetrics(FontCache& fonts) : fonts(fonts) {}
    int Width(bool bold, int pixelSize, const std::string& text) override {
        return fonts.TextWidth(bold, pixelSize, text);
    }
    // A missing face counts as 0 high; if no face in use can be had, the layout has no height and
    // Rasterise returns null.
    int LineSkip(bool bold, int pixelSize) override {
        TTF_Font* font = fonts.Get(bold, pixelSize);
        return font ? TTF_FontLineSkip(font) : 0;
    }

  private:
    FontCache& fonts;
};

// Lays src over dst at (dx, dy), both ARGB8888 with straight (not premultiplied) alpha.
void Composite(SDL_Surface* src, SDL_Surface* dst, int dx, int dy) {
    for (int y = 0; y < src->h; ++y) {
        const int ty = dy + y;
        // Pixels outside dst are skipped, since the picture's sides are capped and a run may reach
        // past them.
        if (ty < 0 || ty >= dst->h) continue;
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                          y * src->pitch);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            const int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            const uint32_t sp = s[x];
            const uint32_t sa = sp >> 24;
            // Also keeps oa above 0 for the division in mix.
            if (sa == 0) continue;
            const uint32_t dp = d[tx];
            const uint32_t da = dp >> 24;
            if (sa == 255 || da == 0) {
                d[tx] = sp;
                continue;
            }
            // Over, in 0..255 fixed point: oa = sa + da (1 - sa).
            const uint32_t dw = da * (255 - sa) / 255;
            // Half-transparent white (sa 128) over opaque black (da 255) gives dw 127 and oa 255,
            // and each channel becomes 255 * 128 / 255 = 128. Dividing by oa keeps the alpha
            // straight; oa never exceeds 255, so the shifts stay within their bytes.
            const uint32_t oa = sa + dw;
            auto mix = [&](int shift) {
                const uint32_t sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
                return ((sc * sa + dc * dw) / oa) << shift;
            };
            d[tx] = (oa << 24) | mix(16) | mix(8) | mix(0);
        }
    }
}

}  // namespace

TextLayout LayoutText(const std::vector<TextSpan>& spans, const TextStyle& style,
                      FontCache& fonts) {
    FontCacheMetrics metrics(fonts);
    // Passing a FontMetrics picks the other overload, so this does not call itself.
    return LayoutText(spans, style, metrics);
}

// At least 1 frame is kept: with 0, EndFrame would drop even the labels drawn in the frame just
// ending.
TextRasteriser::TextRasteriser(FontCache& fonts, MarkupParser parser, int keepFrames)
    : fonts(fonts), parser(std::move(parser)), keepFrames(std::max(keepFrames, 1)) {}

TextRasteriser::~TextRasteriser() = default;

std::vector<TextSpan> TextRasteriser::Spans(std::string_view text, const TextStyle& style) const {
    return SpansOf(text, style, parser);
}

std::vector<TextSpan> FitText(std::vector<TextSpan> spans, TextStyle& style, FontCache& fonts) {
    FontCacheMetrics metrics(fonts);
    return FitText(std::move(spans), style, metrics);
}

SurfacePtr TextRasteriser::Rasterise(std::string_view text, const TextStyle& given) {
    // Drawn at the size (and with the cut) that keeps it inside its box.
    TextStyle style = given;
    // FitText may lower style.fontSize, so the layout and the font lookups below must use this
    // same copy, or the runs would not match their measured places.
    const std::vector<TextSpan> spans = FitText(Spans(text, style), style, fonts);
    const TextLayout layout = LayoutText(spans, style, fonts);
    const int w = std::min(layout.width, kMaxSide), h = std::min(layout.height, kMaxSide);
    // Empty text has a line's height but no width, and ends here.
    if (w <= 0 || h <= 0) return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    FAIL_IF_V(!surface, nullptr, Warning, "No room for a text picture of {}x{}: {}", w, h,
              SDL_GetError());
    // Over a transparent ground, Composite copies the first glyph pixels unchanged.
    SDL_FillRect(surface.get(), nullptr, 0);
    ++rasterisations;
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const TextLine& line = layout.lines[li];
        const int top = static_cast<int>(li) * layout.lineHeight;
        for (const PlacedRun& run : line.runs) {
            TTF_Font* font = fonts.Get(run.bold, style.fontSize);
            if (!font || run.text.empty()) continue;
            const SDL_Color fg{run.color.R8(), run.color.G8(), run.color.B8(), run.color.A8()};
            SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, run.text.c_str(), fg));
            // A run that cannot be rendered is left out; the others are still drawn.
            if (!glyphs) continue;
            if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888)
                glyphs.reset(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            if (!glyphs) continue;
            Composite(glyphs.get(), surface.get(), line.offset + run.x, top);
        }
    }
    return surface;
}

TextImage TextRasteriser::Get(SDL_Renderer* renderer, const void* key, std::string_view text,
                              const TextStyle& style) {
    Entry& e = entries[key];
    // Stamped before the comparison, so that a label that never changes also stays alive.
    e.lastFrame = frame;
    // A texture belongs to its renderer, so another renderer means drawing anew. Empty or failed
    // pictures match too: they give a null texture without another try until something changes.
    if (e.renderer == renderer && e.text == text && e.style == style)
        return {e.texture.get(), e.width, e.height};
    e.renderer = renderer;
    e.text = std::string(text);
    e.style = style;
    e.texture.reset();
    e.width = e.height = 0;
    SurfacePtr surface = Rasterise(text, style);
    if (!surface || !renderer) return {};
    e.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
    FAIL_IF_V(!e.texture, {}, Warning, "A text picture cannot become a texture: {}",
              SDL_GetError());
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
    e.width = surface->w;
    e.height = surface->h;
    // The entry owns the texture; the pointer holds until the label is redrawn, forgotten or
    // dropped.
    return {e.texture.get(), e.width, e.height};
}

void TextRasteriser::Forget(const void* key) {
    entries.erase(key);
}

// Call it while the renderer still exists, because SDL destroys a renderer's textures along with
// it.
void TextRasteriser::ForgetRenderer(SDL_Renderer* renderer) {
    std::erase_if(entries, [&](const auto& kv) { return kv.second.renderer == renderer; });
}

void TextRasteriser::Clear() {
    entries.clear();
}

void TextRasteriser::EndFrame() {
    // With keepFrames 120, a label last drawn in frame 10 survives the step to 130 (120 is not
    // more than 120) and goes at 131.
    ++frame;
    std::erase_if(entries, [&](const auto& kv) {
        return frame - kv.second.lastFrame > static_cast<uint64_t>(keepFrames);
    });
}

}  // namespace engine
