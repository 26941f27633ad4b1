#include "game/battlepass/BattlePassUI.h"

#include "engine/ui/CanvasGroup.h"

namespace game {

void BattlePassUI::Describe(engine::Fields<BattlePassUI>& f) {
    f.Ref("canvasGroup", &BattlePassUI::canvasGroup);
    f.Method("Show", &BattlePassUI::Show);
    f.Method("Hide", &BattlePassUI::Hide);
}

void BattlePassUI::OnStart() {
    Hide();
}

void BattlePassUI::Show() {
    if (!canvasGroup) return;
    canvasGroup->alpha = 1;
    canvasGroup->interactable = true;
    canvasGroup->blocksRaycasts = true;
}

void BattlePassUI::Hide() {
    if (!canvasGroup) return;
    canvasGroup->alpha = 0;
    // Buttons under a hidden panel must not be pressable, by a finger or a script.
    canvasGroup->interactable = false;
    canvasGroup->blocksRaycasts = false;
}

bool BattlePassUI::IsShown() const {
    return canvasGroup && canvasGroup->alpha > 0;
}

}  // namespace game
