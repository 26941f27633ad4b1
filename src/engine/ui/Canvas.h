#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// The root of a UI tree: its rectangle is the whole reference frame (the program's AppInfo), and it
// is drawn over the world in sortOrder.
class Canvas : public Component {
  public:
    int sortOrder = 0;
    static void Describe(Fields<Canvas>& f);
    // Makes this the object's CanvasOf(), so that asking whether an object is a canvas costs
    // a field read.
    void OnAttach() override;
};

}  // namespace engine
