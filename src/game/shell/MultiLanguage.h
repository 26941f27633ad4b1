#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Text.h"

namespace game {

// The language the game's texts show in. The platform reads the sheets the scene lists and
// picks the starting language before the scene is created: "Türkçe" on a Turkish system,
// "English" on any other, or the language asked for on the command line for that run. This
// component makes that pick current at creation and switches the language from the settings'
// language buttons. The choice is not saved: every start picks again.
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
    // Makes the language of that name ("English", "Türkçe") current; every localised text
    // follows. An unknown name is refused with a warning.
    void Language(const std::string& lan);

  private:
    void ShowActiveLanguage();
};

}  // namespace game
