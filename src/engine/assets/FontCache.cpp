#include "engine/assets/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>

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
    // At SDL_ttf's default of 72 dots per inch a point is a pixel.
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), size);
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

void FontCache::Clear() {
    // A bold entry may share the regular face it fell back to; close each face once.
    std::vector<TTF_Font*> closed;
    for (auto& [key, font] : fonts)
        if (font && std::find(closed.begin(), closed.end(), font) == closed.end()) {
            TTF_CloseFont(font);
            closed.push_back(font);
        }
    fonts.clear();
}

}  // namespace engine
