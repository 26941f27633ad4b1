#include "engine/input/UiPointer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LandscapeRegion.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"

namespace engine {

namespace {

// Up to 64 points searched in one walk, one bit each.
using PointMask = uint64_t;
constexpr size_t kPointsPerWalk = 64;

struct UiHitSearch {
    std::span<const Vec2> points;
    std::array<SceneObject*, kPointsPerWalk> hits{};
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
// Kept in a small table indexed by the type's address: the walk asks for every component of
// the UI, and a hashed map's lookup cost more than the rest of the walk.
PointerRole RoleOf(Component* c) {
    const TypeInfo* type = c->Type();
    if (!type) return RoleByCast(c);
    struct Known {
        const TypeInfo* type = nullptr;
        PointerRole role = PointerRole::None;
    };
    static std::array<Known, 128> known;
    const auto address = reinterpret_cast<uintptr_t>(type);
    Known& slot = known[(address >> 4 ^ address >> 11) % known.size()];
    if (slot.type != type) slot = {type, RoleByCast(c)};
    return slot.role;
}

// The points of `mask` that lie inside the rectangle.
PointMask Inside(const Rect& r, std::span<const Vec2> points, PointMask mask) {
    PointMask in = 0;
    for (size_t i = 0; i < points.size(); ++i)
        if ((mask >> i & 1) && r.Contains(points[i])) in |= PointMask{1} << i;
    return in;
}

// Walks a canvas's subtree in drawing order for the points still in `mask` (those not
// clipped away above); for each point the last element hit is the topmost.
void VisitUi(SceneObject& o, const RectSpace& parentSpace, UiHitSearch& s, PointMask mask) {
    if (!o.ActiveSelf() || o.Destroyed() || o.ParkedSelf()) return;
    const RectTransform* rt = o.Rect();
    // An object without a rectangle hands its parent's space on to its children.
    // The rectangle's space is kept on its object until something above it changes.
    const RectSpace space = rt             ? rt->Space()
                            : o.CanvasOf() ? CanvasChildrenSpace(o)
                            : o.RegionOf() ? LaidOutIn(o, parentSpace)
                                           : parentSpace;
    // Which points are inside is asked only by a target or a clip, so it is worked out only
    // for them.
    bool insideKnown = false;
    PointMask insideMask = 0;
    auto inside = [&] {
        if (!insideKnown) {
            insideMask = rt ? Inside(space.ToScreen(space.rect), s.points, mask) : 0;
            insideKnown = true;
        }
        return insideMask;
    };
    // A landscape region is touched only inside its box, whatever holds it; a region below
    // may take points outside this one's, so the walk goes on without any.
    if (Rect bounds; o.RegionOf() && RegionBounds(o, bounds)) {
        const PointMask every = s.points.size() >= kPointsPerWalk
                                    ? ~PointMask{0}
                                    : (PointMask{1} << s.points.size()) - 1;
        mask = Inside(bounds, s.points, every);
    }
    bool target = false;
    for (const auto& c : o.Components()) {
        if (!c->Enabled()) continue;
        Component* comp = c.get();
        switch (RoleOf(comp)) {
            case PointerRole::Group:
                if (!static_cast<CanvasGroup*>(comp)->blocksRaycasts) return;
                break;
            case PointerRole::Clip:
                if (rt) {
                    mask &= inside();
                    if (mask == 0) return;
                }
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
    if (target)
        for (PointMask hit = inside() & mask; hit != 0; hit &= hit - 1)
            s.hits[static_cast<size_t>(std::countr_zero(hit))] = &o;
    for (const auto& child : o.Children()) VisitUi(*child, space, s, mask);
}

// Canvases whose own object and parents are active, in the order they were added (the tree
// order of a loaded scene): a later one wins a tie of sortOrder. At most kPointsPerWalk
// points.
void VisitCanvases(Scene& scene, std::span<const Vec2> points, std::span<SceneObject*> hits) {
    std::array<int, kPointsPerWalk> hitOrder{};
    for (SceneObject*& h : hits) h = nullptr;
    const PointMask all =
        points.size() >= kPointsPerWalk ? ~PointMask{0} : (PointMask{1} << points.size()) - 1;
    for (Component* c : scene.ComponentsOfType<Canvas>()) {
        auto* canvas = static_cast<Canvas*>(c);
        if (!canvas->ActiveAndEnabled()) continue;
        // A canvas inside another canvas is drawn as part of the outer one.
        bool nested = false;
        for (const SceneObject* p = canvas->Object().Parent(); p && !nested; p = p->Parent())
            nested = p->CanvasOf() != nullptr;
        if (nested) continue;
        UiHitSearch ui{points};
        VisitUi(canvas->Object(), RectSpace::Screen(), ui, all);
        for (size_t i = 0; i < points.size(); ++i)
            if (ui.hits[i] && (!hits[i] || canvas->sortOrder >= hitOrder[i])) {
                hits[i] = ui.hits[i];
                hitOrder[i] = canvas->sortOrder;
            }
    }
}

template <typename T>
T* EnabledAbove(SceneObject* o) {
    for (; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* t = ComponentCast<T>(c.get()); t && t->Enabled() && !t->Destroyed()) return t;
    return nullptr;
}

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

SceneObject* UiRaycast(Scene& scene, Vec2 screenPoint) {
    SceneObject* hit = nullptr;
    VisitCanvases(scene, std::span<const Vec2>(&screenPoint, 1), std::span<SceneObject*>(&hit, 1));
    return hit;
}

void UiRaycastAll(Scene& scene, std::span<const Vec2> points, std::span<SceneObject*> hits) {
    for (size_t from = 0; from < points.size(); from += kPointsPerWalk) {
        const size_t n = std::min(kPointsPerWalk, points.size() - from);
        VisitCanvases(scene, points.subspan(from, n), hits.subspan(from, n));
    }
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

std::optional<bool> EventSystem::UiUnderDown(Vec2 point) const {
    if (downFrame != GetScene().FrameCount()) return std::nullopt;
    for (size_t i = 0; i < downCount; ++i)
        if (downs[i].at == point) return downs[i].onUi;
    return std::nullopt;
}

void EventSystem::Dispatch() {
    downCount = 0;
    downFrame = GetScene().FrameCount();
    if (!ActiveAndEnabled()) {
        CancelAll();
        return;
    }
    const InputState& in = GetScene().Input();
    // The fingers that touch down in this frame are looked up in one walk of the UI, on the UI
    // as the frame found it (what the player saw): going down changes nothing the search looks
    // at, and neither do the fingers that stay or lift beside them (a lift may press a button,
    // whose effect the next frame shows). A finger that moves may scroll a list under the
    // others: then each finger going down is looked up as its turn comes.
    // A frame's touches are the fingers going down and those lifting beside them (ten taps a
    // frame while the ten before lift make twenty), so room is kept for several times the
    // fingers followed; past that each finger going down is looked up on its own.
    constexpr size_t kTouchesTogether = 4 * kMaxPointers;
    std::array<Vec2, kTouchesTogether> downAt{};
    std::array<SceneObject*, kTouchesTogether> downUnder{};
    std::array<size_t, kTouchesTogether> downSlot{};  // a touch's place among those going down
    size_t goingDown = 0;
    bool moving = in.touches.size() > kTouchesTogether;
    for (size_t i = 0; i < in.touches.size() && !moving; ++i) {
        const Touch& t = in.touches[i];
        moving = t.phase == TouchPhase::Moved;
        if (t.phase == TouchPhase::Ended)
            if (const Pointer* p = Find(false, t.id)) moving = p->dragging || p->last != t.position;
        if (t.phase == TouchPhase::Began) {
            downSlot[i] = goingDown;
            downAt[goingDown++] = t.position;
        }
    }
    const bool allDown = goingDown > 0 && !moving;
    if (allDown)
        UiRaycastAll(GetScene(), std::span<const Vec2>(downAt.data(), goingDown),
                     std::span<SceneObject*>(downUnder.data(), goingDown));
    for (size_t i = 0; i < in.touches.size(); ++i) {
        const Touch& t = in.touches[i];
        Pointer* p = Find(false, t.id);
        switch (t.phase) {
            case TouchPhase::Began:
                if (p) Release(*p);
                Begin(false, t.id, t.position,
                      allDown ? downUnder[downSlot[i]] : UiRaycast(GetScene(), t.position));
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
        Begin(true, 0, in.mousePosition, UiRaycast(GetScene(), in.mousePosition));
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

void EventSystem::Begin(bool mouse, int id, Vec2 at, SceneObject* under) {
    if (downCount < downs.size()) downs[downCount++] = {at, under != nullptr};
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
