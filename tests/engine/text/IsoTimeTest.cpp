/*
 * Checks the conversion between whole-second UTC times and their ISO 8601 text. Utc builds
 * instants from calendar parts, so the expected values don't depend on the code under test. The
 * first test formats fixed times and then sends many through both functions; the second gives the
 * parser handwritten text, where std::nullopt means refusal.
 */
#include <gtest/gtest.h>

#include "engine/text/IsoTime.h"

namespace {

using namespace std::chrono;

sys_seconds Utc(int y, unsigned m, unsigned d, int h, int min, int s) {
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s};
}

TEST(IsoTime, WritesUtcAndReadsItBack) {
    EXPECT_EQ(engine::FormatIsoUtc(Utc(2026, 12, 23, 6, 5, 9)), "2026-12-23T06:05:09Z");
    EXPECT_EQ(engine::FormatIsoUtc(Utc(1969, 12, 31, 23, 59, 59)), "1969-12-31T23:59:59Z");
    // The step is 37 days less 30 seconds (3,196,770 s), so date and time of day both shift on
    // each pass. Starting in 1960 covers negative counts before the epoch.
    for (sys_seconds t = Utc(1960, 1, 1, 0, 0, 0); t < Utc(2100, 1, 1, 0, 0, 0);
         t += seconds{86'399 * 37 + 7}) {
        const std::string text = engine::FormatIsoUtc(t);
        ASSERT_EQ(engine::ParseIsoUtc(text), t) << text;
    }
}

TEST(IsoTime, ReadsFractionsAndOffsetsAndRejectsTheRest) {
    struct Case {
        const char* text;
        std::optional<sys_seconds> expected;
    };
    const sys_seconds t = Utc(2026, 12, 23, 6, 5, 9);
    // An offset is subtracted to reach UTC: 00:30 at +01:00 is 23:30 the day before. A fraction is
    // cut, not rounded, so .999 still gives second 9.
    const Case cases[] = {
        {"2026-12-23T06:05:09Z", t},
        {"2026-12-23t06:05:09z", t},
        {"2026-12-23T06:05:09.999Z", t},
        {"2026-12-23T06:05:09+00:00", t},
        {"2026-12-23T09:05:09+03:00", t},
        {"2026-12-23T01:05:09-05:00", t},
        {"2026-12-23T00:30:00+01:00", Utc(2026, 12, 22, 23, 30, 0)},
        {"", std::nullopt},
        {"2026-12-23T06:05:09", std::nullopt},
        {"2026-12-23 06:05:09Z", std::nullopt},
        {"2026-13-01T00:00:00Z", std::nullopt},
        {"2026-02-30T00:00:00Z", std::nullopt},
        {"2026-12-23T24:00:00Z", std::nullopt},
        {"2026-12-23T06:05:60Z", std::nullopt},
        {"2026-12-23T06:05:09.Z", std::nullopt},
        {"2026-12-23T06:05:09Zx", std::nullopt},
        {"2026-12-23T06:05:09+0300", std::nullopt},
        {"2026-12-23T6:05:09Z", std::nullopt},
        {"26-12-23T06:05:09Z", std::nullopt},
        {"12/23/2026 06:05:09", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::ParseIsoUtc(c.text), c.expected);
    }
}

}  // namespace
