/*
 * Keeps a node of the object tree consistent while it is switched, moved, re-parented, searched or
 * destroyed. The active and parked hierarchy flags are pushed down the subtree as soon as they
 * change, while world position and scale are worked out lazily: a change only marks them stale,
 * and the next read recomputes them after bringing stale ancestors up to date. The children vector
 * owns the nodes and the parent pointer is a plain back link, so re-parenting has to change both
 * together. Registering components and tearing down a subtree are handed to the scene.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene(&scene), name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (active == activeSelf) return;
    activeSelf = active;
    RefreshActiveInHierarchy();
    // Told even when an inactive ancestor leaves the effective flag unchanged, since the version
    // follows the object's own switch.
    TellParent();
}

void SceneObject::RefreshActiveInHierarchy() {
    const bool now = activeSelf && !destroyed && (!parent || parent->activeInHierarchy);
    if (now == activeInHierarchy) return;  // the subtree already agrees with this object
    activeInHierarchy = now;
    for (auto& child : children) child->RefreshActiveInHierarchy();
}

void SceneObject::SetParked(bool parked) {
    if (parked == parkedSelf) return;
    parkedSelf = parked;
    RefreshParkedInHierarchy();
}

void SceneObject::RefreshParkedInHierarchy() {
    const bool now = parkedSelf || (parent && parent->parkedInHierarchy);
    if (now == parkedInHierarchy) return;
    parkedInHierarchy = now;
    for (auto& child : children) child->RefreshParkedInHierarchy();
}

void SceneObject::SetPosition(Vec3 p) {
    if (SameBits(p, position)) return;
    position = p;
    InvalidateWorld();
}

void SceneObject::SetScale(Vec3 s) {
    if (SameBits(s, scale)) return;
    scale = s;
    InvalidateWorld();
    InvalidateLayout();  // a rectangle's scale turns around its pivot
}

void SceneObject::SetRotation(float degrees) {
    // Rotation plays no part in the kept world position or scale, so nothing is marked stale.
    rotation = degrees;
}

void SceneObject::InvalidateWorld() {
    if (worldStale) return;
    worldStale = true;
    if (!childWorldKept) return;  // a long list of children never asked is not visited
    // Cleared because the children are about to be stale too; the next child to refresh sets it
    // again.
    childWorldKept = false;
    for (auto& child : children) child->InvalidateWorld();
}

void SceneObject::InvalidateLayout() {
    if (layoutStale) return;
    layoutStale = true;
    if (!childLayoutKept) return;
    childLayoutKept = false;
    for (auto& child : children) child->InvalidateLayout();
}

// With a parent at world x 10 and world scale 2, a local x of 3 gives 10 + 3 * 2 = 16.
void SceneObject::RefreshWorld() const {
    if (parent) {
        const SceneObject& p = *parent;
        if (p.worldStale || p.destroyed) p.RefreshWorld();
        // A point of the parent's space reaches the world through the parent's world scale,
        // from the parent's world position.
        worldPosition = {p.worldPosition.x + position.x * p.worldScale.x,
                         p.worldPosition.y + position.y * p.worldScale.y,
                         p.worldPosition.z + position.z * p.worldScale.z};
        worldScale = {p.worldScale.x * scale.x, p.worldScale.y * scale.y, p.worldScale.z * scale.z};
    } else {
        worldPosition = position;
        worldScale = scale;
    }
    worldStale = destroyed;
    // Without this the parent's next invalidation would pass over its children and leave this
    // value out of date.
    if (parent && !destroyed) parent->childWorldKept = true;
}

Vec3 SceneObject::WorldPosition() const {
    if (worldStale || destroyed) RefreshWorld();
    return worldPosition;
}

Vec3 SceneObject::WorldScale() const {
    if (worldStale || destroyed) RefreshWorld();
    return worldScale;
}

void SceneObject::SetWorldPosition(Vec3 world) {
    if (!parent) {
        SetPosition(world);
        return;
    }
    const Vec3 origin = parent->WorldPosition();
    const Vec3 s = parent->WorldScale();
    // An axis the parent scales to zero cannot be inverted, so its local coordinate becomes 0.
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    SetPosition(
        {div(world.x - origin.x, s.x), div(world.y - origin.y, s.y), div(world.z - origin.z, s.z)});
}

void SceneObject::SetParent(SceneObject& newParent) {
    // Going under itself or a descendant would close a cycle and cut the subtree off from the
    // root.
    if (&newParent == parent || &newParent == this || newParent.IsDescendantOf(*this)) return;
    if (!parent) return;  // the root stays the root
    auto& siblings = parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    // Ownership is taken out first, because erasing a slot that still held the pointer would
    // delete this object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    // Called on both sides of the parent change, so that the old and the new parent both see it.
    TellParent();
    parent = &newParent;
    TellParent();
    newParent.children.push_back(std::move(self));
    RefreshActiveInHierarchy();
    RefreshParkedInHierarchy();
    // The local transform stays; where it puts the object follows the new parent.
    InvalidateWorld();
    InvalidateLayout();
}

size_t SceneObject::SiblingIndex() const {
    if (!parent) return 0;
    for (size_t i = 0; i < parent->children.size(); ++i)
        if (parent->children[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
    if (!parent) return;
    auto& siblings = parent->children;
    const size_t from = SiblingIndex();
    // The index is the final place, clamped to the last one: moving A to 2 in A, B, C first leaves
    // B, C, and inserting at 2 then gives B, C, A.
    index = std::min(index, siblings.size() - 1);
    std::unique_ptr<SceneObject> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    if (index != from) TellParent();
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/A//B/" finds the same object as "A/B", and an empty path
        // gives this object.
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& c : at->children)
            if (c->name == part) {
                // The first child of that name is taken for good: a later sibling with the same
                // name is not tried if the rest of the path fails.
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

// Searches depth first, so a match deep under an earlier child wins over a direct child that comes
// later.
SceneObject* SceneObject::FindDeep(std::string_view objectName) const {
    for (const auto& c : children) {
        if (c->name == objectName) return c.get();
        if (SceneObject* found = c->FindDeep(objectName)) return found;
    }
    return nullptr;
}

std::string SceneObject::Path() const {
    if (!parent) return {};
    const std::string above = parent->Path();
    return above.empty() ? name : above + "/" + name;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent; o; o = o->parent)
        if (o == &ancestor) return true;
    return false;
}

void SceneObject::Attach(std::unique_ptr<Component> component, const std::type_info& type) {
    Component& c = *component;
    c.object = this;
    if (!c.typeInfo) c.typeInfo = TypeRegistry::Get().Find(std::type_index(type));
    // Owned and linked to its object before OnAttach runs, so the hook can already reach the
    // object and find the component on it.
    components.push_back(std::move(component));
    c.OnAttach();
    scene->Register(c);
}

void SceneObject::Destroy() {
    if (destroyed) return;
    scene->DestroyTree(*this);
}

void SceneObject::MarkDestroyed() {
    destroyed = true;
    // Set directly, as the whole subtree goes inactive; RefreshActiveInHierarchy also tests
    // destroyed, so a later SetActive(true) cannot bring it back.
    activeInHierarchy = false;
    for (auto& c : components) c->destroyed = true;
    for (auto& child : children) child->MarkDestroyed();
}

}  // namespace engine
