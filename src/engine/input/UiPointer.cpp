#include "engine/input/UiPointer.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"

namespace engine {

namespace {

struct UiHitSearch {
    Vec2 point;
    SceneObject* hit = nullptr;
};

// What a component means to the pointer's search.
enum class PointerRole : unsigned char { None, Group, Clip, Image, Text };

PointerRole RoleByCast(Component* c) {
    if (dynamic_cast<CanvasGroup*>(c)) return PointerRole::Group;
    // Nothing under a mask or a scroll view shows, or takes a press, outside it.
    if (dynamic_cast<RectMask*>(c) || dynamic_cast<ScrollView*>(c)) return PointerRole::Clip;
    if (dynamic_cast<Image*>(c)) return PointerRole::Image;
    if (dynamic_cast<Text*>(c)) return PointerRole::Text;
    return PointerRole::None;
}

// A component's role follows from its type alone, so it is worked out once per registered
// type (type metadata, like the registry itself) instead of by a chain of casts per press.
PointerRole RoleOf(Component* c) {
    const TypeInfo* type = c->Type();
    if (!type) return RoleByCast(c);
    static std::unordered_map<const TypeInfo*, PointerRole> known;
    auto [it, fresh] = known.try_emplace(type, PointerRole::None);
    if (fresh) it->second = RoleByCast(c);
    return it->second;
}

// Walks a canvas's subtree in drawing order; the last element hit is the topmost.
void VisitUi(SceneObject& o, const RectSpace& parentSpace, UiHitSearch& s) {
    if (!o.ActiveSelf() || o.Destroyed()) return;
    const RectTransform* rt = o.Rect();
    // An object without a rectangle hands its parent's space on to its children.
    const RectSpace space = rt ? rt->SpaceIn(parentSpace) : parentSpace;
    // Whether the point is inside is asked only by a target or a clip, so it is worked out
    // only for them.
    bool insideKnown = false;
    bool insideValue = false;
    auto inside = [&] {
        if (!insideKnown) {
            insideValue = rt && space.ToScreen(space.rect).Contains(s.point);
            insideKnown = true;
        }
        return insideValue;
    };
    bool target = false;
    for (const auto& c : o.Components()) {
        if (!c->Enabled()) continue;
        Component* comp = c.get();
        switch (RoleOf(comp)) {
            case PointerRole::Group:
                if (!static_cast<CanvasGroup*>(comp)->blocksRaycasts) return;
                break;
            case PointerRole::Clip:
                if (rt && !inside()) return;
                break;
            case PointerRole::Image:
                target = target || static_cast<Image*>(comp)->raycastTarget;
                break;
            case PointerRole::Text:
                target = target || static_cast<Text*>(comp)->raycastTarget;
                break;
            case PointerRole::None:
                break;
        }
    }
    if (target && inside()) s.hit = &o;
    for (const auto& child : o.Children()) VisitUi(*child, space, s);
}

struct CanvasSearch {
    Vec2 point;
    SceneObject* hit = nullptr;
    int hitOrder = 0;
};

// Canvases whose own object and parents are active, in the order they were added (the tree
// order of a loaded scene): a later one wins a tie of sortOrder.
void VisitCanvases(Scene& scene, CanvasSearch& s) {
    for (Component* c : scene.ComponentsOfType<Canvas>()) {
        auto* canvas = static_cast<Canvas*>(c);
        if (!canvas->ActiveAndEnabled()) continue;
        // A canvas inside another canvas is drawn as part of the outer one.
        bool nested = false;
        for (const SceneObject* p = canvas->Object().Parent(); p && !nested; p = p->Parent())
            nested = p->CanvasOf() != nullptr;
        if (nested) continue;
        UiHitSearch ui{s.point};
        VisitUi(canvas->Object(), RectSpace::Screen(), ui);
        if (ui.hit && (!s.hit || canvas->sortOrder >= s.hitOrder)) {
            s.hit = ui.hit;
            s.hitOrder = canvas->sortOrder;
        }
    }
}

template <typename T>
T* EnabledAbove(SceneObject* o) {
    for (; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->Enabled() && !t->Destroyed()) return t;
    return nullptr;
}

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

SceneObject* UiRaycast(Scene& scene, Vec2 screenPoint) {
    CanvasSearch s{screenPoint};
    VisitCanvases(scene, s);
    return s.hit;
}

Button* ButtonAt(SceneObject* object) {
    return EnabledAbove<Button>(object);
}

ScrollView* ScrollViewAt(SceneObject* object) {
    return EnabledAbove<ScrollView>(object);
}

void EventSystem::OnCreate() {
    frame = GetScene().onFrameBegin.Add([this] { Dispatch(); });
}

void EventSystem::OnDestroy() {
    CancelAll();
    frame.Disconnect();
}

void EventSystem::CancelAll() {
    for (Pointer& p : pointers)
        if (p.used) Release(p);
}

EventSystem::Pointer* EventSystem::Find(bool mouse, int id) {
    for (Pointer& p : pointers)
        if (p.used && p.mouse == mouse && (mouse || p.id == id)) return &p;
    return nullptr;
}

void EventSystem::Dispatch() {
    if (!ActiveAndEnabled()) {
        CancelAll();
        return;
    }
    const InputState& in = GetScene().Input();
    for (const Touch& t : in.touches) {
        Pointer* p = Find(false, t.id);
        switch (t.phase) {
            case TouchPhase::Began:
                if (p) Release(*p);
                Begin(false, t.id, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (p) Move(*p, t.position);
                break;
            case TouchPhase::Ended:
                if (p) {
                    Move(*p, t.position);
                    End(*p, t.position, true);
                }
                break;
            case TouchPhase::Canceled:
                if (p) Release(*p);
                break;
        }
    }

    if (in.mouseWentDown && in.touches.empty()) {
        if (Pointer* old = Find(true, 0)) Release(*old);
        Begin(true, 0, in.mousePosition);
    }
    if (Pointer* m = Find(true, 0)) {
        Move(*m, in.mousePosition);
        if (in.mouseWentUp)
            End(*m, in.mousePosition, true);
        else if (!in.mouseHeld)
            Release(*m);  // the button came up unseen
    }

    if (in.scrollDelta != 0) {
        ScrollView* view = ScrollViewAt(UiRaycast(GetScene(), in.mousePosition));
        if (view && view->ActiveAndEnabled()) {
            if (view->vertical)
                view->ScrollBy({0, in.scrollDelta});
            else if (view->horizontal)
                view->ScrollBy({in.scrollDelta, 0});
        }
    }
}

void EventSystem::Begin(bool mouse, int id, Vec2 at) {
    Pointer* p = nullptr;
    // The mouse has its own slot after the touches'.
    if (mouse) {
        p = &pointers.back();
    } else {
        for (size_t i = 0; i < kMaxPointers; ++i)
            if (!pointers[i].used) {
                p = &pointers[i];
                break;
            }
    }
    if (!p) return;  // more fingers than are followed
    p->used = true;
    p->mouse = mouse;
    p->id = id;
    p->start = at;
    p->last = at;
    p->dragging = false;
    SceneObject* under = UiRaycast(GetScene(), at);
    Button* button = ButtonAt(under);
    if (button && button->IsInteractable()) {
        p->button = button;
        button->pressed = true;
        p->buttonGone = button->onDestroyed.Add([p] { p->button = nullptr; });
    }
    if (ScrollView* view = ScrollViewAt(under)) {
        p->scroll = view;
        p->scrollGone = view->onDestroyed.Add([p] { p->scroll = nullptr; });
    }
}

void EventSystem::Move(Pointer& p, Vec2 at) {
    if (p.dragging) {
        if (p.scroll && p.scroll->ActiveAndEnabled()) p.scroll->ScrollBy(at - p.last);
        p.last = at;
        return;
    }
    if (p.scroll && p.scroll->ActiveAndEnabled() && Distance(at, p.start) > kDragThreshold) {
        // A drag, not a press: the button lets go and the view follows the pointer.
        if (p.button) p.button->pressed = false;
        p.button = nullptr;
        p.buttonGone.Disconnect();
        p.dragging = true;
        p.scroll->ScrollBy(at - p.start);
    }
    p.last = at;
}

void EventSystem::End(Pointer& p, Vec2 at, bool mayClick) {
    Button* pressed = p.dragging ? nullptr : p.button;
    Release(p);
    if (!mayClick || !pressed) return;
    if (ButtonAt(UiRaycast(GetScene(), at)) == pressed) pressed->Click();
}

void EventSystem::Release(Pointer& p) {
    if (p.button) p.button->pressed = false;
    p.buttonGone.Disconnect();
    p.scrollGone.Disconnect();
    p.button = nullptr;
    p.scroll = nullptr;
    p.dragging = false;
    p.used = false;
}

void RegisterInputComponents() {
    RegisterUiComponents();
    TypeRegistry& r = TypeRegistry::Get();
    r.RegisterComponent<Collider2D>("Collider2D");
    r.RegisterComponent<EventSystem>("EventSystem");
}

}  // namespace engine
