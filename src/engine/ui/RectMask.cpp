#include "engine/ui/RectMask.h"

namespace engine {

// A mask draws nothing of its own: the renderer and the pointer clip to its rectangle.
void RectMask::Describe(Fields<RectMask>&) {}

}  // namespace engine
