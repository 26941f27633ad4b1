#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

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

  private:
    // Everything an arrangement is worked out from. A frame whose inputs are those of the last
    // arrangement leaves the children where they are: arranging again would put them there.
    struct Inputs {
        LayoutKind kind;
        float paddingLeft, paddingRight, paddingTop, paddingBottom;
        Vec2 spacing, cellSize;
        int columns;
        bool fitContent, centerChildren;
        Vec2 size;
        uint64_t children;
        bool operator==(const Inputs&) const = default;
    };
    Inputs CurrentInputs(Vec2 size) const;
    void ArrangeIn(RectTransform& self, Vec2 size);
    Inputs arranged{};
    bool hasArranged = false;
};

}  // namespace engine
