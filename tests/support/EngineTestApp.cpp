// The description every engine test program runs under, set before any test: the engine's
// tests lay out, draw and touch in the same portrait frame as the game's screens.
#include "engine/core/AppInfo.h"

namespace {

engine::AppInfo EngineTestAppInfo() {
    engine::AppInfo info;
    info.title = "Engine tests";
    info.folderName = "EngineTests";
    info.logName = "engine-tests";
    info.referenceWidth = 1080;
    info.referenceHeight = 1920;
    return info;
}

const bool kSet = (engine::SetAppInfo(EngineTestAppInfo()), true);

}  // namespace
