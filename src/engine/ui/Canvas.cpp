#include "engine/ui/Canvas.h"

namespace engine {

void Canvas::Describe(Fields<Canvas>& f) {
    f.Value("sortOrder", &Canvas::sortOrder);
}

}  // namespace engine
