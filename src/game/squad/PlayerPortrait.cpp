/*
 * Draws a player as stacked pictures: the body on the marker itself, with kit, face and hair on
 * its children of those names. SetSprite hides whether an object uses a SpriteRenderer or an
 * Image.
 */
#include "game/squad/PlayerPortrait.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/economy/UpgradeSO.h"

namespace game {
namespace {

// Sets the sprite of whichever picture the object carries; true when it carries one.
bool SetSprite(engine::SceneObject& o, const std::string& sprite) {
    if (auto* s = o.Get<engine::SpriteRenderer>()) {
        s->sprite = sprite;  // an empty sprite draws nothing
        return true;
    }
    if (auto* image = o.Get<engine::Image>()) {
        SetPortraitLayer(image, sprite);
        return true;
    }
    return false;
}

}  // namespace

void SetPortraitLayer(engine::Image* image, const std::string& sprite) {
    if (!image) return;
    image->sprite = sprite;
    // An Image with no sprite is disabled, so a player with an empty hairImage doesn't keep the
    // previous player's hair.
    image->SetEnabled(!sprite.empty());
}

void ShowPlayerOnMarker(engine::SceneObject& marker, const UpgradeSO& player) {
    SetSprite(marker, player.bodyImage);
    const std::pair<const char*, const std::string*> layers[] = {
        {"Kit", &player.kitImage}, {"Face", &player.faceImage}, {"Hair", &player.hairImage}};
    // A layer that is missing or carries no picture is skipped, and the others are still set.
    for (const auto& [name, sprite] : layers)
        if (engine::SceneObject* layer = marker.Find(name); layer && SetSprite(*layer, *sprite))
            layer->SetActive(true);
}

}  // namespace game
