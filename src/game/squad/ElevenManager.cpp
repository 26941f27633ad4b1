/*
 * Puts a chosen catalogue entry's portrait on the second marker: AddEleven checks the index and
 * the marker, then leaves the drawing to ShowPlayerOnMarker.
 */
#include "game/squad/ElevenManager.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/common/Singleton.h"
#include "game/economy/UpgradeSO.h"
#include "game/squad/PlayerPortrait.h"

namespace game {

void ElevenManager::Describe(engine::Fields<ElevenManager>& f) {
    f.Ref("elevenPoints", &ElevenManager::elevenPoints);
    f.Assets("upgrades", &ElevenManager::upgrades);
    f.Method("AddEleven", &ElevenManager::AddEleven);
}

void ElevenManager::OnCreate() {
    ClaimInstance(*this);
}

void ElevenManager::OnDestroy() {
    ReleaseInstance(*this);
}

void ElevenManager::AddEleven(int elevenIndex) {
    // The index is tested before the cast to size_t, since -1 would turn into a huge position; an
    // empty catalogue slot is refused as well.
    if (elevenIndex < 0 || elevenIndex >= static_cast<int>(upgrades.size()) ||
        !upgrades[static_cast<size_t>(elevenIndex)]) {
        engine::Log::Error("Hatalı eleven indeksi!");
        return;
    }
    // Markers count from zero, so at least two entries are needed before elevenPoints[1] may be
    // read.
    FAIL_IF(elevenPoints.size() < 2 || !elevenPoints[1], Warning,
            "ElevenManager has no second marker to show player {} on", elevenIndex);
    ShowPlayerOnMarker(*elevenPoints[1], *upgrades[static_cast<size_t>(elevenIndex)]);
}

}  // namespace game
