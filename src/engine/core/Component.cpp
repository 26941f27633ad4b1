/*
 * Forwards a component's routine and timer requests to its scene's scheduler, passing the
 * component along as owner. The scene is reached through the object, so these calls need an
 * attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Scene& Component::GetScene() const {
    return object->GetScene();
}

bool Component::ActiveAndEnabled() const {
    return enabled && !destroyed && object->ActiveInHierarchy();
}

void Component::StartRoutine(Routine routine) {
    // A destroyed component starts nothing; the routine it was given is dropped.
    if (destroyed) return;
    GetScene().GetScheduler().StartRoutine(std::move(routine), this);
}

void Component::StopAllRoutines() {
    GetScene().GetScheduler().StopRoutines(this);
}

TimerId Component::Repeat(double firstDelay, double interval, std::function<void()> fn) {
    return GetScene().GetScheduler().Repeat(firstDelay, interval, std::move(fn), this);
}

TimerId Component::Invoke(double delay, std::function<void()> fn) {
    return GetScene().GetScheduler().Delay(delay, std::move(fn), this);
}

void Component::CancelTimer(TimerId id) {
    GetScene().GetScheduler().Cancel(id);
}

}  // namespace engine
