#include "engine/assets/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

FontCache::FontCache(std::filesystem::path fontsDir) : dir(std::move(fontsDir)) {}

FontCache::~FontCache() {
    Clear();
}

TTF_Font* FontCache::Get(bool bold, int pixelSize) {
    const int size = std::clamp(pixelSize, kMinSize, kMaxSize);
    const auto key = std::make_pair(bold, size);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    const std::filesystem::path file = dir / (bold ? kBoldFile : kRegularFile);
    std::vector<char>& bytes = files[bold];
    if (!read[bold]) {
        read[bold] = true;
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) bytes.clear();
    }
    // At SDL_ttf's default of 72 dots per inch a point is a pixel. A file that could not be
    // read is opened by name, so that SDL_ttf says what is wrong with it.
    SDL_RWops* memory =
        bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* font =
        memory ? TTF_OpenFontRW(memory, 1, size) : TTF_OpenFont(file.string().c_str(), size);
    if (!font) {
        if (!warned[bold]) {
            warned[bold] = true;
            Log::Warning("Font {} cannot be opened: {}", file.string(), TTF_GetError());
        }
        if (bold) return fonts[key] = Get(false, size);
    }
    fonts[key] = font;
    return font;
}

bool FontCache::HasGlyph(char32_t c) {
    // Coverage does not depend on the size: any opened size answers.
    constexpr int kProbeSize = 48;
    for (bool bold : {false, true}) {
        TTF_Font* font = Get(bold, kProbeSize);
        if (!font || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) return false;
    }
    return true;
}

int FontCache::TextWidth(bool bold, int pixelSize, const std::string& text) {
    if (text.empty()) return 0;
    auto key = std::make_tuple(bold, pixelSize, text);
    if (const auto it = widths.find(key); it != widths.end()) return it->second;
    TTF_Font* font = Get(bold, pixelSize);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) w = 0;
    // Texts that change every frame (a counter) must not pile up.
    if (widths.size() >= kKeptWidths) widths.clear();
    widths.emplace(std::move(key), w);
    return w;
}

void FontCache::Clear() {
    widths.clear();
    // A bold entry may share the regular face it fell back to; close each face once.
    std::vector<TTF_Font*> closed;
    for (auto& [key, font] : fonts)
        if (font && std::find(closed.begin(), closed.end(), font) == closed.end()) {
            TTF_CloseFont(font);
            closed.push_back(font);
        }
    fonts.clear();
    // Only once no face reads them.
    for (bool bold : {false, true}) {
        files[bold].clear();
        files[bold].shrink_to_fit();
        read[bold] = false;
    }
}

}  // namespace engine
