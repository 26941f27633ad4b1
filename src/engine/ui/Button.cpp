/*
 * Decides whether a button accepts a press, runs the press, and picks its tint. Clicking and
 * tinting both ask IsInteractable, so a button that looks disabled also ignores clicks.
 */
#include "engine/ui/Button.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Button::Describe(Fields<Button>& f) {
    f.Value("interactable", &Button::interactable);
    f.Ref("targetGraphic", &Button::targetGraphic);
    f.Value("normalColor", &Button::normalColor);
    f.Value("pressedColor", &Button::pressedColor);
    f.Value("disabledColor", &Button::disabledColor);
    f.Value("onClickCalls", &Button::onClickCalls);
}

void Button::OnDestroy() {
    // Cleared first, so listeners already see the button released.
    pressed = false;
    onDestroyed.Raise();
}

bool Button::IsInteractable() const {
    if (!interactable || !ActiveAndEnabled()) return false;
    // Starts at the button's own object and goes up to the root. One enabled group that refuses is
    // enough; a nearer group cannot override it.
    for (const SceneObject* o = &Object(); o; o = o->Parent())
        for (const auto& c : o->Components())
            if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
                g && g->Enabled() && !g->interactable)
                return false;
    return true;
}

void Button::Click() {
    if (!IsInteractable()) return;
    // Set before the calls, so that a call can move the selection elsewhere.
    GetScene().uiSelection = &Object();
    // By index: a call may add calls; the list itself lives as long as this component.
    for (size_t i = 0; i < onClickCalls.size(); ++i) onClickCalls[i].Invoke();
    onClick.Raise();
}

Color Button::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed ? pressedColor : normalColor;
}

}  // namespace engine
