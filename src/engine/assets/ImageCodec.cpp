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

namespace {

// Collects what SDL writes into memory, so that encoding and writing a file are two steps
// with their own errors.
struct MemoryWriter {
    static size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        auto* bytes = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
        const auto* p = static_cast<const unsigned char*>(data);
        bytes->insert(bytes->end(), p, p + size * count);
        return count;
    }
    static Sint64 Size(SDL_RWops* rw) {
        return static_cast<Sint64>(
            static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
    }
    // The encoder only appends; it may ask where it is.
    static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
        const Sint64 end = Size(rw);
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return end;
        return SDL_SetError("cannot seek while encoding");
    }
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static int Close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
};

}  // namespace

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
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&picture.argb[static_cast<size_t>(y) * static_cast<size_t>(argb->w)],
                    static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    if (locked) SDL_UnlockSurface(argb.get());
    return picture;
}

std::optional<std::vector<unsigned char>> EncodePng(const Picture& picture, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.argb.size() !=
            static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
        error = fmt::format("a picture of {} x {} with {} pixels cannot be encoded", picture.width,
                            picture.height, picture.argb.size());
        return std::nullopt;
    }
    // SDL only reads the pixels it is lent here.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(picture.argb.data()), picture.width, picture.height, 32,
        picture.width * 4, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        error = SDL_GetError();
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return std::nullopt;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->write = MemoryWriter::Write;
    rw->size = MemoryWriter::Size;
    rw->seek = MemoryWriter::Seek;
    rw->read = MemoryWriter::Read;
    rw->close = MemoryWriter::Close;
    if (IMG_SavePNG_RW(surface.get(), rw, 1) != 0) {
        error = IMG_GetError();
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine::ImageCodec
