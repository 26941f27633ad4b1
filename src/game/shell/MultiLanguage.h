#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Text.h"

namespace engine {
class Localisation;
}

namespace game {

// The language the game's texts show in. The platform reads the sheets the scene lists and
// picks the starting language before the scene is created: "Türkçe" on a Turkish system,
// "English" on any other, or the language asked for on the command line for that run. This
// component makes that pick current at creation, unless the player chose a language in the
// settings: that choice is saved and shown at every start (a language asked for on the command
// line still wins for its start). A saved name that is no language of the sheets is ignored
// with a warning.
class MultiLanguage : public engine::Component {
  public:
    // The settings' line that names the language in use.
    engine::Text* activeLanguageText = nullptr;

    static void Describe(engine::Fields<MultiLanguage>& f) {
        f.Ref("activeLanguageText", &MultiLanguage::activeLanguageText);
        f.Method("Language", &MultiLanguage::Language);
    }

    void OnCreate() override;
    void OnStart() override;
    // Makes the language of that name ("English", "Türkçe") current and saves the choice;
    // every localised text follows. An unknown name is refused with a warning.
    void Language(const std::string& lan);

  private:
    void ShowActiveLanguage();
    // Makes the player's saved choice current, when there is one and no language was asked
    // for this start.
    void ApplySavedChoice(engine::Localisation& loc);
};

}  // namespace game
