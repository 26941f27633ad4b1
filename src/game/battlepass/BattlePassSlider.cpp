/*
 * Draws the XP bar, its "value / maximum" text and the level number from the figures the
 * controller passes in. The slider is the one store of those figures: the XP text is read back
 * from it, so it has to be written after the slider is set. Missing widgets are skipped.
 */
#include "game/battlepass/BattlePassSlider.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/text/Culture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

void BattlePassSlider::Describe(engine::Fields<BattlePassSlider>& f) {
    f.Ref("slider", &BattlePassSlider::slider);
    f.Ref("xpText", &BattlePassSlider::xpText);
    f.Ref("levelText", &BattlePassSlider::levelText);
}

void BattlePassSlider::Initialize(bool hasCompletedSeason, float value, float maxValue, int level) {
    if (slider) slider->minValue = 0;
    if (hasCompletedSeason) {
        MaxLevelReached(level);
        return;
    }
    if (slider) {
        // The maximum goes in before the value, as the bar keeps its value within its limits and
        // would otherwise measure it against the old maximum.
        slider->maxValue = maxValue;
        slider->SetValue(value);
    }
    SetLevelText(level);
    SetXpText();
}

void BattlePassSlider::ConfigureAfterLevelUp(float targetXp, int level) {
    if (targetXp == 0) {
        MaxLevelReached(level);
        return;
    }
    if (slider) {
        slider->maxValue = targetXp;
        slider->SetValue(0);
    }
    SetLevelText(level);
    SetXpText();
}

void BattlePassSlider::UpdateVisual(float value) {
    if (slider) slider->SetValue(value);
    SetXpText();
}

void BattlePassSlider::MaxLevelReached(int level) {
    if (slider) {
        slider->maxValue = 1;
        slider->SetValue(1);
    }
    SetLevelText(level);
    if (xpText) xpText->SetText("");
}

void BattlePassSlider::SetLevelText(int level) {
    if (levelText) levelText->SetText(std::to_string(level));
}

void BattlePassSlider::SetXpText() {
    // Without a slider there are no figures to show, so the text stays as it was.
    if (!xpText || !slider) return;
    const engine::Culture& culture = GetScene().GetCulture();
    xpText->SetText(culture.FormatFloatGeneral(slider->Value()) + " / " +
                    culture.FormatFloatGeneral(slider->maxValue));
}

}  // namespace game
