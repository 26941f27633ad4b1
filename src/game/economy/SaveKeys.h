#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/IndexedKey.h"
#include "engine/store/PreferenceStore.h"
#include "game/economy/UpgradeSO.h"

namespace game {

// The economy's saved keys. The names are the ones saves have always used, so they stay as
// they are even where they read oddly ("Carrots" is the gold).
// String: the gold, written as a decimal number.
inline constexpr std::string_view kCarrotsKey = "Carrots";
// Integer: the gems.
inline constexpr std::string_view kGemKey = "Gem";
// Integer: the tap income, which is the club house level.
inline constexpr std::string_view kIncrementKey = "Increment";
// Integer: the tap income to go back to when a gold doubling ends.
inline constexpr std::string_view kOldGoldIncrementKey = "OldGoldIncrement";
// Integer: 1 while a gold doubling runs, 0 after it.
inline constexpr std::string_view kIsDoubleActiveKey = "IsDoubleActive";
// String: the UTC instant the running gold doubling started (ISO 8601).
inline constexpr std::string_view kDoubleStartTimeKey = "DoubleStartTime";
// Integer: present once the club house fix has been paid (the settings hide its panel then).
inline constexpr std::string_view kFixPanelKey = "FixPanel";
// Integer: the fan levels bought.
inline constexpr std::string_view kFanLevelKey = "FanLevel";
// Integer: the number of fans the fan levels make.
inline constexpr std::string_view kFansNumberKey = "FansNumber";
// Strings: the gold the club has earned from each source since it was founded, written as a
// decimal number, in the order of GoldSource (GoldLedger.h). A save without them starts at 0.
// Short names: the store keeps keys of this length without a heap block of their own, and a
// payment comes several times a second.
inline constexpr std::array<std::string_view, 9> kGoldEarnedKeys = {
    "EarnedTaps",   "EarnedPassive",  "EarnedOffline", "EarnedLeague", "EarnedEvents",
    "EarnedQuests", "EarnedPassGold", "EarnedEnergy",  "EarnedGifts"};
// Integer: how many levels a press of a buy button buys (1, 10, 100; 0 for as many as the
// gold pays for).
inline constexpr std::string_view kBuyAmountKey = "BuyAmount";
// Integer: the win counter the fans panel shows; a club with one win holds 2. League play and
// event matches add their wins with SupporterManager::CountWin.
inline constexpr std::string_view kWinNumberKey = "WinNumber";

// The players' levels and the starting eleven (integers). The economy counts the passive income
// and the team power from them; the other floors ask and change them through SquadRecord.
// The keys are built on the stack for reads: a purchase reads the eleven's slots hundreds of
// times.
inline constexpr char kUpgradeKeyWord[] = "Upgrade";
inline engine::IndexedKey UpgradeKeyOnStack(int upgradeIndex) {
    return engine::IndexedKey(kUpgradeKeyWord, upgradeIndex);
}
inline engine::IndexedKey ElevenKeyOnStack(int slot) {
    return engine::IndexedKey("Eleven", slot);
}
inline std::string UpgradeKey(int upgradeIndex) {
    return UpgradeKeyOnStack(upgradeIndex).String();
}
inline std::string ElevenKey(int slot) {
    return ElevenKeyOnStack(slot).String();
}

// A player's saved level, 0 when not owned.
inline int SavedUpgradeLevel(const engine::PreferenceStore& prefs, int upgradeIndex) {
    // A negative level is not owned.
    return prefs.GetInt(engine::IndexedKey(kUpgradeKeyWord, upgradeIndex), 0, 0, INT32_MAX);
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
