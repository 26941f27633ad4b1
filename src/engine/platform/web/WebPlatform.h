#pragma once

#include <functional>

#include "engine/platform/Platform.h"

namespace engine {

// The browser's side of the platform that the web entry point needs beyond Platform.
class WebPlatform : public Platform {
  public:
    // Called at once, inside the page's event, when the page is hidden or left (the player
    // switched apps or closed the tab) or is about to be left: the frames may never run again,
    // so the game must save now. The notices say what changed (focus lost, paused; nothing when
    // it was said before, or when the page only may go); later polls do not repeat them.
    virtual void OnLeaving(std::function<void(const PlatformNotices&)> handler) = 0;
    // Frames count as whole frames of the target rate, however long they really took: a run on
    // a manual clock then steps as a headless one does (the browser test compares the two).
    virtual void StepWholeFrames(bool whole) = 0;
};

}  // namespace engine
