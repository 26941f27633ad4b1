#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;
class SceneObject;
class Button;
class ScrollView;

// The topmost UI element under a reference-screen point that takes pointer input: an active
// Image or Text with raycastTarget whose screen rectangle holds the point, not under a canvas
// group with blocksRaycasts off, and inside every RectMask above it. Canvases are searched in
// sortOrder (the higher on top, a tie going to the later one); inside a canvas later objects
// in the tree are drawn over earlier ones. Null when the point is over no such element.
SceneObject* UiRaycast(Scene& scene, Vec2 screenPoint);
// UiRaycast for many points at once, in one walk of the UI: hits[i] is what UiRaycast gives
// for points[i] (hits holds as many as points). For points asked about the same state of the
// scene, such as the fingers that touched down in one frame.
void UiRaycastAll(Scene& scene, std::span<const Vec2> points, std::span<SceneObject*> hits);

// The nearest enabled Button, or ScrollView, on the object or above it; null when none.
Button* ButtonAt(SceneObject* object);
ScrollView* ScrollViewAt(SceneObject* object);

// Turns the frame's touches, mouse and wheel into button presses and clicks and scroll-view
// drags, at the start of every frame. A touch (or the mouse, going down in a frame without
// touches) presses the nearest button at or above the element under it; lifting it over the
// same button clicks it. Moving more than kDragThreshold pixels over a scroll view cancels
// the press and drags the view. The wheel scrolls the view under the mouse. One per scene.
class EventSystem : public Component {
  public:
    static constexpr float kDragThreshold = 10;
    static constexpr size_t kMaxPointers = 10;

    static void Describe(Fields<EventSystem>&) {}
    void OnCreate() override;
    void OnDestroy() override;
    // One frame's dispatch; the scene runs it at the start of every frame.
    void Dispatch();
    // Lets go of every pointer without clicking.
    void CancelAll();
    // Whether a UI element was found under a pointer that went down at `point` in this frame,
    // as this frame's dispatch looked it up (the screen as the player saw it, before anything
    // of the frame moved); nothing when the dispatch did not look there in this frame. Lets the
    // world's hit test of the same touches skip a second walk of the UI.
    std::optional<bool> UiUnderDown(Vec2 point) const;

  private:
    struct Pointer {
        bool used = false;
        bool mouse = false;
        int id = 0;
        Vec2 start;
        Vec2 last;
        bool dragging = false;
        Button* button = nullptr;
        ScrollView* scroll = nullptr;
        Connection buttonGone;
        Connection scrollGone;
    };

    Pointer* Find(bool mouse, int id);
    // A pointer going down at `at`, over `under` (the UI element UiRaycast finds there).
    void Begin(bool mouse, int id, Vec2 at, SceneObject* under);
    void Move(Pointer& p, Vec2 at);
    void End(Pointer& p, Vec2 at, bool mayClick);
    void Release(Pointer& p);

    // Touches, then the mouse.
    std::array<Pointer, kMaxPointers + 1> pointers;
    Connection frame;
    // The points that went down in the frame numbered downFrame, and whether the UI took each.
    struct Down {
        Vec2 at;
        bool onUi;
    };
    std::array<Down, kMaxPointers + 1> downs{};
    size_t downCount = 0;
    uint64_t downFrame = 0;
};

// Registers the input components (and the UI components they work with).
void RegisterInputComponents();

}  // namespace engine
