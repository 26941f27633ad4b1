#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// Fades a subtree and decides whether it takes pointer input.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void Describe(Fields<CanvasGroup>& f);
};

}  // namespace engine
