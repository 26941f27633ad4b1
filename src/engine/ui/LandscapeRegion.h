#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/RectSpace.h"

namespace engine {

class SceneObject;

// Where an object stands when the frame is a landscape one (IsLandscapeFrame()): the frame then
// holds the reference frame as a column in its middle, with room on each side. A region is a
// box the reference frame's size: the column itself; the room on the left or on the right, the
// box scaled down to fit it where it is narrower; or the whole frame. In a landscape frame an
// object with a region is laid out in that region's box instead of its parent's rectangle (a
// canvas: its children are), so that whatever was authored for the reference frame keeps its
// look there. In the reference frame a region changes nothing.
class LandscapeRegion : public Component {
  public:
    enum class Place { Column, Left, Right, Frame };
    Place region = Place::Column;

    static void Describe(Fields<LandscapeRegion>& f);
    // Makes this the object's RegionOf() and marks the layout below it out of date.
    void OnAttach() override;
    void OnCreate() override;
    void OnDestroy() override;

    // The box of a region in the frame as it is now: screen = offset + point * scale over a
    // rectangle the reference frame's size (the whole frame for Frame).
    static RectSpace Box(Place place);
};

// The space an object is laid out in, given its parent's: its region's box in a landscape
// frame, else the parent's. For a canvas, what it hands its children: its region's box in a
// landscape frame, else the whole frame.
RectSpace LaidOutIn(const SceneObject& o, const RectSpace& parentSpace);
RectSpace CanvasChildrenSpace(const SceneObject& canvasObject);
// In a landscape frame, the rectangle of the screen that what an object holds shows in: its
// region's box (a side's, or the column's), so that what waits beyond a box's edge (a panel
// slid aside) stays unseen and untouchable there. False where nothing bounds it: the reference
// frame, no region, or the whole frame's.
bool RegionBounds(const SceneObject& o, Rect& bounds);
// The part of the frame an object can show in: the box of the nearest region at or above it
// in a landscape frame, else the whole frame. A list beyond it makes no rows for it.
Rect ShownArea(const SceneObject& o);

}  // namespace engine
