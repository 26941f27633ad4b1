#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/ImageCodec.h"

namespace engine {

// The pictures under a sprites folder, as textures. An SVG is rasterised once for each pixel
// size it is drawn at (sizes rounded to whole pixels, the SVG's own proportions kept), a bitmap
// (PNG) is read once. A missing or broken file gets one warning and draws nothing.
class SpriteCache {
  public:
    // Keeps at most maxTextures textures; past that the least recently used go.
    explicit SpriteCache(std::filesystem::path spritesDir, size_t maxTextures = 512);
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;
    ~SpriteCache();

    // The picture's own size in pixels (an SVG's document size, a bitmap's size); false when
    // the file is missing or broken.
    bool NaturalSize(std::string_view sprite, int& width, int& height);
    // A texture that shows the sprite stretched over width x height pixels, made for this
    // renderer; null for a missing or broken file. `opaque`, when given, tells whether every
    // pixel of the texture is fully opaque (it may then be copied without blending).
    SDL_Texture* Get(SDL_Renderer* renderer, std::string_view sprite, float width, float height,
                     bool* opaque = nullptr);

    // Destroys every texture made for this renderer (before the renderer goes).
    void ForgetRenderer(SDL_Renderer* renderer);
    void Clear();

    // SVG rasterisations and bitmap reads so far.
    uint64_t RasterisationCount() const { return rasterisations; }
    size_t TextureCount() const { return textureCount; }
    // Textures made so far, for every renderer.
    uint64_t TexturesMade() const { return texturesMade; }

  private:
    enum class Kind { Unread, Svg, Bitmap, Broken };
    struct Sized {
        SDL_Renderer* renderer;
        int width, height;
        SDL_Texture* texture;
        uint64_t lastUse;
        bool opaque;
    };
    struct File {
        Kind kind = Kind::Unread;
        std::string bytes;  // an SVG's source, kept to rasterise other sizes
        SurfacePtr bitmap;  // a bitmap's pixels, kept for other renderers
        int width = 0, height = 0;
        std::vector<Sized> textures;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    File& Read(std::string_view sprite);
    void EvictOldest();

    std::filesystem::path dir;
    size_t maxTextures;
    std::unordered_map<std::string, File, Hash, std::equal_to<>> files;
    uint64_t rasterisations = 0;
    uint64_t useClock = 0;
    uint64_t texturesMade = 0;
    size_t textureCount = 0;
};

}  // namespace engine
