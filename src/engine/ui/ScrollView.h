#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// A scrolling view: drags move `content` inside this object's rectangle, which clips it.
class ScrollView : public Component {
  public:
    RectTransform* content = nullptr;
    bool horizontal = false;
    bool vertical = true;

    // Raised as the view goes, so that a pointer dragging it lets go.
    Event<> onDestroyed;

    static void Describe(Fields<ScrollView>& f);
    void OnDestroy() override;
    // Keeps the content inside its bounds when it grows or shrinks.
    void OnFrame(float dt) override;
    // Moves the content by a drag of `delta` reference pixels, kept inside its bounds.
    void ScrollBy(Vec2 delta);
    // 0 at the start (top or left), 1 at the end.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float p);
};

}  // namespace engine
