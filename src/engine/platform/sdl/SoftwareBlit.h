#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of a picture's pixels.
struct PicturePart {
    int x = 0, y = 0, w = 0, h = 0;
};

// A picture's pixels in memory, 0xAARRGGBB (straight alpha), row after row.
struct PixelView {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;       // pixels from one row to the next
    PicturePart opaque;  // where every pixel is known to be opaque: copied, not blended
};

// A frame's pixels, 0x??RRGGBB (the top byte as SDL's software renderer leaves it), and the
// rectangle the drawing is limited to.
struct FrameView {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // pixels from one row to the next
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

// A large rectangle of the picture whose every pixel is fully opaque (empty when there is
// none): the whole picture less the edges peeled off, the one with the most pixels that are not
// opaque first, until none is left inside.
PicturePart OpaquePart(const PixelView& picture);

// The arithmetic SDL's software renderer blends a picture over a frame without alpha with: it
// takes another one for each kind of picture and call.
enum class BlendFormula : uint8_t {
    // A picture in SDL's own ARGB order: each channel (s * a >> 8) + (d * (255 - a) >> 8).
    Argb,
    // A picture in ABGR order: each channel d + ((s - d) * a >> 8).
    Abgr,
    // Any picture drawn tinted in one go: the tinted colour premultiplied by its alpha, then
    // s + d * (255 - a) / 255, every division rounded down; the top byte cleared.
    Tinted,
};

// Blends a picture over a frame with the very arithmetic of SDL's software renderer, so that
// what it draws is the same to the bit as SDL's own drawing, only faster: the picture's part
// `srcX, srcY, srcW x srcH`, its colour multiplied by the tint (each channel times the tint's,
// divided by 255, as SDL modulates) and then, at `dstX, dstY` over `dstW x dstH` pixels, taken
// from the nearest pixels where the sizes differ (as SDL stretches with its nearest-pixel
// mode), blended "over" by the formula. Only the pixels inside the frame's clip are touched.
class SoftwareBlit {
  public:
    void Blend(const PixelView& picture, int srcX, int srcY, int srcW, int srcH,
               const FrameView& frame, int dstX, int dstY, int dstW, int dstH, uint8_t tintR,
               uint8_t tintG, uint8_t tintB, uint8_t tintA, BlendFormula formula);

  private:
    std::vector<int> columns;  // the source column of each target column, when stretched
};

}  // namespace engine
