#include "game/SaveVersion.h"

#include <array>
#include <climits>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

namespace game {

namespace {

using Step = void (*)(engine::PreferenceStore&);

// Version 0 to 1: the keys keep their meaning; the save is only stamped, so that the next change
// of meaning knows which saves came before it.
void StampFirstVersion(engine::PreferenceStore&) {}

// The steps in order: kSteps[v] upgrades a save of version v to v + 1.
constexpr std::array<Step, kSaveVersion> kSteps = {
    &StampFirstVersion,
};

}  // namespace

void UpgradeSaveStep(engine::PreferenceStore& prefs, int from) {
    if (from < 0 || from >= kSaveVersion) return;
    kSteps[static_cast<size_t>(from)](prefs);
}

void UpgradeSave(engine::PreferenceStore& prefs) {
    // A store that held nothing is new; one whose every row is damaged is not.
    if (prefs.StartedEmpty() && prefs.Entries().empty()) {
        prefs.SetInt(kSaveVersionKey, kSaveVersion);
        return;
    }
    if (prefs.IsUnreadable(kSaveVersionKey)) {
        // The save was stamped by some build, which one is lost: running the steps again could
        // apply one twice.
        engine::Log::Warning("The save's version cannot be read: the save is left as it is");
        return;
    }
    const int saved = prefs.GetInt(kSaveVersionKey, 0, 0, INT_MAX);
    if (saved > kSaveVersion) {
        engine::Log::Warning("The save is of version {}, later than this game's {}: left as it is",
                             saved, kSaveVersion);
        return;
    }
    for (int version = saved; version < kSaveVersion; ++version) {
        UpgradeSaveStep(prefs, version);
        engine::Log::Info("Save upgraded from version {} to {}", version, version + 1);
    }
    prefs.SetInt(kSaveVersionKey, kSaveVersion);
}

}  // namespace game
