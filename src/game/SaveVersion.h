#pragma once

#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace game {

// Integer: the version of what the saved keys mean, stamped on every save the game has opened.
// A save without it was made before the versions were counted (version 0).
inline constexpr std::string_view kSaveVersionKey = "SaveVersion";

// The version this build writes. A change of what a saved key means (a key renamed, a value
// counted in other units) adds one step to the upgrade in SaveVersion.cpp and raises this by one.
inline constexpr int kSaveVersion = 1;

// Brings a save up to kSaveVersion, one step at a time from the version it holds, and stamps it;
// the scene reads the save only afterwards, so no component ever sees an old meaning. A new save
// (an empty store) is only stamped. A save of a later version (the game was moved back to an
// older build) is left as it is, with a warning: its keys are not this build's to rewrite.
void UpgradeSave(engine::PreferenceStore& prefs);

// One step: upgrades a save of version `from` to `from` + 1. Tests run the steps one at a time.
void UpgradeSaveStep(engine::PreferenceStore& prefs, int from);

}  // namespace game
