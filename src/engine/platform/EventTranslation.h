#pragma once

#include <SDL.h>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/Platform.h"

namespace engine {

enum class EventUse {
    Used,
    Ignored,
    // Must wait for the next frame: a finger that went down this frame lifts, or one that
    // lifted this frame goes down again. Each frame shows one phase of a touch.
    Deferred,
};

// Moves one SDL event into the input state or the notices. Mouse events that SDL makes up
// from touches are dropped, so that one finger is one input.
EventUse TranslateEvent(const SDL_Event& event, InputState& input, PlatformNotices& notices,
                        const Letterbox& box);

// Whether a key press asks to paste: Ctrl+V (Cmd+V on a Mac), Shift+Insert or a Paste key.
bool IsPasteShortcut(const SDL_KeyboardEvent& key);

}  // namespace engine
