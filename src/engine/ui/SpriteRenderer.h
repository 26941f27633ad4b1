#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

// A sprite placed in the world (an object without a RectTransform), drawn through the main
// camera under every canvas: `size` in world units at scale 1, centred on the object.
class SpriteRenderer : public Component {
  public:
    std::string sprite;
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};
    int sortingOrder = 0;
    static void Describe(Fields<SpriteRenderer>& f);
};

}  // namespace engine
