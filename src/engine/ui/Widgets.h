#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Tweens.h"

namespace engine {

class RectTransform;

// The root of a UI tree: its rectangle is the whole reference screen (1080 x 1920), and it is
// drawn over the world in sortOrder.
class Canvas : public Component {
  public:
    int sortOrder = 0;
    static void Describe(Fields<Canvas>& f);
};

// A sprite placed in the world (an object without a RectTransform), drawn through the main
// camera under every canvas: `size` in world units at scale 1, centred on the object.
class SpriteRenderer : public Component {
  public:
    std::string sprite;
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};
    int sortingOrder = 0;
    static void Describe(Fields<SpriteRenderer>& f);
};

enum class TextAlign {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

// A text label. Rich text understands <color=#rrggbb>...</color> and <b>...</b>. On a UI
// object it fills its rectangle; on a world object it is centred on the object, fontSize in
// reference pixels at scale 1.
class Text : public Component {
  public:
    std::string text;
    float fontSize = 48;
    Color color{0.1f, 0.1f, 0.1f, 1};
    TextAlign alignment = TextAlign::Center;
    bool wrap = true;
    bool richText = true;
    bool bold = true;
    bool raycastTarget = false;

    static void Describe(Fields<Text>& f);
    void SetText(std::string t) { text = std::move(t); }
};

// A picture: an SVG or PNG sprite under content/sprites (or none: a flat rectangle of the
// tint colour). A sliced sprite keeps its corners of `slice` pixels unscaled.
class Image : public Component {
  public:
    std::string sprite;  // path under content/sprites, "" for a plain rectangle
    Color color{1, 1, 1, 1};
    bool preserveAspect = false;
    bool raycastTarget = true;
    float slice = 0;
    float cornerRadius = 0;  // rounds a plain rectangle's corners

    static void Describe(Fields<Image>& f);
};

// An authored button binding: a method of a component, with an optional argument.
struct PersistentCall {
    Component* target = nullptr;
    const MethodInfo* method = nullptr;
    nlohmann::json argument;
    void Invoke() const {
        if (target && method && !target->Destroyed()) method->invoke(*target, argument);
    }
};

// Authored as {"target": "<object path>", "method": "<Component>.<Method>", "arg": <value>};
// "arg" may be left out for a method without argument.
template <>
struct FieldValue<PersistentCall> {
    static std::string Load(const nlohmann::json& j, PersistentCall& out, LoadContext& ctx,
                            std::string& where);
    static PersistentCall Clone(const PersistentCall& v, const CloneMap& map);
};

// A press target. A press runs the authored calls, then the code listeners.
class Button : public Component {
  public:
    bool interactable = true;
    Image* targetGraphic = nullptr;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.8f, 0.8f, 0.8f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
    std::vector<PersistentCall> onClickCalls;
    Event<> onClick;
    // Raised as the button goes, so that a pointer holding it lets go.
    Event<> onDestroyed;
    bool pressed = false;  // held down by a pointer right now

    static void Describe(Fields<Button>& f);
    void OnDestroy() override;
    // Whether a press reaches it: interactable, active, and no canvas group above refusing.
    bool IsInteractable() const;
    // Presses the button as a click would, and makes it the UI selection.
    void Click();
    // The tint the button shows now.
    Color CurrentTint() const;
};

// A bar between minValue and maxValue; the fill covers the value's share of the area.
class Slider : public Component {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = false;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    Event<float> onValueChanged;

    static void Describe(Fields<Slider>& f);
    void OnCreate() override;
    float Value() const { return value; }
    // Clamps to [minValue, maxValue] (rounded with wholeNumbers), moves the fill and handle.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void Refresh();

  private:
    float value = 0;
    float authoredValue = 0;
    friend struct SliderFields;
};

// Fades a subtree and decides whether it takes pointer input.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void Describe(Fields<CanvasGroup>& f);
};

// Clips its subtree to its rectangle.
class RectMask : public Component {
  public:
    static void Describe(Fields<RectMask>&) {}
};

// A scrolling view: drags move `content` inside this object's rectangle, which clips it.
class ScrollView : public Component {
  public:
    RectTransform* content = nullptr;
    bool horizontal = false;
    bool vertical = true;

    // Raised as the view goes, so that a pointer dragging it lets go.
    Event<> onDestroyed;

    static void Describe(Fields<ScrollView>& f);
    void OnDestroy() override;
    // Keeps the content inside its bounds when it grows or shrinks.
    void OnFrame(float dt) override;
    // Moves the content by a drag of `delta` reference pixels, kept inside its bounds.
    void ScrollBy(Vec2 delta);
    // 0 at the start (top or left), 1 at the end.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float p);
};

enum class LayoutKind { Vertical, Horizontal, Grid };

// Places the active children one after another (or in a grid), with padding and spacing;
// with fitContent the object's own size grows to hold them.
class LayoutGroup : public Component {
  public:
    LayoutKind kind = LayoutKind::Vertical;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Vec2 spacing;
    Vec2 cellSize{100, 100};  // grid cells
    int columns = 0;          // grid: 0 = as many as fit
    bool fitContent = false;
    bool centerChildren = true;  // across the flow direction

    static void Describe(Fields<LayoutGroup>& f);
    void OnStart() override;
    void OnFrame(float dt) override;
    // Places the children now.
    void Arrange();
};

// Named states played as tween clips: each scales the object from one size to another and
// shows or hides it.
struct AnimatorState {
    std::string name;
    Vec3 fromScale = Vec3::One();
    Vec3 toScale = Vec3::One();
    float duration = 0.25f;
    std::string ease = "OutBack";
    bool activeAtStart = true;
    bool activeAtEnd = true;
    static void Describe(Fields<AnimatorState>& f);
};

// The engine ease of a name ("Linear", "InBack", "OutBack", "InOutSine"); false when unknown.
bool ParseEase(std::string_view name, Ease& out);

class Animator : public Component {
  public:
    SceneObject* target = nullptr;  // the object animated (this object when null)
    std::vector<AnimatorState> states;

    static void Describe(Fields<Animator>& f);
    // Plays the named state; false (with a warning) for an unknown name.
    bool Play(std::string_view state);
    const std::string& CurrentState() const { return current; }

  private:
    std::string current;
};

// Registers the UI components with the type registry.
void RegisterUiComponents();

}  // namespace engine
