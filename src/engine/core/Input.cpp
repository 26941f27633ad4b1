#include "engine/core/Input.h"

namespace engine {

void InputState::EndFrame() {
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches) t.phase = TouchPhase::Stationary;
    mouseWentDown = false;
    mouseWentUp = false;
    scrollDelta = 0;
    keysDown.clear();
}

}  // namespace engine
