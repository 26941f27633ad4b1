#include "game/shell/GameSettings.h"

#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/common/PlayerOptions.h"
#include "game/common/SaveKeys.h"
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

bool GameSettings::Saved(std::string_view key) const {
    return GetScene().Prefs().GetInt(key, 0) == 1;
}

void GameSettings::Flip(std::string_view key) {
    GetScene().Prefs().SetInt(key, Saved(key) ? 0 : 1);
    Apply();
    ShowChoices();
}

void GameSettings::ToggleNumberStyle() {
    Flip(kNumberStyleKey);
}

void GameSettings::ToggleReducedMotion() {
    Flip(kReducedMotionKey);
}

void GameSettings::ToggleLargeText() {
    Flip(kLargeTextKey);
}

void GameSettings::Apply() {
    GetScene().textScale = Saved(kLargeTextKey) ? kLargeTextScale : 1.0f;
    DoubleUtilities::SetScientific(Saved(kNumberStyleKey));
}

void GameSettings::ShowChoices() {
    engine::ShowLocalized(numberStyleText, Saved(kNumberStyleKey) ? "menu.numbers.scientific"
                                                                  : "menu.numbers.letters");
    engine::ShowLocalized(motionText,
                          ReducedMotion(GetScene()) ? "menu.motion.reduced" : "menu.motion.full");
    engine::ShowLocalized(textSizeText,
                          Saved(kLargeTextKey) ? "menu.text.large" : "menu.text.normal");
}

}  // namespace game
