#pragma once

namespace engine {
class PreferenceStore;
}

namespace game {

// The economy's record of the squad: each player's saved level and the player saved in each slot
// of the starting eleven. The economy counts the passive income and the team power from them and
// owns their keys; the squad's shop and eleven, and the league's line-ups, ask and change them
// here.
struct SquadRecord {
    // A player's saved level; 0 when not owned (a negative level is not owned either).
    static int PlayerLevel(const engine::PreferenceStore& prefs, int upgradeIndex);
    static void SetPlayerLevel(engine::PreferenceStore& prefs, int upgradeIndex, int level);
    // Whether the player's level is saved but cannot be read (a damaged save).
    static bool PlayerLevelUnreadable(const engine::PreferenceStore& prefs, int upgradeIndex);

    // Whether the slot of the eleven has a saved player, right or wrong.
    static bool SlotSaved(const engine::PreferenceStore& prefs, int slot);
    // The upgrade index of the player saved in the slot; -1 when there is none.
    static int SlotPlayer(const engine::PreferenceStore& prefs, int slot);
    static void SetSlotPlayer(engine::PreferenceStore& prefs, int slot, int upgradeIndex);
    // Empties the slot.
    static void ClearSlot(engine::PreferenceStore& prefs, int slot);
};

}  // namespace game
