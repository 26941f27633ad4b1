/*
 * Registers the group's fade and input settings by name; Button reads `interactable` directly.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
    f.Value("alpha", &CanvasGroup::alpha);
    f.Value("interactable", &CanvasGroup::interactable);
    f.Value("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace engine
