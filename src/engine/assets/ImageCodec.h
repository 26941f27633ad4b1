#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Picture.h"

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// Reading and writing picture files.
namespace ImageCodec {

// Writes the surface as a PNG file, making its folder when missing. False with an error line
// when the surface is null or the file cannot be written.
bool SavePng(SDL_Surface* surface, const std::filesystem::path& file);
// Reads a PNG (or any picture SDL_image knows); null with a warning for a missing or
// unreadable file.
SurfacePtr Load(const std::filesystem::path& file);
// The colour of one pixel, whatever the surface's format; transparent black outside it.
SDL_Color PixelAt(SDL_Surface* surface, int x, int y);

// Reads a picture file (PNG or any picture SDL_image knows) as 32-bit ARGB pixels at its own
// size; none with a warning for a missing or unreadable file.
std::optional<Picture> ReadPicture(const std::filesystem::path& file);
// The picture encoded as PNG; none with the reason in `error` (a picture without pixels, or
// one whose pixel count does not match its size, cannot be encoded).
std::optional<std::vector<unsigned char>> EncodePng(const Picture& picture, std::string& error);

}  // namespace ImageCodec

}  // namespace engine
