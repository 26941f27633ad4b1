#include "engine/assets/ImageCodec.h"

#include <SDL_image.h>

#include <cstring>
#include <system_error>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine::ImageCodec {

bool SavePng(SDL_Surface* surface, const std::filesystem::path& file) {
    FAIL_IF_V(!surface, false, Error, "Cannot write {}: there is no picture", file.string());
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        FAIL_IF_V(ec, false, Error, "Cannot write {}: {}", file.string(), ec.message());
    }
    FAIL_IF_V(IMG_SavePNG(surface, file.string().c_str()) != 0, false, Error, "Cannot write {}: {}",
              file.string(), IMG_GetError());
    return true;
}

SurfacePtr Load(const std::filesystem::path& file) {
    std::error_code ec;
    FAIL_IF_V(!std::filesystem::is_regular_file(file, ec), nullptr, Warning,
              "Cannot read {}: no such file", file.string());
    SurfacePtr s(IMG_Load(file.string().c_str()));
    if (!s) Log::Warning("Cannot read {}: {}", file.string(), IMG_GetError());
    return s;
}

SDL_Color PixelAt(SDL_Surface* surface, int x, int y) {
    SDL_Color c{0, 0, 0, 0};
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return c;
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    const int bpp = surface->format->BytesPerPixel;
    const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * bpp;
    uint32_t value = 0;
    switch (bpp) {
        case 1:
            value = *p;
            break;
        case 2: {
            uint16_t v16;
            std::memcpy(&v16, p, 2);
            value = v16;
            break;
        }
        case 3:
            value = SDL_BYTEORDER == SDL_BIG_ENDIAN ? (p[0] << 16 | p[1] << 8 | p[2])
                                                    : (p[0] | p[1] << 8 | p[2] << 16);
            break;
        default:
            std::memcpy(&value, p, 4);
            break;
    }
    if (locked) SDL_UnlockSurface(surface);
    SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace engine::ImageCodec
