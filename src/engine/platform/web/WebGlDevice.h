#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/RenderDevice.h"
#include "engine/platform/web/StbFonts.h"

namespace engine {

// Draws with WebGL (OpenGL ES 2) into a frame buffer of the reference frame's size, which the
// page's canvas shows letterboxed: sprites drawn by the browser's SVG renderer, labels by
// stb_truetype. Needs a current WebGL context.
class WebGlDevice final : public RenderDevice {
  public:
    explicit WebGlDevice(const std::filesystem::path& contentDir);
    ~WebGlDevice() override;
    WebGlDevice(const WebGlDevice&) = delete;
    WebGlDevice& operator=(const WebGlDevice&) = delete;

    // False (with the reason) when the shaders or the frame buffer cannot be had.
    bool Ready(std::string& error) const;

    // Drawing goes into the frame buffer from here until Show.
    void BeginFrame();
    // Shows the frame in the canvas's drawing buffer of width x height pixels, inside the
    // given rectangle (y from the top), with bars of `bars` around it.
    void Show(int width, int height, const PixelRect& viewport, Rgba8 bars);
    // The frame's pixels, 0xAARRGGBB from the top row down.
    std::vector<uint32_t> ReadFrame();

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
    uint64_t TextRasterisations() const override { return rasterisations; }
    // The frame buffer keeps what was drawn into it (the canvas is drawn again from it), so an
    // unchanged frame need not be drawn again, and a changed one only where it changed.
    bool KeepsFrame() const override { return true; }
    bool HasGlyph(char32_t c) override { return fonts.HasGlyph(c); }

    // Textures held for sprites and labels.
    size_t TextureCount() const;

  private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
    };
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
        // A new number for every picture uploaded, so that a texture made again at the address
        // of one gone is never taken for it.
        uint64_t serial = 0;
    };
    static DeviceTexture Handed(const Texture* t, int width, int height, bool opaque) {
        DeviceTexture out;
        out.handle = t;
        out.width = width;
        out.height = height;
        out.opaque = opaque;
        out.serial = t ? t->serial : 0;
        return out;
    }
    struct SizedSprite {
        Texture* texture = nullptr;
        bool opaque = false;
        uint64_t lastUse = 0;
    };
    struct Label {
        std::string text;
        TextStyle style;
        Texture* texture = nullptr;
        uint64_t lastFrame = 0;
    };

    Texture* Upload(int width, int height, const uint8_t* rgba);
    void Destroy(Texture* texture);
    void Quad(const Texture* texture, const Vec2 corners[4], const float uv[4], Rgba8 colour);
    void Flush();
    void EvictOldestSprite();

    GLuint program = 0, buffer = 0, frameBuffer = 0, white = 0;
    Texture frame;
    GLint positionAt = -1, uvAt = -1, colourAt = -1, halfFrameAt = -1;
    bool ready = false;
    std::string failure;

    StbFonts fonts;
    std::unordered_map<std::string, SizedSprite> sprites;  // "name|w|h"
    std::unordered_map<std::string, bool> broken;          // sprites warned about
    std::unordered_map<const void*, Label> labels;
    uint64_t useClock = 0, frameCount = 0, rasterisations = 0, serials = 0;

    // The batch being gathered: triangles with one texture.
    std::vector<Vertex> batch;
    GLuint batchTexture = 0;
};

}  // namespace engine
