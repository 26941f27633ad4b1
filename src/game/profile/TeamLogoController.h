#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace engine {
class InputField;
class Localisation;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The club's profile: its two-layer logo (a background shape with an icon on it) and its
// name. The profile panel offers the authored backgrounds and icons; a choice shows at once on
// the panel's logo and is saved, and the menu's logo takes it when the panel closes and at
// every start. The name is typed into the main menu's name pop-up, checked against the name
// rules and saved; the menu and the panel show it.
class TeamLogoController : public engine::Component {
  public:
    static inline TeamLogoController* instance = nullptr;
    // Raised after a new club name is saved, for the screens that show it.
    static inline engine::Event<> onTeamNameChanged;

    engine::SceneObject* profilePanel = nullptr;
    std::vector<std::string> background;  // the background sprites, in choice order
    std::vector<std::string> icon;        // the icon sprites, in choice order
    // Child i of each row is the choice button of background[i] (icon[i]); its Image shows
    // it, and a child named "Selected" of the chosen one shows.
    engine::SceneObject* backgroundParent = nullptr;
    engine::SceneObject* iconParent = nullptr;
    // Two-layer logos: child 0 shows the background, child 1 the icon.
    engine::SceneObject* teamLogo = nullptr;
    engine::SceneObject* menuTeamLogo = nullptr;
    engine::Text* menuTeamName = nullptr;
    // The club's name on the profile panel.
    engine::Text* profileTeamName = nullptr;
    // The field of the main menu's name pop-up.
    engine::InputField* teamNameInput = nullptr;

    static void Describe(engine::Fields<TeamLogoController>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Shows background `number` on the panel's logo at once and saves the choice.
    void SelectBackground(int number);
    // Shows icon `number` on the panel's logo at once and saves the choice.
    void SelectIcon(int number);
    // Shows the panel when it is hidden, closing the other panels; otherwise hides it, and
    // the menu's logo takes the saved choice.
    void ProfilePanelOpen();
    // Shows the saved choice on a two-layer logo; a saved index outside the lists shows the
    // first entry (with a warning) and stays saved as it is.
    void LoadTeamLogo(engine::SceneObject* logo);
    // The saved crest's pictures, the background's then the icon's (the first of a list for a
    // choice outside it, and none from an empty list): what other floors show as the club's
    // crest.
    std::vector<std::string> SavedCrestSprites() const;

    // Opens the name pop-up with the club's name in its field and the keyboard up; the other
    // panels close, but for the profile under it.
    void OpenNamePopUp();
    // Takes the name in the pop-up's field: a name that keeps the rules is saved and shown
    // and the pop-up closes; any other is refused with a message on screen, and the old name
    // stays.
    void ConfirmTeamName();
    // Writes the club's shown name into the menu's and the panel's labels.
    void ShowTeamName();

  private:
    void FillChoices(engine::SceneObject* parent, const std::vector<std::string>& sprites,
                     const char* what);
    void ShowLayer(engine::SceneObject* logo, int child, const std::string& sprite);
    void MarkChoice(engine::SceneObject* parent, int chosen);
    void Refuse(std::string_view messageKey);

    engine::Localisation* languageSource = nullptr;
    int languageListener = 0;
    engine::Connection nameTooLong;
};

}  // namespace game
