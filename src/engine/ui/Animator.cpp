/*
 * Plays a named state on the target: looks it up, stops the target's running tweens, applies the
 * starting visibility and scale, then leaves the rest to the scene's tweens. The visibility at the
 * end is set when the scale tween completes.
 */
#include "engine/ui/Animator.h"

#include <utility>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

// An unknown name leaves `out` untouched; Play relies on this to keep its default ease.
bool ParseEase(std::string_view name, Ease& out) {
    static constexpr std::pair<std::string_view, Ease> kNames[] = {{"Linear", Ease::Linear},
                                                                   {"InBack", Ease::InBack},
                                                                   {"OutBack", Ease::OutBack},
                                                                   {"InOutSine", Ease::InOutSine}};
    for (const auto& [n, e] : kNames)
        if (n == name) {
            out = e;
            return true;
        }
    return false;
}

void AnimatorState::Describe(Fields<AnimatorState>& f) {
    f.Value("name", &AnimatorState::name);
    f.Value("fromScale", &AnimatorState::fromScale);
    f.Value("toScale", &AnimatorState::toScale);
    f.Value("duration", &AnimatorState::duration);
    // The ease is kept as text and parsed at each Play, so these names must match those in
    // ParseEase.
    f.Enum<std::string>("ease", &AnimatorState::ease,
                        {{"Linear", "Linear"},
                         {"InBack", "InBack"},
                         {"OutBack", "OutBack"},
                         {"InOutSine", "InOutSine"}});
    f.Value("activeAtStart", &AnimatorState::activeAtStart);
    f.Value("activeAtEnd", &AnimatorState::activeAtEnd);
}

void Animator::Describe(Fields<Animator>& f) {
    f.Ref("target", &Animator::target);
    f.Value("states", &Animator::states);
}

// With duplicate names the first state wins. An unknown name returns before the target or the
// current state is touched.
bool Animator::Play(std::string_view name) {
    const AnimatorState* state = nullptr;
    for (const AnimatorState& s : states)
        if (s.name == name) {
            state = &s;
            break;
        }
    FAIL_IF_V(!state, false, Warning, "Animator on \"{}\" has no state \"{}\"", Object().Path(),
              name);
    SceneObject& t = target ? *target : Object();
    Tweens& tweens = GetScene().GetTweens();
    // Comes before the new start values, so that an earlier clip does not compete for the same
    // scale.
    tweens.Kill(t);
    Ease ease = Ease::OutBack;
    if (!ParseEase(state->ease, ease))
        Log::Warning("Animator on \"{}\": unknown ease \"{}\" in state \"{}\"", Object().Path(),
                     state->ease, state->name);
    t.SetActive(state->activeAtStart);
    t.SetScale(state->fromScale);
    SceneObject* animated = &t;
    // Copied, because `state` points into a vector that may change before the tween completes.
    const bool activeAtEnd = state->activeAtEnd;
    tweens.Scale(t, state->toScale, state->duration)
        .SetEase(ease)
        .OnComplete([animated, activeAtEnd] { animated->SetActive(activeAtEnd); });
    // Set as the clip starts, and kept after it ends.
    current = state->name;
    return true;
}

}  // namespace engine
