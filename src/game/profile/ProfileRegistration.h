#pragma once

namespace game {

// Registers the club profile's components with the type registry.
void RegisterProfileTypes();

}  // namespace game
