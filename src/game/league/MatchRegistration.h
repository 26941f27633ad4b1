#pragma once

namespace game {

// Registers the match components (the engine, its commentary lines and the pitch picture)
// with the type registry.
void RegisterMatchTypes();

}  // namespace game
