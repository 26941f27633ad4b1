/*
 * Moves a content rectangle inside a view and keeps it in bounds. Measurements are taken from
 * screen rectangles, while the movement is written to the content's anchoredPosition, so each
 * screen distance is first divided by the scale of the content's parent space. ScrollBy serves
 * both drags and the check made every frame; the normalized functions turn the same measurements
 * into a fraction from 0 to 1 and back.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// How far the content's start must move along one axis (in screen pixels) to keep it in
// bounds: a content longer than the view covers it whole, a shorter one stays at the start.
float BoundsCorrection(float viewStart, float viewLength, float start, float length) {
    // For a view at 0 of length 100 and a content of length 300, the start may lie from -200 to 0:
    // a start of 20 gives -20, and one of -250 gives 50.
    if (length <= viewLength) return viewStart - start;
    const float atEnd = viewStart + viewLength - length;
    if (start > viewStart) return viewStart - start;
    if (start < atEnd) return atEnd - start;
    return 0;
}

float Divide(float a, float b) {
    // Under a parent scaled to zero the content stays put instead of getting an infinite position.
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
    // A zero delta leaves just the bounds correction.
    ScrollBy({0, 0});
}

void ScrollView::ScrollBy(Vec2 delta) {
    const RectTransform* view = Object().Rect();
    if (!content || !view) return;
    const RectSpace space = content->ParentSpace();
    Vec2 at = content->AnchoredPosition();
    if (horizontal) at.x += Divide(delta.x, space.scale.x);
    if (vertical) at.y += Divide(delta.y, space.scale.y);
    // Written before measuring, because ScreenRect must already see the moved content for the
    // correction to fit.
    content->SetAnchoredPosition(at);
    const Rect v = view->ScreenRect();
    const Rect c = content->ScreenRect();
    if (horizontal) at.x += Divide(BoundsCorrection(v.x, v.width, c.x, c.width), space.scale.x);
    if (vertical) at.y += Divide(BoundsCorrection(v.y, v.height, c.y, c.height), space.scale.y);
    content->SetAnchoredPosition(at);
}

float ScrollView::NormalizedPosition() const {
    const RectTransform* view = Object().Rect();
    if (!content || !view || (!vertical && !horizontal)) return 0;
    const Rect v = view->ScreenRect();
    const Rect c = content->ScreenRect();
    const float overflow = vertical ? c.height - v.height : c.width - v.width;
    if (overflow <= 0) return 0;
    const float moved = vertical ? v.y - c.y : v.x - c.x;
    return std::clamp(moved / overflow, 0.0f, 1.0f);
}

void ScrollView::SetNormalizedPosition(float p) {
    const RectTransform* view = Object().Rect();
    if (!content || !view || (!vertical && !horizontal)) return;
    // std::clamp would let a NaN through to the position.
    if (std::isnan(p)) p = 0;
    p = std::clamp(p, 0.0f, 1.0f);
    const RectSpace space = content->ParentSpace();
    const Rect v = view->ScreenRect();
    const Rect c = content->ScreenRect();
    Vec2 at = content->AnchoredPosition();
    // When both directions are enabled, the vertical one is used, as in NormalizedPosition.
    if (vertical) {
        const float overflow = std::max(0.0f, c.height - v.height);
        // With an overflow of 200 and p at 0.5, the content's start goes 100 pixels above the
        // view's top.
        at.y += Divide(v.y - p * overflow - c.y, space.scale.y);
    } else {
        const float overflow = std::max(0.0f, c.width - v.width);
        at.x += Divide(v.x - p * overflow - c.x, space.scale.x);
    }
    content->SetAnchoredPosition(at);
}

}  // namespace engine
