#pragma once

namespace game {

// Registers the shop, the player card and the eleven markers' components.
void RegisterSquadTypes();

}  // namespace game
