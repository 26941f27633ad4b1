#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger on the screen. Positions are in reference pixels (1080 x 1920), origin at the
// top left, y growing downwards.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
};

// What the player does in this frame, filled by the platform before the frame step.
struct InputState {
    std::vector<Touch> touches;
    Vec2 mousePosition;
    bool mouseHeld = false;
    bool mouseWentDown = false;  // the primary button went down in this frame
    bool mouseWentUp = false;
    float scrollDelta = 0;              // wheel movement in this frame, in reference pixels
    std::vector<std::string> keysDown;  // key names ("C", "Escape") that went down this frame

    bool KeyWentDown(std::string_view name) const {
        for (const std::string& k : keysDown)
            if (k == name) return true;
        return false;
    }
    // Forgets the per-frame edges; touches that ended are dropped, the rest become stationary.
    void EndFrame();
};

}  // namespace engine
