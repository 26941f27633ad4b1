#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentCall.h"

namespace engine {

// A press target. A press runs the authored calls, then the code listeners.
class Button : public Component {
  public:
    bool interactable = true;
    Image* targetGraphic = nullptr;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.8f, 0.8f, 0.8f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
    std::vector<PersistentCall> onClickCalls;
    Event<> onClick;
    // Raised as the button goes, so that a pointer holding it lets go.
    Event<> onDestroyed;
    bool pressed = false;  // held down by a pointer right now

    static void Describe(Fields<Button>& f);
    void OnDestroy() override;
    // Whether a press reaches it: interactable, active, and no canvas group above refusing.
    bool IsInteractable() const;
    // Presses the button as a click would, and makes it the UI selection.
    void Click();
    // The tint the button shows now.
    Color CurrentTint() const;
};

}  // namespace engine
