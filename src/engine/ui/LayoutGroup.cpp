/*
 * Places an object's active children in a column, a row or a grid, and can resize the object to
 * fit them. Each frame compares the current settings, size and children version with those of the
 * last arrangement, and works only when they differ. Child positions are measured from the
 * parent's top left, with y growing downwards.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Anchors a child at its parent's top left and puts its top-left corner at (left, top).
void PlaceAt(RectTransform& r, float left, float top, Vec2 size) {
    // With both anchors on one point the size delta is the whole size, whatever the parent's size.
    r.SetAnchors({0, 0}, {0, 0});
    r.SetSizeDelta(size);
    const Vec2 pivot = r.Pivot();
    // The position is that of the pivot, not the corner: a 100 by 40 child with its pivot at (0.5,
    // 0.5), placed at (10, 20), gets (60, 40).
    r.SetAnchoredPosition({left + pivot.x * size.x, top + pivot.y * size.y});
}

// The anchors' share of the parent plus the delta: anchors 0 to 1 with a delta of -20 in a parent
// 300 wide give 280.
Vec2 SizeIn(const RectTransform& r, Vec2 parentSize) {
    const Vec2 min = r.AnchorMin(), max = r.AnchorMax(), delta = r.SizeDelta();
    return {(max.x - min.x) * parentSize.x + delta.x, (max.y - min.y) * parentSize.y + delta.y};
}

// Null means the child takes no room: it is switched off itself or has no rectangle.
RectTransform* LaidOut(const SceneObject& child) {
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
    // Nothing the arrangement depends on has changed: the children stand where it put them.
    const RectTransform* self = Object().Rect();
    if (hasArranged && self && arranged == CurrentInputs(self->Size())) return;
    Arrange();
}

// Everything ArrangeIn reads from the group belongs here; a setting left out could change without
// the children moving.
LayoutGroup::Inputs LayoutGroup::CurrentInputs(Vec2 size) const {
    return {kind,          paddingLeft,    paddingRight, paddingTop,
            paddingBottom, spacing,        cellSize,     columns,
            fitContent,    centerChildren, size,         Object().ChildrenVersion()};
}

void LayoutGroup::Arrange() {
    RectTransform* self = Object().Rect();
    // Without a rectangle `hasArranged` stays false, so OnFrame tries again.
    if (!self) return;
    const Vec2 size = self->Size();
    ArrangeIn(*self, size);
    // The children as placed, against the size they were placed in: a size that fitContent
    // has just changed is arranged in again next frame.
    arranged = CurrentInputs(size);
    hasArranged = true;
}

void LayoutGroup::ArrangeIn(RectTransform& self, Vec2 size) {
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
            // The last column needs no gap after it, so one spacing is added to the width: 320
            // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. A step of zero or
            // less gives one column.
            cols = step > 0 ? static_cast<int>(std::floor((innerWidth + spacing.x) / step)) : 1;
        }
        // A group narrower than one cell still gets a column, which also keeps the divisions below
        // from dividing by zero.
        cols = std::max(1, cols);
        // Rounds up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows.
        const int rows = (count + cols - 1) / cols;
        // Fewer children than columns are centred as the narrower block they form. A short last
        // row still starts at the left column.
        const int usedCols = std::min(cols, count);
        const float usedWidth = static_cast<float>(usedCols) * cellSize.x +
                                static_cast<float>(std::max(0, usedCols - 1)) * spacing.x;
        const float left = paddingLeft + (centerChildren ? (innerWidth - usedWidth) / 2 : 0);
        int i = 0;
        for (const auto& child : Object().Children()) {
            RectTransform* r = LaidOut(*child);
            if (!r) continue;
            const int col = i % cols;
            const int row = i / cols;
            PlaceAt(*r, left + static_cast<float>(col) * (cellSize.x + spacing.x),
                    paddingTop + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
            // Counts placed children only, so a hidden one leaves no empty cell.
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
            // The gap goes before each child but the first, so none trails the last.
            if (count > 0) cursor += gap;
            if (vertical) {
                // Negative for a child wider than the inner width, which then sticks out equally
                // on both sides.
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
        // The cursor began at the leading padding, so only the trailing one is missing.
        extent = cursor + (vertical ? paddingBottom : paddingRight);
    }

    if (fitContent) {
        // Adding the difference works with any anchors: a height of 200 with an extent of 260 adds
        // 60 to the delta. A grid grows in height, like a column.
        Vec2 delta = self.SizeDelta();
        if (kind == LayoutKind::Horizontal)
            delta.x += extent - size.x;
        else
            delta.y += extent - size.y;
        self.SetSizeDelta(delta);
    }
}

}  // namespace engine
