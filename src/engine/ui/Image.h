#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

// A picture: an SVG or PNG sprite under content/sprites (or none: a flat rectangle of the
// tint colour). A sliced sprite keeps its corners of `slice` pixels unscaled.
class Image : public Component {
  public:
    std::string sprite;  // path under content/sprites, "" for a plain rectangle
    Color color{1, 1, 1, 1};
    bool preserveAspect = false;
    bool raycastTarget = true;
    float slice = 0;
    float cornerRadius = 0;  // rounds a plain rectangle's corners

    static void Describe(Fields<Image>& f);
};

}  // namespace engine
