#pragma once

namespace game {

// Registers every component and data asset type of the game, and the engine's widget and
// input components it builds on, with the type registry, so that scene and data files may
// name them. Call once before loading content; calling again does
// nothing new.
void RegisterGameComponents();

}  // namespace game
