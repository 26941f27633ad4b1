/*
 * Gives the UI widgets their field lists and their behaviour: clicking, sliding, scrolling, laying
 * out children and playing scale animations. Describe functions name the fields, and Load turns a
 * button's authored target and method into the component and method record that Click later
 * invokes. Slider, ScrollView and LayoutGroup show their state by writing anchors, positions and
 * sizes into RectTransforms. ScrollView and LayoutGroup repeat that work in OnFrame, so values
 * other code gives to the rectangles they control may be overwritten on the next frame.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Plain widgets

void Canvas::Describe(Fields<Canvas>& f) {
    f.Value("sortOrder", &Canvas::sortOrder);
}

void SpriteRenderer::Describe(Fields<SpriteRenderer>& f) {
    f.File("sprite", &SpriteRenderer::sprite, "sprites");
    f.Value("color", &SpriteRenderer::color);
    f.Value("size", &SpriteRenderer::size);
    f.Value("sortingOrder", &SpriteRenderer::sortingOrder);
}

void Text::Describe(Fields<Text>& f) {
    f.Value("text", &Text::text);
    f.Value("fontSize", &Text::fontSize);
    f.Value("color", &Text::color);
    f.Enum("alignment", &Text::alignment,
           {{"TopLeft", TextAlign::TopLeft},
            {"Top", TextAlign::Top},
            {"TopRight", TextAlign::TopRight},
            {"Left", TextAlign::Left},
            {"Center", TextAlign::Center},
            {"Right", TextAlign::Right},
            {"BottomLeft", TextAlign::BottomLeft},
            {"Bottom", TextAlign::Bottom},
            {"BottomRight", TextAlign::BottomRight}});
    f.Value("wrap", &Text::wrap);
    f.Value("richText", &Text::richText);
    f.Value("bold", &Text::bold);
    f.Value("raycastTarget", &Text::raycastTarget);
}

void Image::Describe(Fields<Image>& f) {
    f.File("sprite", &Image::sprite, "sprites");
    f.Value("color", &Image::color);
    f.Value("preserveAspect", &Image::preserveAspect);
    f.Value("raycastTarget", &Image::raycastTarget);
    f.Value("slice", &Image::slice);
    f.Value("cornerRadius", &Image::cornerRadius);
}

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
    f.Value("alpha", &CanvasGroup::alpha);
    f.Value("interactable", &CanvasGroup::interactable);
    f.Value("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

// ---------------------------------------------------------------------------------------------
// Button and its authored calls

std::string FieldValue<PersistentCall>::Load(const nlohmann::json& j, PersistentCall& out,
                                             LoadContext& ctx, std::string& where) {
    // An empty result means success. Otherwise the result is the message and, past this first
    // check, `where` has the offending key appended, such as "/target". `out` is written only
    // after the last check, so a failed load leaves it as it was.
    if (!j.is_object())
        return "expected {\"target\": \"<object path>\", \"method\": \"<Component>.<Method>\"}";
    // Unknown keys are refused before anything is resolved, so a misspelt "args" is an error and
    // not a call that silently lacks its argument.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "target" && it.key() != "method" && it.key() != "arg") {
            where += "/" + it.key();
            return "unknown field \"" + it.key() + "\" of a button call";
        }
    }
    const auto target = j.find("target");
    if (target == j.end() || !target->is_string()) {
        where += "/target";
        return "expected an object path";
    }
    const std::string& path = target->get_ref<const std::string&>();
    SceneObject* object = ctx.FindObject(path);
    if (!object) {
        where += "/target";
        return "no object at path \"" + path + "\"";
    }
    const auto method = j.find("method");
    if (method == j.end() || !method->is_string()) {
        where += "/method";
        return "expected a method \"<Component>.<Method>\"";
    }
    const std::string& full = method->get_ref<const std::string&>();
    // The split is at the first dot: "Button.Click" has it at index 6, which gives "Button" and
    // "Click". A dot at either end would leave one half empty and is refused.
    const size_t dot = full.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == full.size()) {
        where += "/method";
        return "expected a method \"<Component>.<Method>\", not \"" + full + "\"";
    }
    const std::string typeName = full.substr(0, dot);
    const std::string methodName = full.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::Get().Find(std::string_view(typeName));
    if (!type || !type->isComponent) {
        where += "/method";
        return "no component type \"" + typeName + "\"";
    }
    Component* component = nullptr;
    // Takes the first component whose type is exactly the named one. A component of a derived type
    // does not match, and when an object has several of the same type the later ones cannot be
    // reached by an authored call.
    for (const auto& c : object->Components())
        if (c->Type() == type) {
            component = c.get();
            break;
        }
    if (!component) {
        where += "/target";
        return "the object at \"" + path + "\" has no " + typeName;
    }
    const MethodInfo* info = type->Method(methodName);
    if (!info) {
        where += "/method";
        return "no method \"" + methodName + "\" on " + typeName;
    }
    const auto arg = j.find("arg");
    // A missing "arg" becomes JSON null, the same as one written as null. The method's own check
    // decides whether that will do, so a wrong argument is reported at load and not at the click.
    const nlohmann::json argument = arg == j.end() ? nlohmann::json() : *arg;
    if (std::string err = info->check(argument); !err.empty()) {
        where += "/arg";
        return full + " " + err;
    }
    out = PersistentCall{component, info, argument};
    return {};
}

// The target goes through the clone map, because a plain copy would leave the cloned button
// calling the original's component. The method record belongs to the type, not to an instance, so
// it is copied as it is.
PersistentCall FieldValue<PersistentCall>::Clone(const PersistentCall& v, const CloneMap& map) {
    return PersistentCall{map.MapComponent(v.target), v.method, v.argument};
}

void Button::Describe(Fields<Button>& f) {
    f.Value("interactable", &Button::interactable);
    f.Ref("targetGraphic", &Button::targetGraphic);
    f.Value("normalColor", &Button::normalColor);
    f.Value("pressedColor", &Button::pressedColor);
    f.Value("disabledColor", &Button::disabledColor);
    f.Value("onClickCalls", &Button::onClickCalls);
}

// `pressed` is cleared before the event is raised, so a listener already sees the button released.
void Button::OnDestroy() {
    pressed = false;
    onDestroyed.Raise();
}

// Walks from the button's own object up to the root. One enabled CanvasGroup with `interactable`
// off anywhere on the way blocks the button, and a group nearer to the button cannot switch it on
// again; a disabled group has no say.
bool Button::IsInteractable() const {
    if (!interactable || !ActiveAndEnabled()) return false;
    for (const SceneObject* o = &Object(); o; o = o->Parent())
        for (const auto& c : o->Components())
            if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
                g && g->Enabled() && !g->interactable)
                return false;
    return true;
}

// Code that clicks a button passes the same test as a user's press, so a blocked button does
// nothing. The selection moves first, then the authored calls run in list order, and the listeners
// of onClick come last.
void Button::Click() {
    if (!IsInteractable()) return;
    GetScene().uiSelection = &Object();
    // By index: a call may add calls; the list itself lives as long as this component.
    for (size_t i = 0; i < onClickCalls.size(); ++i) onClickCalls[i].Invoke();
    onClick.Raise();
}

// The disabled colour wins over the pressed one, so a button blocked while held down shows as
// disabled at once.
Color Button::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed ? pressedColor : normalColor;
}

// ---------------------------------------------------------------------------------------------
// Slider

namespace {
// Halves go to the even neighbour, as the engine's whole-number sliders always have.
float RoundHalfEven(float v) {
    const float r = std::round(v);
    // For 2.5 the fraction is exactly one half, so the result is 2 * round(1.25) = 2, where
    // std::round alone gives 3. For 3.5 it is 2 * round(1.75) = 4.
    if (std::fabs(v - std::trunc(v)) == 0.5f) return 2.0f * std::round(v / 2.0f);
    return r;
}
}  // namespace

void Slider::Describe(Fields<Slider>& f) {
    f.Value("minValue", &Slider::minValue);
    f.Value("maxValue", &Slider::maxValue);
    f.Value("wholeNumbers", &Slider::wholeNumbers);
    f.Value("interactable", &Slider::interactable);
    f.Ref("fillRect", &Slider::fillRect);
    f.Ref("handleRect", &Slider::handleRect);
    f.Value("value", &Slider::value);
}

// The authored value may lie outside the range or between whole numbers, so it goes through the
// same correction as a later one. No event is raised for this.
void Slider::OnCreate() {
    SetValueWithoutNotify(value);
}

// Compares the value after correction with the old one. On a slider from 0 to 10 that stands at
// 10, setting 12 is clamped back to 10 and raises nothing.
void Slider::SetValue(float v) {
    const float before = value;
    SetValueWithoutNotify(v);
    if (value != before) onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float v) {
    // NaN has to go first, since std::clamp would let it through.
    if (std::isnan(v)) v = minValue;
    if (wholeNumbers) v = RoundHalfEven(v);
    // std::clamp needs its bounds in order, and a slider may be authored with minValue above
    // maxValue. Clamping after rounding keeps the value in range even when rounding steps past a
    // bound.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    value = std::clamp(v, lo, hi);
    Refresh();
}

// Works for a reversed range too: from 10 to 0, the value 2 gives (2 - 10) / (0 - 10) = 0.8. An
// empty range gives 0 instead of a division by zero, and the NaN test covers infinite bounds.
float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    const float t = (value - minValue) / (maxValue - minValue);
    return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
}

void Slider::Refresh() {
    const float t = NormalizedValue();
    // The fill spans from the left edge to the value; the handle sits at the value.
    if (fillRect) {
        fillRect->anchorMin.x = 0;
        fillRect->anchorMax.x = t;
    }
    // Equal anchors place the handle at a point, so its width comes from its own sizeDelta. Only x
    // is written; the vertical anchors stay as authored.
    if (handleRect) {
        handleRect->anchorMin.x = t;
        handleRect->anchorMax.x = t;
    }
}

// ---------------------------------------------------------------------------------------------
// ScrollView

namespace {
// How far the content's start must move along one axis (in screen pixels) to keep it in
// bounds: a content longer than the view covers it whole, a shorter one stays at the start.
float BoundsCorrection(float viewStart, float viewLength, float start, float length) {
    if (length <= viewLength) return viewStart - start;
    // For a view of 100 starting at 0 and a content of 300, the start may lie between -200 and 0.
    // A start of 20 gives -20, and a start of -250 gives 50.
    const float atEnd = viewStart + viewLength - length;
    if (start > viewStart) return viewStart - start;
    if (start < atEnd) return atEnd - start;
    return 0;
}

float Divide(float a, float b) {
    // A parent scaled to zero yields no movement here, where a plain division would put infinity
    // or NaN into the position for good.
    return b == 0 ? 0 : a / b;
}
}  // namespace

void ScrollView::Describe(Fields<ScrollView>& f) {
    f.Ref("content", &ScrollView::content);
    f.Value("horizontal", &ScrollView::horizontal);
    f.Value("vertical", &ScrollView::vertical);
}

void ScrollView::OnDestroy() {
    onDestroyed.Raise();
}

void ScrollView::OnFrame(float) {
    // A zero scroll still runs the bounds correction, which brings the content back after it or
    // the view has changed size or been moved by other code.
    ScrollBy({0, 0});
}

// `delta` is in screen pixels, while anchoredPosition is in the parent's units, hence the division
// by the parent's scale: 30 pixels at scale 1.5 move it by 20.
void ScrollView::ScrollBy(Vec2 delta) {
    const RectTransform* view = Object().Rect();
    if (!content || !view) return;
    const RectSpace space = content->ParentSpace();
    if (horizontal) content->anchoredPosition.x += Divide(delta.x, space.scale.x);
    if (vertical) content->anchoredPosition.y += Divide(delta.y, space.scale.y);
    // The rectangles are read after the move, because the correction must measure where the
    // content has ended up. Reading them earlier would let it overshoot by one step.
    const Rect v = view->ScreenRect();
    const Rect c = content->ScreenRect();
    if (horizontal)
        content->anchoredPosition.x +=
            Divide(BoundsCorrection(v.x, v.width, c.x, c.width), space.scale.x);
    if (vertical)
        content->anchoredPosition.y +=
            Divide(BoundsCorrection(v.y, v.height, c.y, c.height), space.scale.y);
}

// 0 is the start and 1 the end. With both axes on, only the vertical one is reported. A content of
// 300 in a view of 100 overflows by 200, so 50 pixels scrolled give 0.25.
float ScrollView::NormalizedPosition() const {
    const RectTransform* view = Object().Rect();
    if (!content || !view || (!vertical && !horizontal)) return 0;
    const Rect v = view->ScreenRect();
    const Rect c = content->ScreenRect();
    const float overflow = vertical ? c.height - v.height : c.width - v.width;
    // A content that fits has nowhere to scroll, and dividing by its overflow would be
    // meaningless.
    if (overflow <= 0) return 0;
    const float moved = vertical ? v.y - c.y : v.x - c.x;
    return std::clamp(moved / overflow, 0.0f, 1.0f);
}

void ScrollView::SetNormalizedPosition(float p) {
    const RectTransform* view = Object().Rect();
    if (!content || !view || (!vertical && !horizontal)) return;
    // std::clamp does not remove NaN, so it is turned into the start position first.
    if (std::isnan(p)) p = 0;
    p = std::clamp(p, 0.0f, 1.0f);
    const RectSpace space = content->ParentSpace();
    const Rect v = view->ScreenRect();
    const Rect c = content->ScreenRect();
    if (vertical) {
        const float overflow = std::max(0.0f, c.height - v.height);
        // The content's start belongs p * overflow before the view's start, and the term in
        // brackets is the distance still to go. With p = 0.5 and an overflow of 200 it ends up 100
        // pixels before the view.
        content->anchoredPosition.y += Divide(v.y - p * overflow - c.y, space.scale.y);
    } else {
        const float overflow = std::max(0.0f, c.width - v.width);
        content->anchoredPosition.x += Divide(v.x - p * overflow - c.x, space.scale.x);
    }
}

// ---------------------------------------------------------------------------------------------
// LayoutGroup

namespace {
// Anchors a child at its parent's top left and puts its top-left corner at (left, top).
void PlaceAt(RectTransform& r, float left, float top, Vec2 size) {
    r.anchorMin = {0, 0};
    r.anchorMax = {0, 0};
    r.sizeDelta = size;
    // anchoredPosition refers to the pivot, not the corner. With left 20, width 100 and pivot 0.5,
    // x becomes 70.
    r.anchoredPosition = {left + r.pivot.x * size.x, top + r.pivot.y * size.y};
}

Vec2 SizeIn(const RectTransform& r, Vec2 parentSize) {
    // The anchored share of the parent plus sizeDelta: anchors 0 to 1 in a parent of 300 with
    // sizeDelta -20 give 280. Once PlaceAt has made the anchors equal, the first term is zero and
    // later passes keep the size found the first time.
    return {(r.anchorMax.x - r.anchorMin.x) * parentSize.x + r.sizeDelta.x,
            (r.anchorMax.y - r.anchorMin.y) * parentSize.y + r.sizeDelta.y};
}

RectTransform* LaidOut(const SceneObject& child) {
    // A null result makes Arrange pass over the child, so an inactive one leaves no gap.
    return child.ActiveSelf() ? child.Rect() : nullptr;
}
}  // namespace

void LayoutGroup::Describe(Fields<LayoutGroup>& f) {
    f.Enum("kind", &LayoutGroup::kind,
           {{"Vertical", LayoutKind::Vertical},
            {"Horizontal", LayoutKind::Horizontal},
            {"Grid", LayoutKind::Grid}});
    f.Value("paddingLeft", &LayoutGroup::paddingLeft);
    f.Value("paddingRight", &LayoutGroup::paddingRight);
    f.Value("paddingTop", &LayoutGroup::paddingTop);
    f.Value("paddingBottom", &LayoutGroup::paddingBottom);
    f.Value("spacing", &LayoutGroup::spacing);
    f.Value("cellSize", &LayoutGroup::cellSize);
    f.Value("columns", &LayoutGroup::columns);
    f.Value("fitContent", &LayoutGroup::fitContent);
    f.Value("centerChildren", &LayoutGroup::centerChildren);
}

void LayoutGroup::OnStart() {
    Arrange();
}

void LayoutGroup::OnFrame(float) {
    Arrange();
}

// Reads the group's size once, places the children in their order, and adds up `extent` on the way
// for fitContent. Places are computed afresh from the fields on each call, so repeating it does
// not make children drift.
void LayoutGroup::Arrange() {
    RectTransform* self = Object().Rect();
    if (!self) return;
    const Vec2 size = self->Size();
    const float innerWidth = size.x - paddingLeft - paddingRight;
    const float innerHeight = size.y - paddingTop - paddingBottom;
    float extent = 0;  // the group's length along the flow, padding included

    if (kind == LayoutKind::Grid) {
        int count = 0;
        for (const auto& child : Object().Children())
            if (LaidOut(*child)) ++count;
        int cols = columns;
        if (cols <= 0) {
            const float step = cellSize.x + spacing.x;
            // n cells need only n - 1 gaps, so one gap is added to the width before dividing: a
            // width of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. A step of
            // zero or less falls back to one.
            cols = step > 0 ? static_cast<int>(std::floor((innerWidth + spacing.x) / step)) : 1;
        }
        cols = std::max(1, cols);
        // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows, and no children give 0.
        const int rows = (count + cols - 1) / cols;
        const int usedCols = std::min(cols, count);
        const float usedWidth = static_cast<float>(usedCols) * cellSize.x +
                                static_cast<float>(std::max(0, usedCols - 1)) * spacing.x;
        // Centring uses the columns really filled, so two children in a grid four wide sit in the
        // middle as a pair. A last row that is only partly full still starts at this same left
        // edge.
        const float left = paddingLeft + (centerChildren ? (innerWidth - usedWidth) / 2 : 0);
        int i = 0;
        for (const auto& child : Object().Children()) {
            RectTransform* r = LaidOut(*child);
            if (!r) continue;
            const int col = i % cols;
            const int row = i / cols;
            PlaceAt(*r, left + static_cast<float>(col) * (cellSize.x + spacing.x),
                    paddingTop + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
            ++i;
        }
        extent = paddingTop + paddingBottom + static_cast<float>(rows) * cellSize.y +
                 static_cast<float>(std::max(0, rows - 1)) * spacing.y;
    } else {
        const bool vertical = kind == LayoutKind::Vertical;
        const float gap = vertical ? spacing.y : spacing.x;
        float cursor = vertical ? paddingTop : paddingLeft;
        int count = 0;
        for (const auto& child : Object().Children()) {
            RectTransform* r = LaidOut(*child);
            if (!r) continue;
            const Vec2 s = SizeIn(*r, size);
            // The gap goes before each child but the first, so no spare gap is left at the end to
            // inflate `extent`.
            if (count > 0) cursor += gap;
            if (vertical) {
                const float across = centerChildren ? (innerWidth - s.x) / 2 : 0;
                PlaceAt(*r, paddingLeft + across, cursor, s);
                cursor += s.y;
            } else {
                const float across = centerChildren ? (innerHeight - s.y) / 2 : 0;
                PlaceAt(*r, cursor, paddingTop + across, s);
                cursor += s.x;
            }
            ++count;
        }
        extent = cursor + (vertical ? paddingBottom : paddingRight);
    }

    if (fitContent) {
        // Only the length along the flow is fitted: width for a horizontal group, height for the
        // other kinds. Adding the difference, and not assigning `extent`, also suits a group with
        // stretched anchors, whose sizeDelta is not its size.
        if (kind == LayoutKind::Horizontal)
            self->sizeDelta.x += extent - size.x;
        else
            self->sizeDelta.y += extent - size.y;
    }
}

// ---------------------------------------------------------------------------------------------
// Animator

bool ParseEase(std::string_view name, Ease& out) {
    static constexpr std::pair<std::string_view, Ease> kNames[] = {{"Linear", Ease::Linear},
                                                                   {"InBack", Ease::InBack},
                                                                   {"OutBack", Ease::OutBack},
                                                                   {"InOutSine", Ease::InOutSine}};
    // Names must match exactly, case included. `out` is untouched when none does, and Play relies
    // on that to keep its default.
    for (const auto& [n, e] : kNames)
        if (n == name) {
            out = e;
            return true;
        }
    return false;
}

void AnimatorState::Describe(Fields<AnimatorState>& f) {
    f.Value("name", &AnimatorState::name);
    f.Value("fromScale", &AnimatorState::fromScale);
    f.Value("toScale", &AnimatorState::toScale);
    f.Value("duration", &AnimatorState::duration);
    // The field holds the name itself, not an Ease value; ParseEase converts it when the state is
    // played.
    f.Enum<std::string>("ease", &AnimatorState::ease,
                        {{"Linear", "Linear"},
                         {"InBack", "InBack"},
                         {"OutBack", "OutBack"},
                         {"InOutSine", "InOutSine"}});
    f.Value("activeAtStart", &AnimatorState::activeAtStart);
    f.Value("activeAtEnd", &AnimatorState::activeAtEnd);
}

void Animator::Describe(Fields<Animator>& f) {
    f.Ref("target", &Animator::target);
    f.Value("states", &Animator::states);
}

// With several states of the same name the first one plays. An unknown name is logged and returns
// false before anything is touched, so a running animation goes on.
bool Animator::Play(std::string_view name) {
    const AnimatorState* state = nullptr;
    for (const AnimatorState& s : states)
        if (s.name == name) {
            state = &s;
            break;
        }
    if (!state) {
        Log::Warning("Animator on \"{}\" has no state \"{}\"", Object().Path(), name);
        return false;
    }
    SceneObject& t = target ? *target : Object();
    Tweens& tweens = GetScene().GetTweens();
    // Stops the target's other tweens too, not just an earlier scale: a slide begun by
    // TweenAnchorPos on the same object ends here.
    tweens.Kill(t);
    Ease ease = Ease::OutBack;
    // An unknown ease is only a warning; the state still plays, with OutBack.
    if (!ParseEase(state->ease, ease))
        Log::Warning("Animator on \"{}\": unknown ease \"{}\" in state \"{}\"", Object().Path(),
                     state->ease, state->name);
    // The starting look is set before the tween is made, so the target does not keep the scale of
    // the state before.
    t.SetActive(state->activeAtStart);
    t.scale = state->fromScale;
    SceneObject* animated = &t;
    const bool activeAtEnd = state->activeAtEnd;
    // The callback holds a copy of the flag and no pointer to the state, since `states` may be
    // changed while the tween runs.
    tweens.Scale(t, state->toScale, state->duration)
        .SetEase(ease)
        .OnComplete([animated, activeAtEnd] { animated->SetActive(activeAtEnd); });
    current = state->name;
    return true;
}

// ---------------------------------------------------------------------------------------------

void RegisterUiComponents() {
    // Load above looks up the first half of "<Component>.<Method>" among the names registered
    // here, so they must stay in step with authored calls.
    TypeRegistry& r = TypeRegistry::Get();
    r.RegisterComponent<RectTransform>("RectTransform");
    r.RegisterComponent<Canvas>("Canvas");
    r.RegisterComponent<SpriteRenderer>("SpriteRenderer");
    r.RegisterComponent<Text>("Text");
    r.RegisterComponent<Image>("Image");
    r.RegisterComponent<Button>("Button");
    r.RegisterComponent<Slider>("Slider");
    r.RegisterComponent<CanvasGroup>("CanvasGroup");
    r.RegisterComponent<RectMask>("RectMask");
    r.RegisterComponent<ScrollView>("ScrollView");
    r.RegisterComponent<LayoutGroup>("LayoutGroup");
    r.RegisterComponent<Animator>("Animator");
    r.RegisterComponent<LocalizedText>("LocalizedText");
}

}  // namespace engine
