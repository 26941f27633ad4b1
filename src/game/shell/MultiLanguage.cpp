#include "game/shell/MultiLanguage.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/text/Localisation.h"
#include "engine/ui/LocalizedText.h"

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
    // An unknown name is refused with a warning and the language stays.
    loc->SetLanguage(lan);
    ShowActiveLanguage();
}

}  // namespace game
