#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"

namespace engine {

void Canvas::Describe(Fields<Canvas>& f) {
    f.Value("sortOrder", &Canvas::sortOrder);
}

void Canvas::OnAttach() {
    if (Object().canvas) return;
    Object().canvas = this;
    // Everything below is now laid out in the whole screen.
    Object().InvalidateLayout();
}

}  // namespace engine
