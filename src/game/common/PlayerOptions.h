#pragma once

namespace engine {
class Scene;
}

namespace game {

// The player's display choices that every floor may need to follow, read from the save.
// The settings panel (the shell) writes them.

// Without bounces, sliding floating texts or sliding and growing panels.
bool ReducedMotion(const engine::Scene& scene);
// How much larger than authored the labels are drawn with large text chosen.
inline constexpr float kLargeTextScale = 1.2f;

}  // namespace game
