/*
 * Runs a tree of objects and their components frame by frame, from creation to freeing. Components
 * enter through Register, which files them in the shared lists; once the scene has started they
 * get OnCreate at once and wait in toStart for OnStart. Step then drives a frame: clock, pending
 * starts, OnFrame, routines, tweens, and last the freeing of what was destroyed. DestroyTree
 * merely unlinks and queues a tree, and FreeDestroyed runs OnDestroy and clears the lists before
 * the memory goes.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Scene::Scene(Clock& clock, uint64_t seed) : clock(clock), random(seed), root(*this, "") {
    components.reserve(1024);
    Sample();
}

Scene::~Scene() {
    // Children first, so that a component's OnDestroy still sees its parents.
    std::vector<Component*> all;
    for (Component* c : components)
        if (c) all.push_back(c);
    // Walks back through registration order: components registered as A, B, C get OnDestroy as C,
    // B, A, and those never created get none.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Component* c = *it;
        if (c->created) {
            c->destroyed = true;
            c->OnDestroy();
        }
    }
    // Routines must go while their components still exist: their frames may hold pointers.
    for (Component* c : all) scheduler.StopRoutines(c);
    tweens.KillAll();
}

PreferenceStore& Scene::Prefs() const {
    return *services.prefs;
}
Localisation& Scene::GetLocalisation() const {
    return *services.localisation;
}
const Culture& Scene::GetCulture() const {
    return *services.culture;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    SceneObject& p = parent ? *parent : root;
    p.children.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *p.children.back();
    o.parent = &p;
    o.RefreshActiveInHierarchy();
    o.RefreshParkedInHierarchy();
    o.TellParent();
    return o;
}

SceneObject* Scene::Find(std::string_view path) const {
    if (path.starts_with("**/")) {
        const std::string_view name = path.substr(3);
        // Exactly one object may carry the name.
        SceneObject* found = nullptr;
        int count = 0;
        std::vector<const SceneObject*> stack{&root};
        while (!stack.empty()) {
            const SceneObject* o = stack.back();
            stack.pop_back();
            for (const auto& c : o->children) {
                if (c->name == name) {
                    found = c.get();
                    ++count;
                }
                stack.push_back(c.get());
            }
        }
        return count == 1 ? found : nullptr;
    }
    return root.Find(path);
}

namespace {
// Pairs the two trees by position, component i with component i and child i with child i, so both
// must have the same shape.
void MapTree(const SceneObject& from, SceneObject& to, CloneMap& map) {
    map.objects[&from] = &to;
    for (size_t i = 0; i < from.Components().size(); ++i)
        map.components[from.Components()[i].get()] = to.Components()[i].get();
    for (size_t i = 0; i < from.ChildCount(); ++i) MapTree(*from.Child(i), *to.Child(i), map);
}
}  // namespace

SceneObject& Scene::Clone(const SceneObject& templ, SceneObject& parent) {
    // First the objects and fresh components, then the fields (references need the whole
    // map), then the creation steps.
    std::vector<std::pair<const Component*, Component*>> made;
    std::function<SceneObject&(const SceneObject&, SceneObject&)> copyTree =
        [&](const SceneObject& from, SceneObject& under) -> SceneObject& {
        SceneObject& o = CreateObject(from.name, &under);
        o.tag = from.tag;
        o.SetActive(from.activeSelf);
        o.SetPosition(from.position);
        o.SetScale(from.scale);
        o.SetRotation(from.rotation);
        for (const auto& c : from.components) {
            const TypeInfo* type = c->typeInfo;
            if (!type || !type->makeComponent) {
                Log::Error("Cannot clone an unregistered component on \"{}\"", from.Path());
                continue;
            }
            std::unique_ptr<Component> copy = type->makeComponent();
            copy->typeInfo = type;
            copy->enabled = c->enabled;
            Component* raw = copy.get();
            raw->object = &o;
            o.components.push_back(std::move(copy));
            raw->OnAttach();
            made.emplace_back(c.get(), raw);
        }
        for (const auto& child : from.children) copyTree(*child, o);
        return o;
    };
    SceneObject& clone = copyTree(templ, parent);
    CloneMap map;
    MapTree(templ, clone, map);
    for (auto& [from, to] : made)
        for (const FieldInfo& f : from->typeInfo->fields) f.copy(from, to, map);
    // Comes after the field copy because, in a started scene, Register runs OnCreate at once, and
    // that step should find the fields filled. OnStart follows at the next StartPending.
    for (auto& [from, to] : made) Register(*to);
    return clone;
}

// Matches the exact class, since Register files by typeid: a derived component is not listed under
// its base. An unknown type gives a shared empty list.
const std::vector<Component*>& Scene::ComponentsOfType(std::type_index type) const {
    static const std::vector<Component*> none;
    auto it = byType.find(type);
    return it == byType.end() ? none : it->second;
}

void Scene::Register(Component& c) {
    components.push_back(&c);
    if (c.hasFrameStep) frameComponents.push_back(&c);
    byType[std::type_index(typeid(c))].push_back(&c);
    if (started) CreateComponent(c);
}

void Scene::CreateComponent(Component& c) {
    if (c.created || c.destroyed) return;
    // Set before OnCreate, so that a nested call for the same component returns early.
    c.created = true;
    c.OnCreate();
    toStart.push_back(&c);
}

void Scene::Start() {
    if (started) return;
    // Set before the creation loop: a component that some OnCreate registers is then created at
    // once by Register, and when the loop reaches it CreateComponent returns early.
    started = true;
    Sample();
    scheduler.BeginFrame(time, frameCount);
    // Every creation step before any start step.
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i]) CreateComponent(*components[i]);
    StartPending();
}

void Scene::StartPending() {
    if (startingPending) return;  // the running loop reaches what was added
    startingPending = true;
    // Indexed, with the size read afresh each pass, because OnStart may add components to toStart
    // and move its storage.
    for (size_t i = 0; i < toStart.size(); ++i) {
        Component* c = toStart[i];
        if (c->destroyed || c->started) continue;
        c->started = true;
        c->OnStart();
    }
    toStart.clear();
    startingPending = false;
}

void Scene::StartNew() {
    if (started) StartPending();
}

void Scene::Sample() {
    // One reading of the clock serves both values: the local time is derived from it, so the two
    // describe the same instant.
    frameUtc = clock.UtcNow();
    frameLocal = clock.ToLocal(frameUtc);
}

// Holds for one frame: Step reads it as input.typing and then clears it, so a field that keeps the
// keyboard must ask again each frame.
void Scene::RequestTextInput(Vec2 position, Vec2 size) {
    textInput = {true, position, size};
}

void Scene::Step(double dt) {
    if (!started) Start();
    deltaTime = static_cast<float>(dt);
    // Adds the double rather than the float deltaTime, so float rounding does not build up over a
    // long run.
    time += dt;
    ++frameCount;
    // The keys of this frame went to the text field that had the keyboard as it began.
    input.typing = textInput.active;
    textInput = {};
    Sample();
    scheduler.BeginFrame(time, frameCount);
    StartPending();
    onFrameBegin.Raise();
    // Components added during the loop wait for their start step.
    const size_t count = frameComponents.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = frameComponents[i];
        if (!c || !c->started || !c->enabled || c->destroyed) continue;
        if (!c->object->ActiveInHierarchy() || c->object->ParkedInHierarchy()) continue;
        c->OnFrame(deltaTime);
    }
    // Routines and tweens run before FreeDestroyed, so an object destroyed during OnFrame is still
    // in memory while they finish the frame.
    scheduler.Tick();
    tweens.Update(deltaTime);
    FreeDestroyed();
    onFrameEnd.Raise();
}

void Scene::NotifyFocus(bool hasFocus) {
    for (size_t i = 0; i < components.size(); ++i)
        if (Component* c = components[i]; c && c->created && !c->destroyed) c->OnFocus(hasFocus);
    onFocus.Raise(hasFocus);
}

void Scene::NotifyPause(bool paused) {
    for (size_t i = 0; i < components.size(); ++i)
        if (Component* c = components[i]; c && c->created && !c->destroyed) c->OnPause(paused);
    onPause.Raise(paused);
}

void Scene::DestroyTree(SceneObject& o) {
    SceneObject* parent = o.parent;
    if (!parent) return;  // the root is never destroyed
    o.MarkDestroyed();
    o.TellParent();
    if (uiSelection && (uiSelection == &o || uiSelection->IsDescendantOf(o))) uiSelection = nullptr;
    auto& siblings = parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& c) { return c.get() == &o; });
    // An object that has already left its parent's list is not queued twice.
    if (it == siblings.end()) return;
    destroyedObjects.push_back(std::move(*it));
    siblings.erase(it);
}

void Scene::FreeDestroyed() {
    // OnDestroy may destroy more objects: keep going until none is left.
    while (!destroyedObjects.empty()) {
        // Taken out first, so a DestroyTree call from OnDestroy queues into an empty list and not
        // into the batch being walked.
        std::vector<std::unique_ptr<SceneObject>> batch = std::move(destroyedObjects);
        destroyedObjects.clear();
        for (auto& o : batch) {
            std::vector<SceneObject*> stack{o.get()};
            while (!stack.empty()) {
                SceneObject* s = stack.back();
                stack.pop_back();
                for (auto& c : s->components) {
                    if (c->created) c->OnDestroy();
                    // After OnDestroy, so that a routine or timer started there is removed as
                    // well.
                    scheduler.StopRoutines(c.get());
                    scheduler.CancelTimers(c.get());
                }
                tweens.Kill(*s);
                scheduler.CancelTarget(s);
                if (uiSelection == s) uiSelection = nullptr;
                for (auto& child : s->children) stack.push_back(child.get());
            }
        }
        // Every component of the batch is marked destroyed; drop them before they are freed.
        std::erase_if(components, [](Component* c) { return c->destroyed; });
        std::erase_if(frameComponents, [](Component* c) { return c->destroyed; });
        std::erase_if(toStart, [](Component* c) { return c->destroyed; });
        for (auto& [type, list] : byType)
            std::erase_if(list, [](Component* c) { return c->destroyed; });
    }
}

}  // namespace engine
