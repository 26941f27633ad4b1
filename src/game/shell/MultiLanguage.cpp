#include "game/shell/MultiLanguage.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localisation.h"
#include "engine/ui/LocalizedText.h"
#include "game/shell/SaveKeys.h"

namespace game {

void MultiLanguage::OnCreate() {
    engine::Localisation* loc = GetScene().services.localisation;
    FAIL_IF(!loc, Warning, "MultiLanguage: no localisation, the texts stay as authored");
    if (loc->Languages().empty())
        engine::Log::Warning("MultiLanguage: no localisation sheet is loaded, texts show keys");
    // The platform's pick, made before the scene was created.
    const std::string starting = loc->CurrentLanguage();
    loc->SetLanguage(engine::Localisation::kTurkish);
    loc->SetLanguage(starting);
    ApplySavedChoice(*loc);
}

void MultiLanguage::ApplySavedChoice(engine::Localisation& loc) {
    const engine::SceneServices& services = GetScene().services;
    if (services.languageAsked || !services.prefs || !services.prefs->HasKey(kLanguageKey)) return;
    // Read as text whatever it holds: a value of another type reads as no name.
    const std::string saved = services.prefs->GetString(kLanguageKey);
    const std::vector<std::string>& known = loc.Languages();
    FAIL_IF(std::find(known.begin(), known.end(), saved) == known.end(), Warning,
            "MultiLanguage: the saved language \"{}\" is none of the game's; it starts in {}",
            saved, loc.CurrentLanguage());
    loc.SetLanguage(saved);
}

void MultiLanguage::OnStart() {
    ShowActiveLanguage();
}

void MultiLanguage::ShowActiveLanguage() {
    const engine::Localisation* loc = GetScene().services.localisation;
    if (!loc) return;
    // The language's own name, as its button shows it.
    engine::ShowLocalized(activeLanguageText, "menu.language.active", {loc->CurrentLanguage()});
}

void MultiLanguage::Language(const std::string& lan) {
    engine::Localisation* loc = GetScene().services.localisation;
    FAIL_IF(!loc, Warning, "MultiLanguage: no localisation, cannot switch to \"{}\"", lan);
    // An unknown name is refused with a warning and the language stays; a known one is the
    // player's choice from now on.
    if (loc->SetLanguage(lan) && GetScene().services.prefs)
        GetScene().services.prefs->SetString(kLanguageKey, lan);
    ShowActiveLanguage();
}

}  // namespace game
