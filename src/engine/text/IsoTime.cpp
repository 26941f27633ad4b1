/*
 * Converts between UTC instants in whole seconds and ISO 8601 text, and tests or limits instants
 * against a fixed range of years. Parsing moves one position through the text with small readers,
 * stops at the first mismatch, and checks ranges only after the whole text has been read. The
 * formatters write UTC with a final 'Z', whereas the parser also takes numeric offsets.
 */
#include "engine/text/IsoTime.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads exactly `count` digits at `p`.
bool Digits(std::string_view text, size_t& p, size_t count, int& out) {
    // The length is checked before any character is read. `p` and `out` change only when all the
    // digits are there.
    if (p + count > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[p + i];
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    p += count;
    out = value;
    return true;
}

// `b` is an optional alternative, used for the lower-case letters; '\0' means there is none.
bool Char(std::string_view text, size_t& p, char a, char b = '\0') {
    if (p < text.size() && (text[p] == a || (b != '\0' && text[p] == b))) {
        ++p;
        return true;
    }
    return false;
}

}  // namespace

std::string FormatIsoUtc(std::chrono::sys_seconds time) {
    using namespace std::chrono;
    // Rounding down keeps the time of day non-negative for instants before 1970.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

// Takes no heap string: the text goes into `out`, which needs room for kIsoUtcRoom characters. No
// terminating zero is written, and the returned view is valid only as long as that buffer.
std::string_view FormatIsoUtc(std::chrono::sys_seconds time, char* out) {
    using namespace std::chrono;
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    const auto end = fmt::format_to_n(
        out, kIsoUtcRoom, "{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        clock.hours().count(), clock.minutes().count(), clock.seconds().count());
    // format_to_n reports the length of the full text even if it had to cut it, so the view is
    // limited to what was written.
    return {out, std::min(end.size, kIsoUtcRoom)};
}

namespace {
constexpr std::chrono::sys_seconds kSaneFrom =
    std::chrono::sys_days(std::chrono::year(kSaneYearFirst) / 1 / 1);
// The last second of the last year, since both ends of the range are inclusive.
constexpr std::chrono::sys_seconds kSaneTo =
    std::chrono::sys_days(std::chrono::year(kSaneYearLast + 1) / 1 / 1) - std::chrono::seconds(1);
}  // namespace

bool InSaneRange(std::chrono::sys_seconds time) {
    return time >= kSaneFrom && time <= kSaneTo;
}

// An instant outside the range moves to the nearer end, so the result always passes InSaneRange.
std::chrono::sys_seconds ClampToSaneRange(std::chrono::sys_seconds time) {
    return std::clamp(time, kSaneFrom, kSaneTo);
}

std::optional<std::chrono::sys_seconds> ParseIsoUtc(std::string_view text) {
    using namespace std::chrono;
    size_t p = 0;
    int y = 0, m = 0, d = 0, h = 0, min = 0, s = 0;
    if (!Digits(text, p, 4, y) || !Char(text, p, '-') || !Digits(text, p, 2, m) ||
        !Char(text, p, '-') || !Digits(text, p, 2, d) || !Char(text, p, 'T', 't') ||
        !Digits(text, p, 2, h) || !Char(text, p, ':') || !Digits(text, p, 2, min) ||
        !Char(text, p, ':') || !Digits(text, p, 2, s))
        return std::nullopt;
    if (Char(text, p, '.')) {
        // A fraction needs at least one digit and is then dropped, not rounded: "09.999" counts as
        // second 9.
        size_t start = p;
        while (p < text.size() && IsDigit(text[p])) ++p;
        if (p == start) return std::nullopt;
    }
    minutes offset{0};
    // A zone is required: either 'Z' or a signed offset with a colon, such as "+03:00".
    if (!Char(text, p, 'Z', 'z')) {
        if (p >= text.size() || (text[p] != '+' && text[p] != '-')) return std::nullopt;
        const bool behind = text[p++] == '-';
        int oh = 0, om = 0;
        if (!Digits(text, p, 2, oh) || !Char(text, p, ':') || !Digits(text, p, 2, om) || oh > 23 ||
            om > 59)
            return std::nullopt;
        // The sign covers hours and minutes together: "-03:30" is -210 minutes. With "+03:00" a
        // written 06:05 is 03:05 UTC.
        offset = behind ? -(hours{oh} + minutes{om}) : hours{oh} + minutes{om};
    }
    // Anything after the zone is refused, and so is a leap second written as 60.
    if (p != text.size() || h > 23 || min > 59 || s > 59) return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)},
                              day{static_cast<unsigned>(d)}};
    // Refuses dates the calendar lacks, such as 30 February, before they are converted to a day
    // count.
    if (!date.ok()) return std::nullopt;
    // Local time = UTC + offset, so the instant is the written time minus the offset.
    return sys_days{date} + hours{h} + minutes{min} + seconds{s} - offset;
}

}  // namespace engine
