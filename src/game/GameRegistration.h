#pragma once

namespace game {

// Registers every component and data asset type of the game with the type registry, so that
// scene and data files may name them. Call once before loading content; calling again does
// nothing new.
void RegisterGameComponents();

}  // namespace game
