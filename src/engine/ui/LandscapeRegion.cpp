/*
 * Works out, for a landscape frame, the box an object is laid out in and the part of the screen it
 * may show in. Box turns a place into a RectSpace, and the free functions below choose between
 * that box and the parent's space or the whole screen. They find an object's region through
 * RegionOf(), a slot claimed on attaching and cleared on destruction. Boxes are worked out from
 * the current frame at each call and not kept here.
 */
#include "engine/ui/LandscapeRegion.h"

#include <algorithm>

#include "engine/core/AppInfo.h"
#include "engine/core/SceneObject.h"

namespace engine {

void LandscapeRegion::Describe(Fields<LandscapeRegion>& f) {
    f.Enum("region", &LandscapeRegion::region,
           {{"column", Place::Column},
            {"left", Place::Left},
            {"right", Place::Right},
            {"frame", Place::Frame}});
}

void LandscapeRegion::OnAttach() {
    // The first region on an object keeps the slot, so a second one, or a repeated call through
    // OnCreate, changes nothing.
    if (Object().region) return;
    Object().region = this;
    Object().InvalidateLayout();
}

void LandscapeRegion::OnCreate() {
    OnAttach();
}

void LandscapeRegion::OnDestroy() {
    if (Object().region == this) Object().region = nullptr;
}

RectSpace LandscapeRegion::Box(Place place) {
    const Vec2 frame = ReferenceSize();
    const AppInfo& info = GetAppInfo();
    const auto columnWidth = static_cast<float>(info.referenceWidth);
    const auto columnHeight = static_cast<float>(info.referenceHeight);
    if (place == Place::Frame || !IsLandscapeFrame() || !(columnHeight > 0))
        return RectSpace::Screen();
    RectSpace box{Rect{0, 0, columnWidth, columnHeight}, {}, {1, 1}};
    const float side = (frame.x - columnWidth) / 2;
    if (place == Place::Column) {
        box.offset = {side, (frame.y - columnHeight) / 2};
        return box;
    }
    // A side's room: the box as large as it fits, centred in it.
    const float scale = std::min({1.0f, side / columnWidth, frame.y / columnHeight});
    // With a 1000 by 1600 column in a 2000 by 1600 frame, side is 500 and scale is min(1, 0.5, 1)
    // = 0.5. Right then starts at 1500, and its box, 500 by 800 on screen, gets the offset (1500,
    // 400).
    const float left = place == Place::Left ? 0 : side + columnWidth;
    box.scale = {scale, scale};
    box.offset = {left + (side - columnWidth * scale) / 2, (frame.y - columnHeight * scale) / 2};
    return box;
}

RectSpace LaidOutIn(const SceneObject& o, const RectSpace& parentSpace) {
    const LandscapeRegion* region = o.RegionOf();
    // A canvas keeps its parent's space here, because its region acts on its children through
    // CanvasChildrenSpace.
    if (!region || o.CanvasOf() || !IsLandscapeFrame()) return parentSpace;
    return LandscapeRegion::Box(region->region);
}

RectSpace CanvasChildrenSpace(const SceneObject& canvasObject) {
    const LandscapeRegion* region = canvasObject.RegionOf();
    if (!region || !IsLandscapeFrame()) return RectSpace::Screen();
    return LandscapeRegion::Box(region->region);
}

bool RegionBounds(const SceneObject& o, Rect& bounds) {
    const LandscapeRegion* region = o.RegionOf();
    if (!region || region->region == LandscapeRegion::Place::Frame || !IsLandscapeFrame())
        return false;
    const RectSpace box = LandscapeRegion::Box(region->region);
    bounds = box.ToScreen(box.rect);
    return true;
}

Rect ShownArea(const SceneObject& o) {
    const Vec2 frame = ReferenceSize();
    Rect area{0, 0, frame.x, frame.y};
    if (!IsLandscapeFrame()) return area;
    for (const SceneObject* at = &o; at; at = at->Parent())
        if (at->RegionOf() && RegionBounds(*at, area)) return area;
    // RegionBounds writes its output only when it returns true, so this is still the whole frame.
    return area;
}

}  // namespace engine
