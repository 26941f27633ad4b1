/*
 * Puts the player's saved display choices in force and names them on the settings' labels. A
 * toggle goes through Flip, which saves the opposite choice, applies the saved state and rewrites
 * the labels. No choice is held in a member; each is read from the save when needed, so the save
 * must be written before Apply or ShowChoices runs.
 */
#include "game/shell/GameSettings.h"

#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/common/PlayerOptions.h"
#include "game/economy/DoubleUtilities.h"

namespace game {

void GameSettings::Describe(engine::Fields<GameSettings>& f) {
    f.Ref("numberStyleText", &GameSettings::numberStyleText);
    f.Ref("motionText", &GameSettings::motionText);
    f.Ref("textSizeText", &GameSettings::textSizeText);
    f.Method("ToggleNumberStyle", &GameSettings::ToggleNumberStyle);
    f.Method("ToggleReducedMotion", &GameSettings::ToggleReducedMotion);
    f.Method("ToggleLargeText", &GameSettings::ToggleLargeText);
}

void GameSettings::OnCreate() {
    // Before any start step writes an amount or a label is drawn.
    Apply();
}

void GameSettings::OnStart() {
    ShowChoices();
}

void GameSettings::OnDestroy() {
    // The number style is the process's: a scene made after this one starts from letters
    // until its own settings say otherwise.
    DoubleUtilities::SetScientific(false);
}

bool GameSettings::Saved(PlayerOption option) const {
    return PlayerOptionOn(GetScene(), option);
}

void GameSettings::Flip(PlayerOption option) {
    // Written first, because the two calls below read the choice back from the save.
    SetPlayerOption(GetScene(), option, !Saved(option));
    Apply();
    ShowChoices();
}

void GameSettings::ToggleNumberStyle() {
    Flip(PlayerOption::ScientificNumbers);
}

void GameSettings::ToggleReducedMotion() {
    Flip(PlayerOption::ReducedMotion);
}

void GameSettings::ToggleLargeText() {
    Flip(PlayerOption::LargeText);
}

void GameSettings::Apply() {
    // Set in both cases, so that switching large text off puts the scale back to 1. Reduced motion
    // has no step here; its state is asked for through ReducedMotion.
    GetScene().textScale = Saved(PlayerOption::LargeText) ? kLargeTextScale : 1.0f;
    DoubleUtilities::SetScientific(Saved(PlayerOption::ScientificNumbers));
}

void GameSettings::ShowChoices() {
    engine::ShowLocalized(numberStyleText, Saved(PlayerOption::ScientificNumbers)
                                               ? "menu.numbers.scientific"
                                               : "menu.numbers.letters");
    engine::ShowLocalized(motionText,
                          ReducedMotion(GetScene()) ? "menu.motion.reduced" : "menu.motion.full");
    engine::ShowLocalized(textSizeText,
                          Saved(PlayerOption::LargeText) ? "menu.text.large" : "menu.text.normal");
}

}  // namespace game
