#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// ISO 8601 text of an instant, for saved values that must not depend on the device's culture.

// "2026-12-23T06:05:09Z".
std::string FormatIsoUtc(std::chrono::sys_seconds time);

// Reads "YYYY-MM-DDTHH:MM:SS" followed by "Z" or an offset "+HH:MM" / "-HH:MM", with optional
// fractional seconds (dropped: the result is the whole second at or before the instant).
// A lower-case 't' or 'z' is accepted too. No offset, impossible fields or anything after the
// offset give nullopt.
std::optional<std::chrono::sys_seconds> ParseIsoUtc(std::string_view text);

}  // namespace engine
