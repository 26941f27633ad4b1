#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <unordered_map>

#include "engine/assets/FontCache.h"
#include "engine/assets/SpriteCache.h"
#include "engine/assets/TextRasteriser.h"
#include "engine/platform/RenderDevice.h"

namespace engine {

// Draws with an SDL renderer into its current target: sprites rasterised by SDL_image, labels
// by SDL_ttf. The SDL renderer must outlive this object.
class SdlRenderDevice final : public RenderDevice {
  public:
    SdlRenderDevice(SDL_Renderer* renderer, const std::filesystem::path& contentDir);
    ~SdlRenderDevice() override;

    void Clear(Rgba8 colour) override;
    void SetClip(const PixelRect* clip) override;
    void FillRect(const PixelRect& rect, Rgba8 colour) override;
    void FillTriangles(const std::vector<Vec2>& points, const std::vector<int>& indices,
                       Rgba8 colour) override;
    void Copy(const DeviceTexture& texture, const PixelRect* source, const Rect& target,
              double degrees, Mirror mirror, Rgba8 tint) override;
    DeviceTexture Sprite(std::string_view sprite, float width, float height) override;
    bool SpriteSize(std::string_view sprite, int& width, int& height) override;
    DeviceTexture Text(const void* key, std::string_view text, const TextStyle& style) override;
    DeviceTexture MakeTexture(int width, int height, const std::vector<uint32_t>& argb) override;
    void ReleaseTexture(const DeviceTexture& texture) override;
    void EndFrame() override;
    void DropTextures() override;
    uint64_t TextRasterisations() const override { return texts.RasterisationCount(); }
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

    SDL_Renderer* sdl;
    SpriteCache sprites;
    FontCache fonts;
    TextRasteriser texts;
    std::vector<SDL_Vertex> vertices;
    std::unordered_map<const void*, Serial> serials;
    uint64_t lastSerial = 0;
    uint64_t frame = 0;
};

}  // namespace engine
