#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
class SceneObject;
}

namespace game {

// What the floors below the shell ask of the main screen that holds them: a one-line message,
// one panel at a time, the team power bar, the club-name pop-up. The shell's UIManager is the
// screen and makes itself `instance` when it is created; a scene without it (a test of one floor)
// has none, and each caller says what it does then.
class Screen {
  public:
    static inline Screen* instance = nullptr;

    // Shows a one-line message, a key of the localisation sheets with its arguments, in the
    // current language.
    virtual void OpenPopUp(const std::string& text, std::vector<std::string> args) = 0;
    void OpenPopUp(const std::string& text) { OpenPopUp(text, {}); }
    // Tells the player why what they asked for was refused: raises onRefusal, then shows the
    // message as OpenPopUp does; false when the scene has no screen to show it on.
    static bool Refuse(const std::string& text, std::vector<std::string> args = {});
    // A refusal the caller shows on a panel of its own: raises onRefusal only.
    static void NoteRefusal();
    // Raised on every refusal told to the player, whoever refused.
    static inline engine::Event<> onRefusal;
    // What a panel does as it opens: closes the other panels of the main screen, but those kept,
    // and slides the bottom menu's open sheet away.
    virtual void OpenAlone(std::initializer_list<const engine::SceneObject*> keep) = 0;
    // Shows the team power on the power bar.
    virtual void UpdateSlider() = 0;
    // The pop-up that asks for the club's name; null when the screen has none.
    virtual engine::SceneObject* NamePopUp() const = 0;
    // Hides the club-name pop-up.
    virtual void NameChange() = 0;

  protected:
    ~Screen() = default;
};

}  // namespace game
