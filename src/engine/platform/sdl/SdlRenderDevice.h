#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <unordered_map>

#include "engine/assets/FontCache.h"
#include "engine/assets/SpriteCache.h"
#include "engine/assets/TextRasteriser.h"
#include "engine/platform/RenderDevice.h"
#include "engine/platform/sdl/SoftwareBlit.h"

namespace engine {

// Draws with an SDL renderer into its current target: sprites rasterised by SDL_image, labels
// by SDL_ttf. A sprite comes exactly the size asked for (an SVG keeps its own proportions when
// rasterised, so one drawn at other proportions is stretched once, into a texture of its own),
// and an opaque one in the frame's own pixel format, so that copying it is a plain copy of
// rows. Given the surface SDL's software renderer draws the frame into, it blends pictures into
// it itself, with SDL's own arithmetic but a good deal faster. The SDL renderer (and the
// surface) must outlive this object.
class SdlRenderDevice final : public RenderDevice {
  public:
    SdlRenderDevice(SDL_Renderer* renderer, const std::filesystem::path& contentDir,
                    SDL_Surface* frameSurfaceDrawn = nullptr);
    ~SdlRenderDevice() override;

    void Clear(Rgba8 colour) override;
    void SetClip(const PixelRect* clip) override;
    void FillRect(const PixelRect& rect, Rgba8 colour) override;
    void FillTriangles(const std::vector<Vec2>& points, const std::vector<int>& indices,
                       Rgba8 colour) override;
    void Copy(const DeviceTexture& texture, const PixelRect* source, const Rect& target,
              double degrees, Mirror mirror, Rgba8 tint) override;
    // SVGs are rasterised on helper threads (see SpriteCache::Request).
    DeviceTexture Sprite(std::string_view sprite, float width, float height) override;
    bool AwaitSprites() override { return sprites.AwaitRequests(); }
    void KeepSpritesIn(const std::filesystem::path& folder, uint64_t maxBytes,
                       uint64_t reserveBytes) override {
        sprites.KeepRasterisedIn(folder, maxBytes, reserveBytes);
    }
    bool SpriteSize(std::string_view sprite, int& width, int& height) override;
    DeviceTexture Text(const void* key, std::string_view text, const TextStyle& style) override;
    DeviceTexture MakeTexture(int width, int height, const std::vector<uint32_t>& argb) override;
    void ReleaseTexture(const DeviceTexture& texture) override;
    void EndFrame() override;
    void DropTextures() override;
    uint64_t TextRasterisations() const override { return texts.RasterisationCount(); }
    // Copies blended into the frame surface by this device itself so far.
    uint64_t BlendedHere() const { return blendedHere; }
    // It draws into a surface or a target texture that holds the frame.
    bool KeepsFrame() const override { return true; }
    bool HasGlyph(char32_t c) override { return fonts.HasGlyph(c); }

    SDL_Renderer* Sdl() const { return sdl; }
    SpriteCache& Sprites() { return sprites; }
    FontCache& Fonts() { return fonts; }
    TextRasteriser& Texts() { return texts; }

  private:
    struct Serial {
        uint64_t serial = 0;
        uint64_t lastFrame = 0;
    };
    // The texture's serial: a new one when it was just made (`fresh`) or is not known.
    DeviceTexture Known(SDL_Texture* texture, int width, int height, bool opaque, bool fresh);
    // A sprite's texture as drawn: `source` (holding picture `serial`) stretched to width x
    // height, in the frame's format when opaque; made once and kept while it is drawn.
    DeviceTexture Sized(SDL_Texture* source, uint64_t serial, int width, int height, bool opaque);
    void DropSized();
    // SDL's software renderer stretches a blended copy through a picture it makes for the
    // call, and blends a tinted one slowly; this stretches and tints it into a kept scratch
    // texture first (from the nearest pixels when stretched by a quarter or less) and blends
    // that pixel for pixel, a good deal faster. False (nothing drawn) where that does not
    // apply.
    // The stretch of a picture with a serial is made once and kept while it is drawn.
    bool StretchInTwo(SDL_Texture* texture, uint64_t serial, const SDL_Rect* source,
                      const SDL_FRect& target, Rgba8 tint);
    // The texture's `source` stretched and tinted over the top left w x h pixels of `target`,
    // as StretchInTwo draws it.
    void StretchInto(SDL_Texture* target, SDL_Texture* texture, const SDL_Rect* source, int w,
                     int h, Rgba8 tint);
    // Targets wider or taller than this are left to SDL.
    static constexpr int kMaxStretch = 4096;
    struct KeptStretch {
        SDL_Texture* texture = nullptr;  // null until it is drawn in a second frame
        uint64_t serial = 0;
        uint64_t firstFrame = 0;
        uint64_t lastFrame = 0;
        uint64_t bytes = 0;
    };
    // The kept stretch of `part` of the texture (holding picture `serial`) to w x h with the
    // tint, made when it is drawn in a second frame (a stretch drawn once is not kept); null
    // when there is none yet, or it cannot be made or kept.
    const KeptStretch* StretchKept(SDL_Texture* texture, uint64_t serial, const SDL_Rect& part,
                                   Uint32 format, int w, int h, Rgba8 tint);
    void ForgetStretch(const KeptStretch& kept);

    // Blends the texture (holding picture `serial`) into the frame surface itself, exactly as
    // the SDL calls would: a copy pixel for pixel, or a stretch by a quarter or less. False
    // (nothing drawn) where that does not apply: no frame surface, another target, another
    // pixel format, a larger stretch.
    bool BlendHere(SDL_Texture* texture, uint64_t serial, const SDL_Rect* source,
                   const SDL_FRect& target, Rgba8 tint);
    struct Captured {
        std::vector<uint32_t> argb;
        int width = 0, height = 0;
        PixelRect solid;
        uint64_t serial = 0;
        uint64_t lastFrame = 0;
        // The picture last met and the frame it was first met in, before it is read.
        uint64_t metSerial = 0;
        uint64_t metFrame = 0;
    };
    // The texture's pixels, read once for each picture it holds, once it is drawn in a second
    // frame: a picture drawn in one frame only (the first frame after the start, a label that
    // changes every frame) costs less drawn by SDL, with the same pixels, than read and kept.
    // Null when they cannot be read or are not read yet.
    const Captured* PixelsOf(SDL_Texture* texture, uint64_t serial, int width, int height);
    void Forget(SDL_Texture* texture);
    struct Scratch;
    // A kept target texture of the format, at least width x height; null when none can be made.
    Scratch* ScratchFor(Uint32 format, int width, int height);

    struct SizedKey {
        const void* source;
        int width, height;
        bool operator==(const SizedKey&) const = default;
    };
    struct SizedHash {
        size_t operator()(const SizedKey& k) const {
            return std::hash<const void*>{}(k.source) ^ (static_cast<size_t>(k.width) << 20) ^
                   static_cast<size_t>(k.height);
        }
    };
    struct SizedTexture {
        SDL_Texture* texture = nullptr;
        uint64_t sourceSerial = 0;
        uint64_t lastFrame = 0;
    };

    struct StretchKey {
        const void* source;
        uint64_t serial;
        int x, y, w, h;
        int width, height;
        uint32_t tint;
        bool operator==(const StretchKey&) const = default;
    };
    struct StretchHash {
        size_t operator()(const StretchKey& k) const {
            size_t h = std::hash<const void*>{}(k.source) ^ (k.serial * 0x9e3779b97f4a7c15ull);
            for (const int v : {k.x, k.y, k.w, k.h, k.width, k.height})
                h = h * 31 + static_cast<size_t>(v);
            return h ^ k.tint;
        }
    };
    // At most this many bytes of kept stretches (and as many again of their pixels read back):
    // the middle piece of a panel as large as the screen takes about 5 MB.
    static constexpr uint64_t kMaxStretchBytes = 32ull << 20;

    SDL_Renderer* sdl;
    SDL_Surface* frameSurface;
    SoftwareBlit blit;
    std::unordered_map<SDL_Texture*, Captured> captured;
    SpriteCache sprites;
    FontCache fonts;
    TextRasteriser texts;
    std::vector<SDL_Vertex> vertices;
    std::unordered_map<const void*, Serial> serials;
    std::unordered_map<SizedKey, SizedTexture, SizedHash> sized;
    std::unordered_map<StretchKey, KeptStretch, StretchHash> stretches;
    uint64_t stretchBytes = 0;
    uint64_t lastSerial = 0;
    uint64_t blendedHere = 0;
    uint64_t frame = 0;
    bool software = false;
    bool clipOn = false;
    SDL_Rect clipRect{};
    struct Scratch {
        SDL_Texture* texture = nullptr;
        Uint32 format = 0;
        int width = 0, height = 0;
    };
    Scratch scratches[2];
};

}  // namespace engine
