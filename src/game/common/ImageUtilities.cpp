/*
 * Reads and writes pictures through the engine's codec and wraps a loaded one as a sprite;
 * failures are logged, not thrown.
 */
#include "game/common/ImageUtilities.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
namespace game {

std::optional<engine::Picture> ImageUtilities::GetTextureAtPath(const std::filesystem::path& path) {
    // Warns on its own for a missing or unreadable file.
    return engine::ImageCodec::ReadPicture(path);
}

void ImageUtilities::SaveTextureToPath(const engine::Picture* texture,
                                       const std::filesystem::path& path) {
    FAIL_IF(!texture, Error, "Error saving image: there is no texture to save");
    std::string error;
    const auto bytes = engine::ImageCodec::EncodePng(*texture, error);
    FAIL_IF(!bytes, Error, "Error saving image: {}", error);
    // Opened only once encoding has succeeded, because truncation empties an existing file: a
    // picture that cannot be encoded leaves the old one intact.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    FAIL_IF(!file, Error, "Error saving image: cannot open {}: {}", path.string(),
            std::strerror(errno));
    file.write(reinterpret_cast<const char*>(bytes->data()),
               static_cast<std::streamsize>(bytes->size()));
    // Closing flushes what is still buffered, so a write that fails only then is caught by the
    // check below.
    file.close();
    FAIL_IF(!file, Error, "Error saving image: cannot write {}: {}", path.string(),
            std::strerror(errno));
    engine::Log::Info("Image saved successfully!");
}

std::optional<Sprite> ImageUtilities::SpriteFromTexture(const engine::Picture* texture) {
    if (!texture) return std::nullopt;
    Sprite s;
    // Only the pointer is kept, so the picture must outlive the sprite.
    s.texture = texture;
    s.rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    return s;
}

}  // namespace game
