/*
 * Keeps a value within its range and shows it by moving the anchors of the fill and the handle.
 * Every write goes through SetValueWithoutNotify, which ends in Refresh; SetValue adds the event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Halves go to the even neighbour, as the engine's whole-number sliders always have.
float RoundHalfEven(float v) {
    const float r = std::round(v);
    // 2.5 halves to 1.25, rounds to 1 and gives 2; 3.5 halves to 1.75, rounds to 2 and gives 4.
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

void Slider::OnCreate() {
    SetValueWithoutNotify(value);
}

void Slider::SetValue(float v) {
    const float before = value;
    SetValueWithoutNotify(v);
    // Compares the stored results, so pushing past an end already reached raises nothing.
    if (value != before) onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float v) {
    if (std::isnan(v)) v = minValue;
    if (wholeNumbers) v = RoundHalfEven(v);
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    value = std::clamp(v, lo, hi);
    Refresh();
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // A reversed range works too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    const float t = (value - minValue) / (maxValue - minValue);
    return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
}

void Slider::Refresh() {
    const float t = NormalizedValue();
    // The fill spans from the left edge to the value; the handle sits at the value.
    if (fillRect) fillRect->SetAnchors({0, fillRect->AnchorMin().y}, {t, fillRect->AnchorMax().y});
    if (handleRect)
        handleRect->SetAnchors({t, handleRect->AnchorMin().y}, {t, handleRect->AnchorMax().y});
}

}  // namespace engine
