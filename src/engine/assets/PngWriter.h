#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// How the pixels of a row are laid out in memory.
enum class PixelLayout {
    Rgb24,     // bytes R, G, B
    Rgba32,    // bytes R, G, B, A
    Xrgb8888,  // 32-bit words 0x..RRGGBB in the machine's byte order (no alpha)
    Argb8888,  // 32-bit words 0xAARRGGBB in the machine's byte order
};

// Rows of pixels to encode as a PNG.
struct PngPixels {
    const unsigned char* data = nullptr;  // the first row
    int width = 0, height = 0;
    int pitch = 0;  // bytes from one row to the next
    PixelLayout layout = PixelLayout::Rgba32;
};

// PNG encoding made for screenshots: fast deflate in bands of rows compressed side by side and
// joined into one stream, so that a whole frame is written in a few milliseconds. Any PNG reader
// reads the result; the pixels come back exactly.
namespace PngWriter {

// The PNG file's bytes (RGB, or RGBA when the layout has alpha); empty with the reason in
// `error` for a picture without pixels.
std::vector<unsigned char> Encode(const PngPixels& pixels, std::string& error);

}  // namespace PngWriter

}  // namespace engine
