#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// ISO 8601 text of an instant, for saved values that must not depend on the device's culture.

// "2026-12-23T06:05:09Z".
std::string FormatIsoUtc(std::chrono::sys_seconds time);

// The same text written into `out`, which must hold kIsoUtcRoom characters, without
// allocating: for times saved every second. Returns the text within `out`.
inline constexpr std::size_t kIsoUtcRoom = 32;
std::string_view FormatIsoUtc(std::chrono::sys_seconds time, char* out);

// The years a clock reading is taken in: a device clock outside them is wrong, and a time
// outside them may not read back (year 10000 has five digits).
inline constexpr int kSaneYearFirst = 2000;
inline constexpr int kSaneYearLast = 9000;
bool InSaneRange(std::chrono::sys_seconds time);
// The time brought into the sane years: what is saved is always a time the game reads back.
std::chrono::sys_seconds ClampToSaneRange(std::chrono::sys_seconds time);

// Reads "YYYY-MM-DDTHH:MM:SS" followed by "Z" or an offset "+HH:MM" / "-HH:MM", with optional
// fractional seconds (dropped: the result is the whole second at or before the instant).
// A lower-case 't' or 'z' is accepted too. No offset, impossible fields or anything after the
// offset give nullopt.
std::optional<std::chrono::sys_seconds> ParseIsoUtc(std::string_view text);

}  // namespace engine
