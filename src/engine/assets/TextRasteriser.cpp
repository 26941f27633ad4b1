#include "engine/assets/TextRasteriser.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/assets/FontCache.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The largest side of a label's picture; text beyond it is cut.
constexpr int kMaxSide = 8192;

enum class TokenKind { Word, Space, LineFeed };
struct Token {
    TokenKind kind;
    size_t span;
    std::string text;
};

std::vector<Token> Tokenise(const std::vector<TextSpan>& spans) {
    std::vector<Token> tokens;
    for (size_t s = 0; s < spans.size(); ++s) {
        const std::string& t = spans[s].text;
        size_t i = 0;
        while (i < t.size()) {
            const char c = t[i];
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

class Layouter {
  public:
    Layouter(const std::vector<TextSpan>& spans, const TextStyle& style, FontCache& fonts)
        : spans(spans), style(style), fonts(fonts) {
        lines.emplace_back();
    }

    int Measure(size_t span, const std::string& text) {
        TTF_Font* font = fonts.Get(spans[span].bold, style.fontSize);
        int w = 0, h = 0;
        if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
        return w;
    }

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
        for (const Token* t : word) {
            size_t i = 0;
            while (i < t->text.size()) {
                const size_t n = std::min(SequenceLength(static_cast<unsigned char>(t->text[i])),
                                          t->text.size() - i);
                const std::string letter = t->text.substr(i, n);
                const int w = Measure(t->span, letter);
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
            const int room = layout.width - l.width;
            l.offset = style.align == LineAlign::Left     ? 0
                       : style.align == LineAlign::Center ? room / 2
                                                          : room;
        }
        layout.height = static_cast<int>(lines.size()) * layout.lineHeight;
        layout.lines = std::move(lines);
        return layout;
    }

  private:
    int LineHeight() {
        int h = 0;
        bool usesBold = false, usesRegular = false;
        for (const TextSpan& s : spans) (s.bold ? usesBold : usesRegular) = true;
        if (!usesBold) usesRegular = true;
        if (usesRegular)
            if (TTF_Font* f = fonts.Get(false, style.fontSize))
                h = std::max(h, TTF_FontLineSkip(f));
        if (usesBold)
            if (TTF_Font* f = fonts.Get(true, style.fontSize)) h = std::max(h, TTF_FontLineSkip(f));
        return h;
    }

    const std::vector<TextSpan>& spans;
    const TextStyle& style;
    FontCache& fonts;
    std::vector<TextLine> lines;
    int x = 0;
};

// Lays src over dst at (dx, dy), both ARGB8888 with straight (not premultiplied) alpha.
void Composite(SDL_Surface* src, SDL_Surface* dst, int dx, int dy) {
    for (int y = 0; y < src->h; ++y) {
        const int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                          y * src->pitch);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            const int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            const uint32_t sp = s[x];
            const uint32_t sa = sp >> 24;
            if (sa == 0) continue;
            const uint32_t dp = d[tx];
            const uint32_t da = dp >> 24;
            if (sa == 255 || da == 0) {
                d[tx] = sp;
                continue;
            }
            // Over, in 0..255 fixed point: oa = sa + da (1 - sa).
            const uint32_t dw = da * (255 - sa) / 255;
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
    return Layouter(spans, style, fonts).Run();
}

TextRasteriser::TextRasteriser(FontCache& fonts, MarkupParser parser, int keepFrames)
    : fonts(fonts), parser(std::move(parser)), keepFrames(std::max(keepFrames, 1)) {}

TextRasteriser::~TextRasteriser() = default;

std::vector<TextSpan> TextRasteriser::Spans(std::string_view text, const TextStyle& style) const {
    if (style.richText && parser) return parser(text, style.color, style.bold);
    return {TextSpan{std::string(text), style.color, style.bold}};
}

SurfacePtr TextRasteriser::Rasterise(std::string_view text, const TextStyle& style) {
    const TextLayout layout = LayoutText(Spans(text, style), style, fonts);
    const int w = std::min(layout.width, kMaxSide), h = std::min(layout.height, kMaxSide);
    if (w <= 0 || h <= 0) return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        Log::Warning("No room for a text picture of {}x{}: {}", w, h, SDL_GetError());
        return nullptr;
    }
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
    e.lastFrame = frame;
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
    if (!e.texture) {
        Log::Warning("A text picture cannot become a texture: {}", SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
    e.width = surface->w;
    e.height = surface->h;
    return {e.texture.get(), e.width, e.height};
}

void TextRasteriser::Forget(const void* key) {
    entries.erase(key);
}

void TextRasteriser::ForgetRenderer(SDL_Renderer* renderer) {
    std::erase_if(entries, [&](const auto& kv) { return kv.second.renderer == renderer; });
}

void TextRasteriser::Clear() {
    entries.clear();
}

void TextRasteriser::EndFrame() {
    ++frame;
    std::erase_if(entries, [&](const auto& kv) {
        return frame - kv.second.lastFrame > static_cast<uint64_t>(keepFrames);
    });
}

}  // namespace engine
