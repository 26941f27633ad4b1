/*
 * Works out where a UI rectangle lies from its anchors, pivot, position and size, and keeps the
 * result on the SceneObject. Setters only mark the layout out of date when a value really changes;
 * the work waits until a space is asked for. HandedSpace then climbs to the parents first, reusing
 * whatever is still current, and each level builds on the space above it. Only the rectangle in
 * the object's rect slot feeds that kept space.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/AppInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LandscapeRegion.h"

namespace engine {

void RectTransform::Describe(Fields<RectTransform>& f) {
    f.Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin);
    f.Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax);
    f.Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot);
    f.Property("anchoredPosition", &RectTransform::AnchoredPosition,
               &RectTransform::SetAnchoredPosition);
    f.Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
}

namespace {
// Writes a value and says whether it changed, bit for bit.
bool Write(Vec2& field, Vec2 v) {
    // Comparing bits means that writing the same NaN again is no change, whereas == would
    // invalidate the layout each time.
    if (SameBits(field, v)) return false;
    field = v;
    return true;
}
}  // namespace

void RectTransform::SetAnchorMin(Vec2 v) {
    if (Write(anchorMin, v)) LayoutChanged();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    if (Write(anchorMax, v)) LayoutChanged();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // The first write is done on its own line so that both anchors are stored before the single
    // LayoutChanged, which then covers the pair.
    const bool changed = Write(anchorMin, min);
    if (Write(anchorMax, max) || changed) LayoutChanged();
}

void RectTransform::SetPivot(Vec2 v) {
    if (Write(pivot, v)) LayoutChanged();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (Write(anchoredPosition, v)) LayoutChanged();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (Write(sizeDelta, v)) LayoutChanged();
}

void RectTransform::LayoutChanged() {
    // A second rectangle on an object places nothing below it and keeps nothing.
    if (!Attached() || Object().rect != this) return;
    Object().InvalidateLayout();
    Object().TellParent();
}

void RectTransform::OnAttach() {
    // The first rectangle attached keeps the slot, which also makes the second call through
    // OnCreate harmless.
    if (Object().rect) return;
    Object().rect = this;
    Object().InvalidateLayout();
    Object().TellParent();
}

void RectTransform::OnCreate() {
    OnAttach();
}

// In a parent {0, 0, 400, 200}, the default anchors, pivot and size with anchoredPosition (20, 0)
// put the pivot at (220, 100) and give {170, 50, 100, 100}. With anchorMin.x 0 and anchorMax.x 1
// the span is 400, so a sizeDelta.x of -20 gives a width of 380.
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
    if (IsCanvas()) return CanvasChildrenSpace(Object());
    const Rect r = Resolve(parent.rect);
    // The object's scale turns around its pivot: a point p of this space sits at
    // P + (p - P) * s in the parent's space.
    const SceneObject& o = Object();
    const float px = r.x + pivot.x * r.width;
    const float py = r.y + pivot.y * r.height;
    RectSpace s;
    s.rect = r;
    s.scale = {parent.scale.x * o.scale.x, parent.scale.y * o.scale.y};
    // This is the part of the mapping that does not depend on p. Under an unscaled parent at
    // offset 0, a pivot at 100 with scale 0.5 gives an offset of 50, so the pivot still lands on
    // 50 + 100 * 0.5 = 100.
    s.offset = {parent.offset.x + parent.scale.x * px * (1 - o.scale.x),
                parent.offset.y + parent.scale.y * py * (1 - o.scale.y)};
    return s;
}

const RectSpace& RectTransform::HandedSpace(const SceneObject& o) {
    const uint64_t version = ReferenceFrameVersion();
    // The version check catches a changed reference frame without each object having to be marked
    // stale.
    if (!o.layoutStale && o.layoutVersion == version && !o.destroyed) return o.layoutSpace;
    // A canvas ends the climb, since its children's space does not depend on what lies above it.
    if (o.canvas) {
        o.layoutSpace = CanvasChildrenSpace(o);
    } else if (o.parent) {
        const RectSpace parent = LaidOutIn(o, HandedSpace(*o.parent));
        // An object without a rectangle passes on the space it was given, so its children are laid
        // out as if it were not there.
        o.layoutSpace = o.rect ? o.rect->SpaceIn(parent) : parent;
    } else {
        o.layoutSpace = o.rect ? o.rect->SpaceIn(RectSpace::Screen()) : RectSpace::Screen();
    }
    // A destroyed object has left its parent's children: a change above would not mark it, so
    // it keeps nothing.
    o.layoutStale = o.destroyed;
    o.layoutVersion = version;
    // Notes on the parent that a child now keeps a space derived from it.
    if (o.parent && !o.destroyed) o.parent->childLayoutKept = true;
    return o.layoutSpace;
}

RectSpace RectTransform::ParentSpace() const {
    const SceneObject* p = Object().Parent();
    return LaidOutIn(Object(), p ? HandedSpace(*p) : RectSpace::Screen());
}

RectSpace RectTransform::Space() const {
    // The kept space belongs to the object's own rect. Another rectangle on the same object has to
    // work out its space afresh, or it would return that one's.
    if (Object().rect == this) return HandedSpace(Object());
    if (IsCanvas()) return CanvasChildrenSpace(Object());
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
