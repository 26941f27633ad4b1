#pragma once

namespace engine {
class Button;
}

namespace game {

// How faint a button is drawn while what it does cannot be done now.
inline constexpr float kGreyedAlpha = 0.55f;

// Draws the button greyed or not. It stays pressable, so that a press can say why nothing
// happens instead of doing nothing.
void ShowGreyed(engine::Button& button, bool greyed);

}  // namespace game
