#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/common/PlayerOptions.h"

namespace engine {
class Text;
}

namespace game {

// The settings' display choices, kept in the save and in force from the scene's creation: big
// numbers in letters ("1.50M") or scientific form ("1.50e6"), full or reduced motion, and
// normal or large text. Each button switches its choice and says which one is on.
class GameSettings : public engine::Component {
  public:
    engine::Text* numberStyleText = nullptr;
    engine::Text* motionText = nullptr;
    engine::Text* textSizeText = nullptr;

    static void Describe(engine::Fields<GameSettings>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void ToggleNumberStyle();
    void ToggleReducedMotion();
    void ToggleLargeText();

  private:
    // Puts the saved choices in force.
    void Apply();
    void ShowChoices();
    bool Saved(PlayerOption option) const;
    void Flip(PlayerOption option);
};

}  // namespace game
