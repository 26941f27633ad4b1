#pragma once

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
// The win counter the supporters screen shows is league play's (league/SaveKeys.h).

}  // namespace game
