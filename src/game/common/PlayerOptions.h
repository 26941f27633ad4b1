#pragma once

namespace engine {
class Scene;
}

namespace game {

// The player's display choices, kept in the save, that every floor may need to follow. They are
// saved here, below every floor; the settings panel (the shell) changes them through this.
enum class PlayerOption {
    // Big numbers in scientific form ("1.50e6") instead of letters ("1.50M").
    ScientificNumbers,
    // No bounce, no sliding texts or panels.
    ReducedMotion,
    // Every label drawn larger, still within its box.
    LargeText,
};

// Whether the player chose it; false in a scene without a save.
bool PlayerOptionOn(const engine::Scene& scene, PlayerOption option);
// Saves the player's choice (nothing without a save).
void SetPlayerOption(engine::Scene& scene, PlayerOption option, bool on);

// Without bounces, sliding floating texts or sliding and growing panels.
bool ReducedMotion(const engine::Scene& scene);
// How much larger than authored the labels are drawn with large text chosen.
inline constexpr float kLargeTextScale = 1.2f;

}  // namespace game
