/*
 * Opens, closes and orders the panels of the main screen. Open stops a running motion, has the
 * other panels closed, then shows this one; Close shrinks it, runs its calls or hides it. The
 * shrinking flag links the two: it is set while the shrink runs, so that IsOpen already reports
 * the panel closed although its object is still active.
 */
#include "game/shell/Panel.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "game/common/PlayerOptions.h"
#include "game/common/Screen.h"

namespace game {

void Panel::Describe(engine::Fields<Panel>& f) {
    f.Value("order", &Panel::order);
    f.Value("scales", &Panel::scales);
    f.Value("closeCalls", &Panel::closeCalls);
    f.Ref("animator", &Panel::animator);
    f.Value("closingState", &Panel::closingState);
    f.Method("Open", &Panel::Open);
    f.Method("Close", &Panel::Close);
    f.Method("Toggle", &Panel::Toggle);
}

void Panel::OnDestroy() {
    // The tweens call back into this component when they complete.
    if (!Object().Destroyed()) GetScene().GetTweens().Kill(Object());
}

bool Panel::IsOpen() const {
    const engine::SceneObject& o = Object();
    if (!o.ActiveSelf() || shrinking) return false;
    if (animator && !closingState.empty() && animator->CurrentState() == closingState) return false;
    // The walk starts at the panel itself and goes up to the root, since a transparent group at
    // any level hides what is below it.
    for (const engine::SceneObject* up = &o; up; up = up->Parent())
        if (const auto* group = up->Get<engine::CanvasGroup>(); group && !(group->alpha > 0))
            return false;
    return true;
}

void Panel::Open() {
    engine::SceneObject& o = Object();
    // A shrink still running would hide the object when it completes, so it is stopped first. Its
    // callback then no longer resets shrinking, which is why the next line does.
    GetScene().GetTweens().Kill(o);
    shrinking = false;
    // One panel at a time: the others close as this one opens.
    if (Screen::instance) Screen::instance->OpenAlone({&o});
    o.SetActive(true);
    if (!scales) return;
    // A finished shrink leaves the scale at 0, so the full size has to be set here even without a
    // motion.
    if (ReducedMotion(GetScene())) {
        // There at once, at its size.
        o.SetScale(engine::Vec3::One());
        return;
    }
    o.SetScale(engine::Vec3::All(0));
    GetScene().GetTweens().Scale(o, engine::Vec3::One(), kSeconds).SetEase(engine::Ease::OutBack);
}

void Panel::Close() {
    if (scales) {
        GetScene().GetTweens().Kill(Object());
        // With reduced motion ShrinkAway hides the object before it returns, so there is no time
        // on the way out to mark.
        shrinking = !ReducedMotion(GetScene());
        ShrinkAway(Object(), kSeconds, [this] { shrinking = false; });
        return;
    }
    if (closeCalls.empty()) {
        Object().SetActive(false);
        return;
    }
    for (const engine::PersistentCall& call : closeCalls) call.Invoke();
}

void Panel::Toggle() {
    if (IsOpen()) {
        Close();
    } else {
        Open();
    }
}

// The tween keeps a plain pointer to the object, so its tweens must be killed before the object
// goes away. The object is already hidden when done runs.
void ShrinkAway(engine::SceneObject& object, float seconds, std::function<void()> done) {
    engine::SceneObject* o = &object;
    engine::Scene& scene = object.GetScene();
    if (ReducedMotion(scene)) {
        // Gone at once, without the backward swing.
        o->SetActive(false);
        if (done) done();
        return;
    }
    scene.GetTweens()
        .Scale(object, engine::Vec3::All(0), seconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([o, done = std::move(done)] {
            o->SetActive(false);
            if (done) done();
        });
}

std::vector<Panel*> PanelsTopFirst(engine::Scene& scene) {
    std::vector<Panel*> panels;
    const auto& all = scene.ComponentsOfType<Panel>();
    // Later in the scene is drawn on top: among equal orders it comes first.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        auto* panel = static_cast<Panel*>(*it);
        if (!panel->Destroyed()) panels.push_back(panel);
    }
    // The sort must be stable to keep the reversed scene order among equals: A(1), B(2), C(1) in
    // the scene is collected as C, B, A and ends as B, C, A.
    std::stable_sort(panels.begin(), panels.end(),
                     [](const Panel* a, const Panel* b) { return a->order > b->order; });
    return panels;
}

}  // namespace game
