#include "engine/ui/RectTransform.h"

#include "engine/core/AppInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Rect RectSpace::ToScreen(const Rect& r) const {
    const Vec2 a = ToScreen(Vec2{r.x, r.y});
    Rect out{a.x, a.y, r.width * scale.x, r.height * scale.y};
    // A mirrored scale flips the rectangle; keep it with a positive size.
    if (out.width < 0) {
        out.x += out.width;
        out.width = -out.width;
    }
    if (out.height < 0) {
        out.y += out.height;
        out.height = -out.height;
    }
    return out;
}

RectSpace RectSpace::Screen() {
    const Vec2 size = ReferenceSize();
    return {Rect{0, 0, size.x, size.y}, {}, {1, 1}};
}

void RectTransform::Describe(Fields<RectTransform>& f) {
    f.Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin);
    f.Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax);
    f.Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot);
    f.Property("anchoredPosition", &RectTransform::AnchoredPosition,
               &RectTransform::SetAnchoredPosition);
    f.Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    anchorMin = v;
}

void RectTransform::SetAnchorMax(Vec2 v) {
    anchorMax = v;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::SetPivot(Vec2 v) {
    pivot = v;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition = v;
}

void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta = v;
}

void RectTransform::OnAttach() {
    if (!Object().rect) Object().rect = this;
}

void RectTransform::OnCreate() {
    if (!Object().rect) Object().rect = this;
}

Rect RectTransform::Resolve(const Rect& parent) const {
    const float minX = parent.x + anchorMin.x * parent.width;
    const float minY = parent.y + anchorMin.y * parent.height;
    const float maxX = parent.x + anchorMax.x * parent.width;
    const float maxY = parent.y + anchorMax.y * parent.height;
    const float width = (maxX - minX) + sizeDelta.x;
    const float height = (maxY - minY) + sizeDelta.y;
    // The pivot sits where the anchors' span puts it, moved by anchoredPosition.
    const float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    const float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    return {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
}

bool RectTransform::IsCanvas() const {
    return Object().CanvasOf() != nullptr;
}

RectSpace RectTransform::SpaceIn(const RectSpace& parent) const {
    if (IsCanvas()) return RectSpace::Screen();
    const Rect r = Resolve(parent.rect);
    // The object's scale turns around its pivot: a point p of this space sits at
    // P + (p - P) * s in the parent's space.
    const SceneObject& o = Object();
    const float px = r.x + pivot.x * r.width;
    const float py = r.y + pivot.y * r.height;
    RectSpace s;
    s.rect = r;
    s.scale = {parent.scale.x * o.scale.x, parent.scale.y * o.scale.y};
    s.offset = {parent.offset.x + parent.scale.x * px * (1 - o.scale.x),
                parent.offset.y + parent.scale.y * py * (1 - o.scale.y)};
    return s;
}

RectSpace RectTransform::ParentSpace() const {
    for (const SceneObject* p = Object().Parent(); p; p = p->Parent()) {
        if (p->CanvasOf()) return RectSpace::Screen();
        if (const RectTransform* r = p->Rect()) return r->Space();
    }
    return RectSpace::Screen();
}

RectSpace RectTransform::Space() const {
    if (IsCanvas()) return RectSpace::Screen();
    return SpaceIn(ParentSpace());
}

Rect RectTransform::ScreenRect() const {
    const RectSpace s = Space();
    return s.ToScreen(s.rect);
}

Vec2 RectTransform::Size() const {
    const Rect r = Space().rect;
    return {r.width, r.height};
}

}  // namespace engine
