/*
 * Passes the squad's levels and eleven straight to the preference store and keeps no copy, so a
 * change shows in the next read. Keys come from SaveKeys.h, which the economy uses too, so both
 * sides meet on the same entries.
 */
#include "game/economy/SquadRecord.h"

#include "engine/store/PreferenceStore.h"
#include "game/economy/SaveKeys.h"

namespace game {

int SquadRecord::PlayerLevel(const engine::PreferenceStore& prefs, int upgradeIndex) {
    return SavedUpgradeLevel(prefs, upgradeIndex);
}

void SquadRecord::SetPlayerLevel(engine::PreferenceStore& prefs, int upgradeIndex, int level) {
    prefs.SetInt(UpgradeKeyOnStack(upgradeIndex), level);
}

bool SquadRecord::PlayerLevelUnreadable(const engine::PreferenceStore& prefs, int upgradeIndex) {
    return prefs.IsUnreadable(UpgradeKeyOnStack(upgradeIndex));
}

bool SquadRecord::SlotSaved(const engine::PreferenceStore& prefs, int slot) {
    return prefs.HasKey(ElevenKeyOnStack(slot));
}

// Player 0 is a valid index, so an empty slot needs -1. No range is asked for.
int SquadRecord::SlotPlayer(const engine::PreferenceStore& prefs, int slot) {
    return prefs.GetInt(ElevenKeyOnStack(slot), -1);
}

void SquadRecord::SetSlotPlayer(engine::PreferenceStore& prefs, int slot, int upgradeIndex) {
    prefs.SetInt(ElevenKeyOnStack(slot), upgradeIndex);
}

void SquadRecord::ClearSlot(engine::PreferenceStore& prefs, int slot) {
    prefs.DeleteKey(ElevenKeyOnStack(slot));
}

}  // namespace game
