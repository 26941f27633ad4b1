#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>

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
    // Whether the component sits on an object yet (it does from OnAttach on).
    bool Attached() const { return object != nullptr; }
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

    // Whether the scene's frame loop calls OnFrame: false for a type that has none of its
    // own, so that the loop never even looks at it.
    bool HasFrameStep() const { return hasFrameStep; }

  private:
    friend class SceneObject;
    friend class Scene;
    template <typename T, typename... A>
    friend std::unique_ptr<T> MakeComponent(A&&... args);
    SceneObject* object = nullptr;
    bool hasFrameStep = true;  // unknown types are called, to be safe
    const TypeInfo* typeInfo = nullptr;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool destroyed = false;
};

// Whether T, or a class between it and Component, overrides OnFrame.
template <typename T>
inline constexpr bool kHasOwnFrameStep =
    !std::is_same_v<decltype(&T::OnFrame), void (Component::*)(float)>;

// Makes a component of type T that knows whether it has a frame step.
template <typename T, typename... A>
std::unique_ptr<T> MakeComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    c->hasFrameStep = kHasOwnFrameStep<T>;
    return c;
}

// dynamic_cast<T*>(c), answered once per registered type: whether a type is a T never
// changes, and a look-up costs less than the cast's walk of the class tree (which compares
// type names). Components of unregistered types are cast each time.
template <typename T>
T* ComponentCast(Component* c) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);
    } else {
        const TypeInfo* type = c->Type();
        if (!type) return dynamic_cast<T*>(c);
        // Type metadata, like the registry's: it holds no game state and outlives scenes. A
        // small table indexed by the type's address, not a hashed map: components are asked
        // for many times a frame, and a type that shares a slot with another is only cast again.
        struct Known {
            const TypeInfo* type = nullptr;
            bool isA = false;
        };
        static std::array<Known, 64> known;
        const auto address = reinterpret_cast<uintptr_t>(type);
        Known& slot = known[(address >> 4 ^ address >> 10) % known.size()];
        if (slot.type != type) slot = {type, dynamic_cast<T*>(c) != nullptr};
        return slot.isA ? static_cast<T*>(c) : nullptr;
    }
}

}  // namespace engine
