#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Scene;
class SceneObject;
struct TypeInfo;

// A behaviour on a scene object. The scene runs every component's OnCreate, then every
// OnStart, then OnFrame of the active ones once per frame, and OnDestroy when it goes.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Runs as soon as the component is attached to its object (by SceneObject::Attach or by a
    // clone), before any authored field is loaded or copied and before OnCreate. For wiring
    // that must hold at once, such as an object's rectangle.
    virtual void OnAttach() {}
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnFrame(float dt) { (void)dt; }
    virtual void OnDestroy() {}
    virtual void OnFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnPause(bool paused) { (void)paused; }

    SceneObject& Object() const { return *object; }
    Scene& GetScene() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool e) { enabled = e; }
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool ActiveAndEnabled() const;
    bool Destroyed() const { return destroyed; }

    // The registered type of this component, or null for an unregistered one.
    const TypeInfo* Type() const { return typeInfo; }

    // Runs the routine at once up to its first wait; it ends with this component.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    // fn after firstDelay seconds, then every interval seconds, while this component lives.
    TimerId Repeat(double firstDelay, double interval, std::function<void()> fn);
    // fn once after delay seconds, unless this component is gone by then.
    TimerId Invoke(double delay, std::function<void()> fn);
    void CancelTimer(TimerId id);

  private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object = nullptr;
    const TypeInfo* typeInfo = nullptr;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool destroyed = false;
};

}  // namespace engine
