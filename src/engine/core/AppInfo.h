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
    // A window at least this many times wider than tall is laid out in a landscape frame
    // instead (0: never): as tall as the reference frame and as wide as the window's shape
    // makes it, up to maxLandscapeAspect times its height (a wider window shows bars beside
    // it). The reference frame is portrait; in a landscape frame it stands as a column in the
    // middle, with room on both sides (see LandscapeRegion).
    float landscapeAspect = 0;
    float maxLandscapeAspect = 0;
    // Brings a save made by an earlier version of the program up to what its keys mean now. The
    // runner calls it on the store it opened, before the scene starts and reads it; none leaves
    // saves as they are.
    void (*upgradeSave)(PreferenceStore& prefs) = nullptr;
};

// Replaces the program's description; the reference frame must have a size. The frame goes
// back to the reference frame.
void SetAppInfo(AppInfo info);
// The program's description as last set (empty names and a frame of no size before that).
const AppInfo& GetAppInfo();
// The size of the frame every screen is laid out in and drawn to now, as a vector, for layout
// and camera arithmetic: the reference frame, or the landscape frame a window's shape chose.
Vec2 ReferenceSize();

// A frame's size in reference pixels.
struct FrameSize {
    int width = 0;
    int height = 0;
    bool operator==(const FrameSize&) const = default;
};
// The frame a window of width x height pixels is laid out in, by its shape.
FrameSize FrameForWindow(int width, int height);
// Makes `size` the frame screens are laid out in (layout kept from the last frame is then out
// of date); false when it is the frame already, or has no size.
bool SetFrame(FrameSize size);
// Chooses the frame by the window's shape; true when that changed it.
inline bool FitFrameToWindow(int width, int height) {
    return SetFrame(FrameForWindow(width, height));
}
// The frame screens are laid out in now.
FrameSize CurrentFrame();
// Whether that frame is wider than the reference frame: a landscape one.
bool IsLandscapeFrame();

namespace detail {
extern uint64_t referenceFrameVersion;
}
// Counts the changes of the program's description and of the frame: layout kept from an
// earlier frame is known to be out of date when this has moved on.
inline uint64_t ReferenceFrameVersion() {
    return detail::referenceFrameVersion;
}

}  // namespace engine
