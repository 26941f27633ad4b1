#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/assets/TextLayout.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A rectangle of whole pixels of the reference frame.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A colour in bytes, as the drawing back ends take it.
struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct Mirror {
    bool horizontal = false;
    bool vertical = false;
};

// A picture held by a back end. Valid until the back end drops its textures (or, for a
// texture made with MakeTexture, until it is released).
struct DeviceTexture {
    const void* handle = nullptr;
    int width = 0, height = 0;
    bool opaque = false;  // every pixel fully opaque: may be copied without blending
    // Which picture the handle holds: a new number whenever a handle is given a new picture
    // (a handle freed and made again, a label drawn anew), so that two calls with the same
    // handle and serial draw the same. 0 from a back end that does not keep its frame.
    uint64_t serial = 0;
    // A part of the picture whose every pixel is fully opaque, as far as the back end knows
    // (empty when it does not): drawn untinted and unturned, it paints over what lies under.
    PixelRect solid;
    explicit operator bool() const { return handle != nullptr; }
};

// What the renderer's scene walk draws with: one interface, a back end per platform (SDL's
// renderer on the desktop, WebGL in the browser). Coordinates are reference pixels of the
// reference frame; colours are straight (not premultiplied) alpha, blended "over".
class RenderDevice {
  public:
    virtual ~RenderDevice();

    // Fills the whole frame, clip or no clip.
    virtual void Clear(Rgba8 colour) = 0;
    // Limits the drawing that follows to the rectangle; null lifts the limit.
    virtual void SetClip(const PixelRect* clip) = 0;
    virtual void FillRect(const PixelRect& rect, Rgba8 colour) = 0;
    // Triangles through the points (three indices a triangle), in one colour.
    virtual void FillTriangles(const std::vector<Vec2>& points, const std::vector<int>& indices,
                               Rgba8 colour) = 0;
    // Copies the texture's `source` part (all of it when null) over `target`, its colour
    // multiplied by `tint`, mirrored, then turned by `degrees` clockwise about the target's
    // centre. An opaque texture at full tint alpha is copied without blending.
    virtual void Copy(const DeviceTexture& texture, const PixelRect* source, const Rect& target,
                      double degrees, Mirror mirror, Rgba8 tint) = 0;

    // A sprite of the content's sprites folder rasterised to cover width x height pixels; an
    // empty texture (after one warning) for a missing or broken file. A back end may rasterise
    // in the background: an empty texture then, until AwaitSprites has brought it in.
    virtual DeviceTexture Sprite(std::string_view sprite, float width, float height) = 0;
    // Waits for the sprites Sprite gave nothing for while their pictures were being made in the
    // background; true when any was waiting (asked again, Sprite gives them now).
    virtual bool AwaitSprites() { return false; }
    // Keeps rasterised sprites in the folder between runs, where the back end can, so that a
    // later start reads them instead of rasterising them again: at most maxBytes of them, and
    // none written while the disk has less free room than reserveBytes (the save's needs).
    virtual void KeepSpritesIn(const std::filesystem::path& folder, uint64_t maxBytes,
                               uint64_t reserveBytes) {
        (void)folder;
        (void)maxBytes;
        (void)reserveBytes;
    }
    // The sprite's own size in pixels; false when the file is missing or broken.
    virtual bool SpriteSize(std::string_view sprite, int& width, int& height) = 0;
    // A label's picture, kept under `key` and made again only when the text or style change;
    // empty when there is nothing to draw.
    virtual DeviceTexture Text(const void* key, std::string_view text, const TextStyle& style) = 0;
    // A texture of width x height pixels, 0xAARRGGBB from the top row down; the caller
    // releases it (before the back end goes).
    virtual DeviceTexture MakeTexture(int width, int height, const std::vector<uint32_t>& argb) = 0;
    virtual void ReleaseTexture(const DeviceTexture& texture) = 0;

    // The end of a frame's drawing: labels not drawn lately are forgotten.
    virtual void EndFrame() = 0;
    // Forgets every sprite and label texture (when the device lost them).
    virtual void DropTextures() = 0;
    // Labels rasterised so far.
    virtual uint64_t TextRasterisations() const = 0;
    // Whether the frame keeps what was drawn until it is drawn over, so that what did not
    // change since the last frame need not be drawn again. Such a back end gives every
    // texture a serial.
    virtual bool KeepsFrame() const = 0;
    // Whether the labels' font has a picture of the character (a Unicode code point); true
    // for a back end that cannot tell.
    virtual bool HasGlyph(char32_t c);
};

// A label's spans with its markup (colour and bold tags) read: the parser every back end
// rasterises labels with.
std::vector<TextSpan> MarkupSpans(std::string_view text, Color color, bool bold);

}  // namespace engine
