#pragma once

namespace game {

// Registers the battle pass's components and data assets with the type registry.
void RegisterBattlePassTypes();

}  // namespace game
