#include "game/GameInfo.h"

#include "game/SaveVersion.h"

namespace game {

engine::AppInfo GameAppInfo() {
    engine::AppInfo info;
    info.title = "Pitch Tycoon";
    info.folderName = "PitchTycoon";
    info.logName = "pitch-tycoon";
    // Every screen, scene file and script is laid out for a 1080 x 1920 portrait phone.
    info.referenceWidth = 1080;
    info.referenceHeight = 1920;
    // A window at least half again as wide as tall (a desktop, a laptop's browser, a phone on
    // its side) is laid out in landscape: the portrait screen in the middle, the open panel
    // beside it. Wider than 2.4 : 1, bars at the sides.
    info.landscapeAspect = 1.5f;
    info.maxLandscapeAspect = 2.4f;
    // Every run of the game reads its save as this version's keys mean it.
    info.upgradeSave = &UpgradeSave;
    return info;
}

}  // namespace game
