#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The content's SVG sprites, drawn into pixels by the browser's own SVG renderer at any size
// (the desktop rasterises them with SDL_image). The browser decodes pictures only
// asynchronously, so every sprite is decoded once before the game starts; after that each
// size is drawn at once.
namespace BrowserSprites {

// Decodes every file under the folder (in the page's file system), then calls `done` with
// `arg`. A file the browser cannot decode is left out with a warning on the console.
void Prepare(const std::filesystem::path& spritesDir, void (*done)(void*), void* arg);

// The sprite's own size (the SVG's document size); false for a sprite that is missing or
// could not be decoded.
bool NaturalSize(std::string_view sprite, int& width, int& height);

// The sprite drawn over width x height pixels, as bytes R, G, B, A from the top row down,
// straight alpha; empty when it cannot be drawn.
std::vector<uint8_t> Draw(std::string_view sprite, int width, int height);

}  // namespace BrowserSprites

}  // namespace engine
