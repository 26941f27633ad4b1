#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/PersistentCall.h"

namespace engine {
class Animator;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

// Makes its object a panel of the main screen: by being there it closes when another panel opens
// and on the back key, the open panel with the highest order first. A panel that scales grows in
// as it opens and shrinks away as it closes; any other closes through its closeCalls (the way its
// own close button does), or is hidden when it names none.
class Panel : public engine::Component {
  public:
    // Among panels open together, the higher order is drawn on top and closes first.
    int order = 0;
    // Grows in with an overshoot as it opens and shrinks away with a backward swing as it closes.
    bool scales = false;
    // How it closes when another panel opens or on the back key; none hides the object.
    std::vector<engine::PersistentCall> closeCalls;
    // While this animator plays closingState, the panel is on its way out: closed already.
    engine::Animator* animator = nullptr;
    std::string closingState;

    static constexpr float kSeconds = 0.2f;

    static void Describe(engine::Fields<Panel>& f);

    void OnDestroy() override;

    // Shown, not on its way out, and not see-through (a panel under a CanvasGroup of alpha 0 is
    // kept active but hidden).
    bool IsOpen() const;
    // Closes the others (one panel at a time), then shows this one.
    void Open();
    // Closes it as its own close button would.
    void Close();
    // Closes an open panel, opens a closed one. A press while it grows or shrinks starts the
    // new motion from where the panel is.
    void Toggle();

  private:
    void Show();
    bool shrinking = false;
};

// Shrinks the object to nothing over the time with a backward swing, then hides it and calls
// done; at once, without the swing, with reduced motion.
void ShrinkAway(engine::SceneObject& object, float seconds, std::function<void()> done = {});

// The scene's panels, the one on top first (a higher order, then the later in the scene).
std::vector<Panel*> PanelsTopFirst(engine::Scene& scene);

}  // namespace game
