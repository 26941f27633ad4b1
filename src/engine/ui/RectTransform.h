#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/RectSpace.h"

namespace engine {

// Places a UI object inside its parent's rectangle. Anchors and pivot are fractions of the
// parent's (anchors) or own (pivot) size, (0, 0) the top left and (1, 1) the bottom right.
// The pivot sits at the anchors' reference point plus anchoredPosition; the size is the
// anchors' span plus sizeDelta. The object's scale and rotation turn around the pivot.
class RectTransform : public Component {
  public:
    Vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vec2 v);
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vec2 v);
    // Both anchors at once.
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 v);
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 v);
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 v);

    static void Describe(Fields<RectTransform>& f);
    // Both make this the object's Rect(), so that it is valid as soon as it is attached.
    void OnAttach() override;
    void OnCreate() override;

    // The rectangle inside a parent rectangle, before scale and rotation.
    Rect Resolve(const Rect& parent) const;
    // The rectangle on the reference screen, through every parent (scale applied, not
    // rotation). The root canvas spans the whole reference screen. Kept, as Space() is.
    Rect ScreenRect() const;
    // The size the rectangle has inside its parent.
    Vec2 Size() const;

    // This rectangle's space, given the space of its parent; and through every parent. The
    // parent is the nearest ancestor with a RectTransform or a Canvas (the screen when none).
    // Space() and ParentSpace() are kept from call to call: they are worked out again only
    // after a rectangle, a scale or a parent on the way up has changed, a canvas or a rectangle
    // has been added there, or the reference frame has changed.
    RectSpace SpaceIn(const RectSpace& parent) const;
    RectSpace Space() const;
    RectSpace ParentSpace() const;
    // Whether the object carries a Canvas: its rectangle is then the whole screen.
    bool IsCanvas() const;

  private:
    // The space an object hands its children, kept on the object.
    static const RectSpace& HandedSpace(const SceneObject& o);
    // Marks the kept layout below this rectangle out of date, when it is its object's Rect().
    void LayoutChanged();

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
};

}  // namespace engine
