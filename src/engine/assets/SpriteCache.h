#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/BackgroundJobs.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/SpriteDiskCache.h"

namespace engine {

// The pictures under a sprites folder, as textures. An SVG is rasterised once for each pixel
// size it is drawn at (sizes rounded to whole pixels, the SVG's own proportions kept), a bitmap
// (PNG) is read once. A missing or broken file gets one warning and draws nothing. Asked with
// Request, an SVG is rasterised on a helper thread while the caller goes on, and
// AwaitRequests brings the pictures in: a frame's many new sprites are rasterised side by
// side. With a folder to keep them in, rasterised pictures are written there and read back
// on a later run instead of being rasterised again.
class SpriteCache {
  public:
    // Keeps at most maxTextures textures; past that the least recently used go. Rasterises in
    // the background on at most `helpers` threads (none: on the thread that waits).
    explicit SpriteCache(std::filesystem::path spritesDir, size_t maxTextures = 512,
                         unsigned helpers = BackgroundJobs::HelpersForThisMachine());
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
    // As Get, but an SVG not yet rasterised at this size is rasterised in the background: null
    // with `pending` set until AwaitRequests has brought its picture in (a bitmap, or a picture
    // already made, comes at once).
    SDL_Texture* Request(SDL_Renderer* renderer, std::string_view sprite, float width, float height,
                         bool* opaque, bool& pending);
    // Waits for every background rasterisation asked for and makes their textures (a drawing
    // that could not be rasterised gets its one warning); true when any was waiting.
    bool AwaitRequests();

    // Keeps rasterised SVGs in the folder from now on (made when missing), and reads them
    // from there before rasterising; the folder is trimmed to maxBytes in the background and
    // as it grows, and nothing is written while its disk has less free room than reserveBytes
    // beside the picture. An empty path keeps none.
    void KeepRasterisedIn(const std::filesystem::path& folder,
                          uint64_t maxBytes = SpriteDiskCache::kDefaultMaxBytes,
                          uint64_t reserveBytes = 0);

    // From now on, an opaque SVG picture asked for at exactly the size it was rasterised at
    // is made a texture in this pixel format (the frame's own, so that copying it is a plain
    // copy of rows), converted in the background; 0 keeps the rasteriser's format.
    void SetOpaqueFormat(Uint32 format) { opaqueFormat = format; }

    // Destroys every texture made for this renderer (before the renderer goes).
    void ForgetRenderer(SDL_Renderer* renderer);
    void Clear();

    // SVG rasterisations and bitmap reads so far (pictures read from the kept folder are not
    // counted).
    uint64_t RasterisationCount() const { return rasterisations; }
    // Pictures read from the kept folder instead of being rasterised.
    uint64_t KeptReadCount() const { return keptReads; }
    size_t TextureCount() const { return textureCount; }
    // Textures made so far, for every renderer.
    uint64_t TexturesMade() const { return texturesMade; }

  private:
    enum class Kind { Unread, Svg, Bitmap, Broken };
    struct Sized {
        SDL_Renderer* renderer;
        int width, height;  // the size asked of the rasteriser
        SDL_Texture* texture;
        uint64_t lastUse;
        bool opaque;
        // In the opaque format: only for requests of the picture's very size.
        bool framed = false;
        int pictureWidth = 0, pictureHeight = 0;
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

    // An SVG rasterised for one size, on whichever thread: its pixels, or why there are
    // none, and whether they are all opaque.
    struct Raster {
        SurfacePtr surface;
        bool opaque = false;
        bool kept = false;        // read from the kept folder
        bool keptFailed = false;  // could not be written to the kept folder
        bool framed = false;      // converted to the opaque format
        std::string error;
    };
    struct Job {
        std::string sprite;
        SDL_Renderer* renderer;
        int width, height;
        int wantedWidth, wantedHeight;  // the size it is drawn at
        std::shared_ptr<Raster> raster;
        std::shared_ptr<BackgroundJobs::Ticket> ticket;
    };

    File& Read(std::string_view sprite);
    void EvictOldest();
    // The texture of the sprite drawn over width x height if made; `size` gets the size it is
    // rasterised at and `wanted` the whole pixels it is drawn over.
    SDL_Texture* Find(File& f, SDL_Renderer* renderer, float width, float height, bool* opaque,
                      SDL_Point& size, SDL_Point& wanted);
    // A texture for the picture, kept as the sprite's at the size asked (the rasteriser may
    // have given a pixel more); null after one warning.
    SDL_Texture* Keep(std::string_view sprite, File& f, SDL_Renderer* renderer, SDL_Point size,
                      SDL_Surface* pixels, bool opaque, bool framed, bool* opaqueOut);
    // Rasterises (or reads from the kept folder) an SVG source at width x height; an opaque
    // picture of the wanted size is converted to `opaqueFormat` when one is given.
    static void Rasterise(const std::string& source, int width, int height, SDL_Point wanted,
                          Uint32 opaqueFormat, const std::optional<SpriteDiskCache>& kept,
                          Raster& out);

    std::filesystem::path dir;
    size_t maxTextures;
    std::unordered_map<std::string, File, Hash, std::equal_to<>> files;
    std::vector<Job> requests;
    std::optional<SpriteDiskCache> kept;
    BackgroundJobs jobs;
    uint64_t rasterisations = 0;
    uint64_t keptReads = 0;
    bool keptWriteFailed = false;
    Uint32 opaqueFormat = 0;
    uint64_t useClock = 0;
    uint64_t texturesMade = 0;
    size_t textureCount = 0;
};

}  // namespace engine
