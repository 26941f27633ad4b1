/*
 * Supplies the commentary's player names for both sides, grouped by line. FieldedNames turns the
 * club's saved slots into catalogue titles, while GeneratedNames draws made-up names from two
 * lists and depends only on those lists and the random numbers it gets. Without a data manager,
 * preferences or surnames the lines come back empty, so callers must cope with that.
 */
#include "game/league/MatchNames.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "game/economy/DataManager.h"
#include "game/economy/SquadRecord.h"
#include "game/economy/UpgradeSO.h"

namespace game {

LineNames FieldedNames(const engine::Scene& scene) {
    LineNames names;
    const DataManager* dm = DataManager::instance;
    if (!dm || !scene.services.prefs) return names;
    const engine::PreferenceStore& prefs = scene.Prefs();
    std::vector<int> seen;
    for (int slot = 0; slot <= static_cast<int>(PlayerPos::ST); ++slot) {
        if (!SquadRecord::SlotSaved(prefs, slot)) continue;
        const int index = SquadRecord::SlotPlayer(prefs, slot);
        if (index < 0 || index >= static_cast<int>(dm->upgrades.size()) || !dm->upgrades[index])
            continue;
        // A player saved in two slots is named once, in the line of the lower slot.
        if (std::find(seen.begin(), seen.end(), index) != seen.end()) continue;
        seen.push_back(index);
        // Slots 0 to 4 are defence, 5 to 7 midfield, and the rest up to ST attack.
        const size_t line = slot <= 4 ? 0 : slot <= 7 ? 1 : 2;
        names[line].push_back(dm->upgrades[index]->title);
    }
    return names;
}

LineNames GeneratedNames(const std::vector<std::string>& firstNames,
                         const std::vector<std::string>& surnames, engine::Random& random) {
    LineNames names;
    if (surnames.empty()) return names;
    for (auto& line : names) {
        for (int i = 0; i < 2; ++i) {
            std::string name;
            if (!firstNames.empty()) {
                const std::string& first =
                    firstNames[random.Range(0, static_cast<int>(firstNames.size()))];
                if (!first.empty()) name = first.substr(0, 1) + ". ";
            }
            // The draw order, first name before surname, decides which names a given seed
            // produces.
            name += surnames[random.Range(0, static_cast<int>(surnames.size()))];
            line.push_back(std::move(name));
        }
    }
    return names;
}

uint64_t NameSeed(const std::string& text) {
    // FNV-1a: stable across runs and builds, unlike std::hash.
    uint64_t h = 1469598103934665603ull;
    // Unsigned bytes keep values above 127 from being sign-extended into the hash.
    for (const unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace game
