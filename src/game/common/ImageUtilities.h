#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/Picture.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace game {

// A sprite cut from a texture: the part of it shown, the point it turns around (fractions of
// the part, (0.5, 0.5) the centre) and how many pixels make one world unit. It does not own
// the texture.
struct Sprite {
    const engine::Picture* texture = nullptr;
    engine::Rect rect;
    engine::Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

// Reading and writing pictures the player keeps (a club logo photo, a screenshot).
class ImageUtilities {
  public:
    // The picture in the file as a texture of 32-bit ARGB pixels at the picture's own size;
    // none (with a warning) when the file is missing or is not a picture.
    static std::optional<engine::Picture> GetTextureAtPath(const std::filesystem::path& path);
    // Encodes the texture as PNG and writes it to the file. Logs "Image saved successfully!",
    // or the error "Error saving image: " and why.
    static void SaveTextureToPath(const engine::Picture* texture,
                                  const std::filesystem::path& path);
    // A sprite over the whole texture, pivot at its centre, 100 pixels per unit; none for no
    // texture.
    static std::optional<Sprite> SpriteFromTexture(const engine::Picture* texture);
};

}  // namespace game
