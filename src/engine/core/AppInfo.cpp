/*
 * Holds the program's description and the frame screens are laid out in now, two separate values.
 * The description gives the reference frame and the landscape limits; FrameForWindow only computes
 * a frame from them, and SetFrame puts one in force. Each accepted change raises a version number
 * by which kept layout is found out of date.
 */
#include "engine/core/AppInfo.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

AppInfo& Current() {
    static AppInfo info;
    return info;
}

FrameSize& Frame() {
    static FrameSize frame;
    return frame;
}

}  // namespace

uint64_t detail::referenceFrameVersion = 1;

void SetAppInfo(AppInfo info) {
    FAIL_IF(info.referenceWidth <= 0 || info.referenceHeight <= 0, Error,
            "The reference frame of {} x {} has no size; the program's description stays",
            info.referenceWidth, info.referenceHeight);
    Current() = std::move(info);
    Frame() = {Current().referenceWidth, Current().referenceHeight};
    ++detail::referenceFrameVersion;
}

const AppInfo& GetAppInfo() {
    return Current();
}

Vec2 ReferenceSize() {
    return {static_cast<float>(Frame().width), static_cast<float>(Frame().height)};
}

FrameSize FrameForWindow(int width, int height) {
    const AppInfo& info = Current();
    const FrameSize reference{info.referenceWidth, info.referenceHeight};
    // Written as a negated test so that a NaN aspect also yields the reference frame.
    if (width <= 0 || height <= 0 || !(info.landscapeAspect > 0) || reference.height <= 0)
        return reference;
    const double aspect = static_cast<double>(width) / height;
    if (aspect < info.landscapeAspect) return reference;
    // A maximum left at 0 or below the threshold counts as the threshold itself. With height 1000,
    // a maximum of 1.5 and a window of aspect 2, the width is 1.5 * 1000 / 2 = 750, doubled to
    // 1500.
    const double widest = std::max<double>(info.maxLandscapeAspect, info.landscapeAspect);
    // An even width, so that the middle column stands on whole pixels.
    const auto frameWidth =
        static_cast<int>(std::lround(std::min(aspect, widest) * reference.height / 2)) * 2;
    return {std::max(frameWidth, reference.width), reference.height};
}

bool SetFrame(FrameSize size) {
    if (size.width <= 0 || size.height <= 0 || size == Frame()) return false;
    Frame() = size;
    ++detail::referenceFrameVersion;
    return true;
}

FrameSize CurrentFrame() {
    return Frame();
}

bool IsLandscapeFrame() {
    return Frame().width > Current().referenceWidth;
}

}  // namespace engine
