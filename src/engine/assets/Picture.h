#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A picture in memory, free of any platform's type: width x height pixels of 32-bit ARGB
// (0xAARRGGBB, straight alpha) from the top row down, as RenderDevice::MakeTexture takes them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;

    // The pixel at (x, y); transparent black outside the picture.
    uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    bool operator==(const Picture&) const = default;
};

}  // namespace engine
