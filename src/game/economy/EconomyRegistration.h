#pragma once

namespace game {

// Registers the economy's components and the player catalogue's asset type.
void RegisterEconomyTypes();

}  // namespace game
