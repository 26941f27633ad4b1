#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class PreferenceStore;

// What the program that runs the engine says about itself. The engine keeps no name or size of
// its own: the program sets these once, first thing, before it makes a platform, writes a log
// line or builds a scene.
struct AppInfo {
    // The window's title.
    std::string title;
    // The name of the program's folder under the system's folder for program data (saves).
    std::string folderName;
    // The name the log's lines go out under.
    std::string logName;
    // The frame every screen is laid out in and drawn to, in reference pixels: a canvas covers
    // it, the camera's view fills it, touches and screenshots are given in it.
    int referenceWidth = 0;
    int referenceHeight = 0;
    // Brings a save made by an earlier version of the program up to what its keys mean now. The
    // runner calls it on the store it opened, before the scene starts and reads it; none leaves
    // saves as they are.
    void (*upgradeSave)(PreferenceStore& prefs) = nullptr;
};

// Replaces the program's description; the reference frame must have a size.
void SetAppInfo(AppInfo info);
// The program's description as last set (empty names and a frame of no size before that).
const AppInfo& GetAppInfo();
// The reference frame's size as a vector, for layout and camera arithmetic.
Vec2 ReferenceSize();

namespace detail {
extern uint64_t referenceFrameVersion;
}
// Counts the changes of the program's description: layout kept from an earlier reference frame
// is known to be out of date when this has moved on.
inline uint64_t ReferenceFrameVersion() {
    return detail::referenceFrameVersion;
}

}  // namespace engine
