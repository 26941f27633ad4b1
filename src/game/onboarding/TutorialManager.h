#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class PreferenceStore;
class SceneObject;
}  // namespace engine

namespace game {

// The first-run tutorial: four intro panels shown one after another the first time the game
// starts, and a fifth that explains the match the first time a match starts. Each panel grows
// in with a small overshoot and shrinks away when it is dismissed; two saved keys remember
// what has been seen.
class TutorialManager : public engine::Component {
  public:
    static inline TutorialManager* instance = nullptr;

    engine::SceneObject* tutorialPanel1 = nullptr;
    engine::SceneObject* tutorialPanel2 = nullptr;
    engine::SceneObject* tutorialPanel3 = nullptr;
    engine::SceneObject* tutorialPanel4 = nullptr;
    engine::SceneObject* tutorialPanel5 = nullptr;

    static constexpr float kAnimationSeconds = 0.5f;

    static void Describe(engine::Fields<TutorialManager>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // What the save says the player has seen, for the floors that wait for the tutorial: the
    // four intro panels, and the match panel.
    static bool IntroSeen(const engine::PreferenceStore& prefs);
    static bool MatchTutorialSeen(const engine::PreferenceStore& prefs);

    // The next-step buttons of panels 1, 2, 3 and 4.
    void TutorailPanel2();
    void TutorailPanel3();
    void TutorailPanel4();
    void TutorailPanelOff();
    // Shows the match panel when it is hidden; when it is shown, dismisses it and records it
    // as seen. Called at a match start while the match panel has not been seen, and by the
    // panel's own button.
    void TutorailPanel5();

    // Shows the panel and grows it from nothing to full size.
    void OpenPanel(engine::SceneObject* panel);
    // Shrinks the panel to nothing, then hides it.
    void ClosePanel(engine::SceneObject* panel);

  private:
    void MarkIntroSeen();
};

}  // namespace game
