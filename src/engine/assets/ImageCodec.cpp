/*
 * Moves pictures between files, SDL surfaces and plain ARGB memory, leaving decoding to SDL_image
 * and encoding to PngWriter. SavePng and EncodePng both describe their pixels to PngWriter::Encode
 * as a pointer, size, row pitch and layout; ReadPicture goes through Load and then a conversion to
 * one fixed format. Failures come back as false, null or an empty optional. Surfaces that need
 * locking are locked just while their pixels are read.
 */
#include "engine/assets/ImageCodec.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/assets/PngWriter.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine::ImageCodec {

namespace {

// The layout PngWriter reads for a surface of this format, if it reads it as it is.
std::optional<PixelLayout> LayoutOf(Uint32 format) {
    // RGB888 is SDL's name for 32-bit pixels with an unused top byte, hence Xrgb8888, while RGB24
    // is three bytes in memory order. An empty result tells SavePng to convert first.
    switch (format) {
        case SDL_PIXELFORMAT_RGB888:
            return PixelLayout::Xrgb8888;
        case SDL_PIXELFORMAT_ARGB8888:
            return PixelLayout::Argb8888;
        case SDL_PIXELFORMAT_RGB24:
            return PixelLayout::Rgb24;
        case SDL_PIXELFORMAT_RGBA32:
            return PixelLayout::Rgba32;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool SavePng(SDL_Surface* surface, const std::filesystem::path& file) {
    FAIL_IF_V(!surface, false, Error, "Cannot write {}: there is no picture", file.string());
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        FAIL_IF_V(ec, false, Error, "Cannot write {}: {}", file.string(), ec.message());
    }
    // Other formats are converted first, keeping their alpha when they have one.
    SurfacePtr converted;
    std::optional<PixelLayout> layout = LayoutOf(surface->format->format);
    if (!layout) {
        const Uint32 to = SDL_ISPIXELFORMAT_ALPHA(surface->format->format) ? SDL_PIXELFORMAT_RGBA32
                                                                           : SDL_PIXELFORMAT_RGB24;
        converted.reset(SDL_ConvertSurfaceFormat(surface, to, 0));
        FAIL_IF_V(!converted, false, Error, "Cannot write {}: {}", file.string(), SDL_GetError());
        // Just the local pointer moves to the copy; the caller's surface stays as it was, and
        // converted owns the copy until the function returns, past the encoding.
        surface = converted.get();
        layout = LayoutOf(to);
    }
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    std::string error;
    const std::vector<unsigned char> png =
        PngWriter::Encode({static_cast<const unsigned char*>(surface->pixels), surface->w,
                           surface->h, surface->pitch, *layout},
                          error);
    if (locked) SDL_UnlockSurface(surface);
    FAIL_IF_V(png.empty(), false, Error, "Cannot write {}: {}", file.string(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    // Checked after close, because buffered bytes may be written out only then; the stream's fail
    // state also holds an earlier failure to open or write.
    FAIL_IF_V(!out, false, Error, "Cannot write {}: {}", file.string(), std::strerror(errno));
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
        // Three-byte pixels have no integer type to copy into, so the value is put together in the
        // machine's byte order: bytes 0x10, 0x20, 0x30 give 0x302010 on a little-endian machine.
        case 3:
            value = SDL_BYTEORDER == SDL_BIG_ENDIAN ? (p[0] << 16 | p[1] << 8 | p[2])
                                                    : (p[0] | p[1] << 8 | p[2] << 16);
            break;
        default:
            std::memcpy(&value, p, 4);
            break;
    }
    if (locked) SDL_UnlockSurface(surface);
    // Turns the raw value into channels by the format's masks or palette; a format without alpha
    // gives 255.
    SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

std::optional<Picture> ReadPicture(const std::filesystem::path& file) {
    // Warns on its own for a missing or unreadable file.
    SurfacePtr loaded = Load(file);
    if (!loaded) return std::nullopt;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    FAIL_IF_V(!argb, std::nullopt, Warning, "Cannot read {}: {}", file.string(), SDL_GetError());
    Picture picture;
    picture.width = argb->w;
    picture.height = argb->h;
    picture.argb.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    const bool locked = SDL_MUSTLOCK(argb.get()) && SDL_LockSurface(argb.get()) == 0;
    // Copied row by row: the picture has no gaps between rows, while the surface's pitch may
    // include padding.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&picture.argb[static_cast<size_t>(y) * static_cast<size_t>(argb->w)],
                    static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    if (locked) SDL_UnlockSurface(argb.get());
    return picture;
}

std::optional<std::vector<unsigned char>> EncodePng(const Picture& picture, std::string& error) {
    // The sign tests come first so that a negative size never reaches the casts to size_t, where
    // it would turn into a huge number.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.argb.size() !=
            static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
        error = fmt::format("a picture of {} x {} with {} pixels cannot be encoded", picture.width,
                            picture.height, picture.argb.size());
        return std::nullopt;
    }
    // Each pixel is a native 32-bit word, which is how PngWriter reads Argb8888, so the cast to
    // bytes holds for either byte order; the pitch is width * 4 as the rows are packed.
    std::vector<unsigned char> png =
        PngWriter::Encode({reinterpret_cast<const unsigned char*>(picture.argb.data()),
                           picture.width, picture.height, picture.width * 4, PixelLayout::Argb8888},
                          error);
    if (png.empty()) return std::nullopt;
    return png;
}

}  // namespace engine::ImageCodec
