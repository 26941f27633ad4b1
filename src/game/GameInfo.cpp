#include "game/GameInfo.h"

namespace game {

engine::AppInfo GameAppInfo() {
    engine::AppInfo info;
    info.title = "Pitch Tycoon";
    info.folderName = "PitchTycoon";
    info.logName = "pitch-tycoon";
    // Every screen, scene file and script is laid out for a 1080 x 1920 portrait phone.
    info.referenceWidth = 1080;
    info.referenceHeight = 1920;
    return info;
}

}  // namespace game
