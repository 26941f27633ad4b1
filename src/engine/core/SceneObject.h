#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RectSpace.h"

namespace engine {

class Scene;
class RectTransform;
class Canvas;
class LandscapeRegion;

// A node of the scene: name, tag, active flag, parent and children, a transform and
// components. UI nodes also carry a RectTransform.
class SceneObject {
  public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string t) { tag = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool ActiveSelf() const { return activeSelf; }
    void SetActive(bool active);
    // Active itself and every ancestor active. Kept up to date when an object is switched,
    // moved or destroyed, so that asking costs nothing however deep the object sits.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // A parked object is still active but wholly out of sight and still: the frame loop and
    // the UI's hit tests pass over it and everything below it, so that what waits off screen
    // costs nothing per frame. Whoever moves it back into view unparks it first.
    bool ParkedSelf() const { return parkedSelf; }
    void SetParked(bool parked);
    // Parked itself or under a parked ancestor; kept up to date as ActiveInHierarchy is.
    bool ParkedInHierarchy() const { return parkedInHierarchy; }

    // Local transform: position, scale, rotation in degrees around the view axis.
    Vec3 Position() const { return position; }
    void SetPosition(Vec3 p);
    Vec3 Scale() const { return scale; }
    void SetScale(Vec3 s);
    float Rotation() const { return rotation; }
    void SetRotation(float degrees);
    // Position in the world: the parents' positions and scales applied. Kept from call to call
    // and worked out again, from the parent's, only after this object's or an ancestor's
    // position, scale or parent has changed.
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 world);
    // This object's scale with every ancestor's applied, kept as WorldPosition is.
    Vec3 WorldScale() const;

    SceneObject* Parent() const { return parent; }
    // Moves on whenever the children change in a way that laying them out would see: one
    // added, taken away or put in another place, switched on or off, or its rectangle changed.
    // A component that arranges the children need only look again when this has moved.
    uint64_t ChildrenVersion() const { return childrenVersion; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
    size_t ChildCount() const { return children.size(); }
    SceneObject* Child(size_t i) const { return i < children.size() ? children[i].get() : nullptr; }
    // Moves this object under another parent, at the end of its children.
    void SetParent(SceneObject& newParent);
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    // The child with this name, or a '/'-separated path of names below this object.
    SceneObject* Find(std::string_view path) const;
    // The first object named so at any depth below this one.
    SceneObject* FindDeep(std::string_view objectName) const;
    // Names from the root's child down to this object, joined by '/'.
    std::string Path() const;
    bool IsDescendantOf(const SceneObject& ancestor) const;

    Scene& GetScene() const { return *scene; }

    template <typename T>
    T* Get() const {
        for (const auto& c : components)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* GetInChildren(bool includeInactive = true) const;
    template <typename T>
    void GetAllInChildren(std::vector<T*>& out) const;

    // Adds a component; in a running scene its OnCreate runs at once and its OnStart before
    // the next frame.
    template <typename T, typename... A>
    T& Add(A&&... args) {
        auto c = MakeComponent<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c), typeid(T));
        return ref;
    }
    void Attach(std::unique_ptr<Component> component, const std::type_info& type);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Destroys the object and its subtree: it leaves its parent at once and is freed at the
    // end of the frame.
    void Destroy();
    bool Destroyed() const { return destroyed; }

    RectTransform* Rect() const { return rect; }
    // The object's Canvas, when it carries one: kept as it is attached, as Rect() is.
    Canvas* CanvasOf() const { return canvas; }
    // The object's LandscapeRegion, when it carries one: kept as it is attached.
    LandscapeRegion* RegionOf() const { return region; }

  private:
    friend class Scene;
    friend class RectTransform;
    friend class Canvas;
    friend class LandscapeRegion;
    void MarkDestroyed();
    // Recomputes the cached flag from the parent's and passes a change down the subtree.
    void RefreshActiveInHierarchy();
    void RefreshParkedInHierarchy();
    // Mark the kept world transform, or the kept layout space, of this object and its subtree
    // out of date. A kept value is only ever up to date where its parent's is, so the marking
    // stops at an object already marked: everything below it is marked too.
    void InvalidateWorld();
    void InvalidateLayout();
    // Works the world transform out again from the parent's, bringing that up to date first.
    void RefreshWorld() const;
    // Tells the parent, if any, that one of its children changed.
    void TellParent() {
        if (parent) ++parent->childrenVersion;
    }

    Scene* scene;
    std::string name;
    Vec3 position;
    Vec3 scale = Vec3::One();
    float rotation = 0;
    std::string tag;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool parkedSelf = false;
    bool parkedInHierarchy = false;
    bool destroyed = false;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    LandscapeRegion* region = nullptr;
    // Kept world transform. A destroyed object keeps none: it has left its parent's children,
    // so a change above would not reach it; it works its values out on every call.
    mutable Vec3 worldPosition;
    mutable Vec3 worldScale = Vec3::One();
    mutable bool worldStale = true;
    // Whether a child may keep a value worked out from this object's: when none does, marking
    // this object out of date need not visit its children.
    mutable bool childWorldKept = false;
    // Kept layout: the space this object hands its children (its rectangle's, the screen for a
    // canvas, else its parent's), valid for the reference frame of layoutVersion. Kept and
    // marked by RectTransform.
    mutable RectSpace layoutSpace;
    mutable uint64_t layoutVersion = 0;
    mutable bool layoutStale = true;
    mutable bool childLayoutKept = false;
    uint64_t childrenVersion = 0;
};

template <typename T>
T* SceneObject::GetInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = Get<T>()) return t;
    for (const auto& c : children)
        if (T* t = c->GetInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
void SceneObject::GetAllInChildren(std::vector<T*>& out) const {
    for (const auto& c : components)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (const auto& c : children) c->GetAllInChildren(out);
}

}  // namespace engine
