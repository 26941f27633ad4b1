#pragma once

#include <array>
#include <string_view>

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
// The win counter the supporters screen shows is league play's (league/SaveKeys.h).

}  // namespace game
