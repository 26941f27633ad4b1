#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/IndexedKey.h"
#include "engine/store/PreferenceStore.h"
#include "game/squad/UpgradeSO.h"

namespace game {

// Integer: present once the new club's free first players have been given.
inline constexpr std::string_view kFreePlayerKey = "FreePlayer";

// The saved keys that several components read: a fixed word and a decimal index.
inline std::string UpgradeKey(int upgradeIndex) {
    return engine::IndexedKey("Upgrade", upgradeIndex).String();
}
inline std::string ElevenKey(int slot) {
    return "Eleven" + std::to_string(slot);
}

// A player's saved level, 0 when not owned.
inline int SavedUpgradeLevel(const engine::PreferenceStore& prefs, int upgradeIndex) {
    // A negative level is not owned.
    return prefs.GetInt(engine::IndexedKey("Upgrade", upgradeIndex), 0, 0, INT32_MAX);
}

// The passive income per second: each owned level of each player pays its cpsPerLevel.
template <typename Catalogue>
double CarrotsPerSecond(const engine::PreferenceStore& prefs, const Catalogue& upgrades) {
    double total = 0;
    for (size_t i = 0; i < upgrades.size(); ++i)
        if (upgrades[i])
            total += upgrades[i]->cpsPerLevel * SavedUpgradeLevel(prefs, static_cast<int>(i));
    return total;
}

}  // namespace game
