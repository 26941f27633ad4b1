#pragma once

namespace game {

// Registers the menu and shell components and data assets with the type registry.
void RegisterShellTypes();

}  // namespace game
