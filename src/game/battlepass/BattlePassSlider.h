#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

// The pass's XP bar: the XP gathered towards the next level against what the level costs,
// "value / maximum" beside it and the level; a full bar with no XP text once the season is
// complete.
class BattlePassSlider : public engine::Component {
  public:
    engine::Slider* slider = nullptr;
    engine::Text* xpText = nullptr;
    engine::Text* levelText = nullptr;

    static void Describe(engine::Fields<BattlePassSlider>& f);

    // Sets the bar up at a build of the pass.
    void Initialize(bool hasCompletedSeason, float value, float maxValue, int level);
    // Restarts the bar at 0 of the new level's cost; a cost of 0 shows the completed look.
    void ConfigureAfterLevelUp(float targetXp, int level);
    // Moves the bar after an XP gain (kept within 0 and the maximum).
    void UpdateVisual(float value);
    // The completed look: a full bar, the level, no XP text.
    void MaxLevelReached(int level);

  private:
    void SetLevelText(int level);
    // "value / maximum" from what the bar itself holds.
    void SetXpText();
};

}  // namespace game
