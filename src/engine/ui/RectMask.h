#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// Clips its subtree to its rectangle.
class RectMask : public Component {
  public:
    static void Describe(Fields<RectMask>& f);
};

}  // namespace engine
