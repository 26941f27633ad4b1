#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/platform/EventTranslation.h"

namespace engine {

// Drains SDL's event queue into the input state each frame. Touch events that must wait for
// the next frame (see EventUse::Deferred) are kept, in order, and go first next time.
class EventPump {
  public:
    // `observe` sees every new event first (the window platform watches for device resets).
    PlatformNotices Poll(InputState& input, const Letterbox& box,
                         const std::function<void(const SDL_Event&)>& observe = {});

    // Where a paste (see IsPasteShortcut) takes its text from; none when unset.
    std::function<std::string()> clipboard;
    // A text field has the keyboard: typed text arrives, and pastes are taken.
    bool textInputOn = false;

  private:
    std::vector<SDL_Event> deferred;
    bool focused = true;
    bool paused = false;
};

// Reads the renderer's current target, the reference frame, into a new surface; null with an error
// line.
SurfacePtr ReadFrame(SDL_Renderer* renderer);

}  // namespace engine
