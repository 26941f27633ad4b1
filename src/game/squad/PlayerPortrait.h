#pragma once

#include <string>

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace game {

struct UpgradeSO;

// Puts one portrait layer into an image widget. An empty layer hides the widget's picture,
// since an image without a sprite would draw a plain rectangle instead.
void SetPortraitLayer(engine::Image* image, const std::string& sprite);

// Shows a player on an eleven marker: the marker's own sprite (a SpriteRenderer on the pitch
// or a UI Image) becomes the player's body, and the marker's children named "Kit", "Face" and
// "Hair", where it has them, get the other layers and are shown, so that the marker carries
// the whole layered portrait.
void ShowPlayerOnMarker(engine::SceneObject& marker, const UpgradeSO& player);

}  // namespace game
