#pragma once

namespace game {

// Registers the offline earnings' components.
void RegisterOfflineTypes();

}  // namespace game
