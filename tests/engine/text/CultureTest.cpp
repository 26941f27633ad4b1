/*
 * Pins down how numbers and dates are written and read under the invariant, English and Turkish
 * cultures. Tables of hand-written cases fix the exact text in each culture, while seeded random
 * loops compare fixed-decimal output with std::to_chars and check that general output reads back
 * as the same value. Much of the risk lies in the separators, because the point and the comma swap
 * roles between English and Turkish and a text valid in both can mean different numbers. Cultures
 * are shared objects handed out by reference, so the tests compare their addresses as well as
 * their names.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>

#include "engine/text/Culture.h"

using engine::Culture;

namespace {

const Culture& Invariant() {
    return Culture::Invariant();
}
// ByName answers an unknown name with the invariant culture instead of failing, so a misspelt name
// here would quietly test the wrong culture.
const Culture& English() {
    return Culture::ByName("en-US");
}
const Culture& Turkish() {
    return Culture::ByName("tr-TR");
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Lookup ignores case, takes either '-' or '_', accepts the language alone and disregards what
// follows a '.', as in "tr_TR.UTF-8@x". A longer word that merely begins with a known language,
// such as "english", is unknown.
TEST(Culture, FindsCulturesByTheirUsualNames) {
    struct Case {
        const char* name;
        const char* expected;  // nullptr: unknown
    };
    const Case cases[] = {
        {"", ""},
        {"invariant", ""},
        {"C", ""},
        {"en-US", "en-US"},
        {"en", "en-US"},
        {"EN_us", "en-US"},
        {"en_US.UTF-8", "en-US"},
        {"tr-TR", "tr-TR"},
        {"tr", "tr-TR"},
        {"TR_tr", "tr-TR"},
        {"tr_TR.UTF-8@x", "tr-TR"},
        {"de-DE", nullptr},
        {"english", nullptr},
        {"t", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Culture* found = Culture::Find(c.name);
        if (c.expected == nullptr) {
            EXPECT_EQ(found, nullptr);
            // Find reports an unknown name with null, while ByName falls back to the invariant
            // culture. Comparing addresses shows that it is the one shared object and not a copy.
            EXPECT_EQ(&Culture::ByName(c.name), &Culture::Invariant());
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->Name(), c.expected);
            EXPECT_EQ(&Culture::ByName(c.name), found);
        }
    }
    EXPECT_EQ(Invariant().DecimalSeparator(), ".");
    EXPECT_EQ(Invariant().GroupSeparator(), ",");
    EXPECT_EQ(English().DecimalSeparator(), ".");
    EXPECT_EQ(English().GroupSeparator(), ",");
    EXPECT_EQ(Turkish().DecimalSeparator(), ",");
    EXPECT_EQ(Turkish().GroupSeparator(), ".");
}

// Fixed text never has group separators, and rounding may add a digit: 999.996 becomes 1000.00.
// Besides the decimal separator, the cultures differ in infinity, which the invariant one spells
// as a word and the other two write as a symbol.
TEST(Culture, FormatsTwoDecimalsRoundedInEachCulture) {
    struct Case {
        double value;
        const char* invariant;
        const char* english;
        const char* turkish;
    };
    const Case cases[] = {
        {0.0, "0.00", "0.00", "0,00"},
        {999.994, "999.99", "999.99", "999,99"},
        {999.996, "1000.00", "1000.00", "1000,00"},
        {1234.5, "1234.50", "1234.50", "1234,50"},  // never grouped
        {-1e9, "-1000000000.00", "-1000000000.00", "-1000000000,00"},
        {1e20, "100000000000000000000.00", "100000000000000000000.00", "100000000000000000000,00"},
        // The exact binary values lie below the written halves.
        {1.005, "1.00", "1.00", "1,00"},
        {2.675, "2.67", "2.67", "2,67"},
        // An exact half goes to the even digit.
        {0.125, "0.12", "0.12", "0,12"},
        {0.375, "0.38", "0.38", "0,38"},
        // A negative number that rounds to zero keeps its sign.
        {-0.001, "-0.00", "-0.00", "-0,00"},
        {kInf, "Infinity", "∞", "∞"},
        {-kInf, "-Infinity", "-∞", "-∞"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN", "NaN", "NaN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.invariant);
        EXPECT_EQ(Invariant().FormatFixed(c.value, 2), c.invariant);
        EXPECT_EQ(English().FormatFixed(c.value, 2), c.english);
        EXPECT_EQ(Turkish().FormatFixed(c.value, 2), c.turkish);
    }
}

TEST(Culture, FormatsOtherDecimalCounts) {
    EXPECT_EQ(Turkish().FormatFixed(1234.5678, 0), "1235");
    EXPECT_EQ(Turkish().FormatFixed(1234.5678, 3), "1234,568");
    // 7.25 is exact in binary, so one decimal is a true tie and goes to the even digit 2, not up
    // to 3.
    EXPECT_EQ(English().FormatFixed(-7.25, 1), "-7.2");
    EXPECT_EQ(English().FormatFixed(3.5, -1), "4");  // negative counts read as 0
    // 1e300 has 301 digits before the point; the other 3 characters are the point and two
    // decimals.
    EXPECT_EQ(English().FormatFixed(1e300, 2).size(), 301u + 3u);
    // The double nearest to 0.1 lies slightly above it, and 20 decimals are enough to show the
    // difference. Padding the shortest text with zeros would fail here.
    EXPECT_EQ(English().FormatFixed(0.1, 20), "0.10000000000000000555");
}

// The digits of the exact binary value rounded half to even, as std::to_chars writes them.
std::string ExactFixed(double value, int decimals) {
    // The largest double has 309 digits before the point. With a sign, the point and the 19
    // decimals that the test below asks for at most, that makes 330 characters, so 400 is enough.
    // The error code of to_chars is not looked at, so asking for many more decimals needs a larger
    // buffer.
    char buf[400];
    auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals).ptr;
    // to_chars writes no terminating zero, so the length has to come from the end pointer.
    return std::string(buf, end);
}

TEST(Culture, FixedTextHasTheExactlyRoundedDigitsAtEveryMagnitude) {
    // The seed is fixed, so repeated runs of the same build try the same values and a failure can
    // be reproduced.
    std::mt19937_64 random(20261223);
    std::uniform_int_distribution<int> decimalCount(0, 19);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    std::uniform_int_distribution<int> power(-22, 22);
    // Dividing by 64 is exact in binary, and the result has at most six decimals ending in 5 or
    // less deep ones. Many of these are therefore true ties: 8/64 is 0.125, a tie at two decimals
    // that must give 0.12.
    std::uniform_int_distribution<int> tieNumerator(-4096, 4096);
    for (int i = 0; i < 200000; ++i) {
        const int decimals = decimalCount(random);
        double value = 0;
        switch (i % 3) {
            case 0:
                value = unit(random) * std::pow(10.0, power(random));
                break;
            case 1:
                // Takes the random bits as a double, which reaches subnormals and the largest
                // exponents but also produces NaN and infinities.
                value = std::bit_cast<double>(random());
                break;  // any exponent
            case 2:
                value = tieNumerator(random) / 64.0;
                break;  // exact halves
        }
        // Non-finite values have no digits to compare, and to_chars spells them "inf" and "nan",
        // unlike the culture's own words.
        if (!std::isfinite(value)) continue;
        // The kind of value repeats every three steps and the sign every two, so each kind is
        // tried with both signs.
        if (i % 2 == 1) value = -value;
        ASSERT_EQ(Invariant().FormatFixed(value, decimals), ExactFixed(value, decimals))
            << value << " with " << decimals << " decimals";
    }
    EXPECT_EQ(Invariant().FormatFixed(5e-324, 2), "0.00");
    EXPECT_EQ(Invariant().FormatFixed(-0.0, 2), "-0.00");
    // Doubles of this size are 0.125 apart, so the nearest one to .9 ends in .875. That is a tie
    // at two decimals and goes to the even digit, giving .88.
    EXPECT_EQ(Invariant().FormatFixed(999999999999999.9, 2), "999999999999999.88");
    EXPECT_EQ(Invariant().FormatFixed(2.5, 0), "2");
    EXPECT_EQ(Invariant().FormatFixed(3.5, 0), "4");
    // The 200 requested decimals are cut to 99, which with "0." makes 101 characters.
    EXPECT_EQ(Invariant().FormatFixed(0.5, 200).size(), 2u + 99u);  // at most 99 decimals
}

TEST(Culture, FormatsFloatsAndDoublesInTheShortestRoundTripText) {
    struct Case {
        // Float rows are widened to double for storage. That is exact, so narrowing them again in
        // the loop restores the same float.
        double value;
        bool isFloat;
        const char* invariant;
        const char* turkish;
    };
    // The rows straddle the points where exponent form begins. Floats stay plain at 1e8 and switch
    // at 1e9, doubles stay plain at 1e16 and switch at 1e17, and both switch between 0.0001 and
    // 1E-05. The exponent has a sign and at least two digits.
    const Case cases[] = {
        {0.1f, true, "0.1", "0,1"},
        {1.5f, true, "1.5", "1,5"},
        {500.0f, true, "500", "500"},
        {-2.5f, true, "-2.5", "-2,5"},
        {123.456f, true, "123.456", "123,456"},
        {16777216.0f, true, "16777216", "16777216"},
        {1e8f, true, "100000000", "100000000"},
        {1e9f, true, "1E+09", "1E+09"},
        {1.5e10f, true, "1.5E+10", "1,5E+10"},
        {1e-4f, true, "0.0001", "0,0001"},
        {1e-5f, true, "1E-05", "1E-05"},
        {1.5e-5f, true, "1.5E-05", "1,5E-05"},
        {3.4028235e38f, true, "3.4028235E+38", "3,4028235E+38"},
        {1e-45f, true, "1E-45", "1E-45"},
        {-0.0f, true, "-0", "-0"},
        {0.1, false, "0.1", "0,1"},
        {0.1 + 0.2, false, "0.30000000000000004", "0,30000000000000004"},
        {std::numbers::pi, false, "3.141592653589793", "3,141592653589793"},
        {1e15, false, "1000000000000000", "1000000000000000"},
        {1e16, false, "10000000000000000", "10000000000000000"},
        {1e17, false, "1E+17", "1E+17"},
        {1234.5, false, "1234.5", "1234,5"},
        {1e-5, false, "1E-05", "1E-05"},
        {std::numeric_limits<double>::max(), false, "1.7976931348623157E+308",
         "1,7976931348623157E+308"},
        {5e-324, false, "5E-324", "5E-324"},
        {kInf, false, "Infinity", "∞"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.invariant);
        if (c.isFloat) {
            const float f = static_cast<float>(c.value);
            EXPECT_EQ(Invariant().FormatFloatGeneral(f), c.invariant);
            EXPECT_EQ(English().FormatFloatGeneral(f), c.invariant);
            EXPECT_EQ(Turkish().FormatFloatGeneral(f), c.turkish);
        } else {
            // English is not compared for doubles: its infinity is the symbol, which matches
            // neither the invariant column nor any other text in that row except the Turkish one.
            EXPECT_EQ(Invariant().FormatDoubleGeneral(c.value), c.invariant);
            EXPECT_EQ(Turkish().FormatDoubleGeneral(c.value), c.turkish);
        }
    }
}

TEST(Culture, FormatsGroupedNumbers) {
    struct Case {
        double value;
        int decimals;
        const char* group;
        const char* point;
        const char* expected;
    };
    // Grouping works on the rounded digits, so 999.999 becomes 1 000.00 and gains a separator it
    // would otherwise lack. The sign does not count as a digit, so -999.00 gets none. Separators
    // are strings because U+202F takes three bytes in UTF-8.
    const Case cases[] = {
        {1234567.891, 2, " ", ".", "1 234 567.89"},
        {-1234.5, 2, " ", ".", "-1 234.50"},
        {12, 2, " ", ".", "12.00"},
        {1500, 2, " ", ".", "1 500.00"},
        {999.999, 2, " ", ".", "1 000.00"},
        {-100000, 2, " ", ".", "-100 000.00"},
        {-999, 2, " ", ".", "-999.00"},
        {-0.001, 2, " ", ".", "-0.00"},
        {123456, 0, " ", ".", "123 456"},
        {1e21, 2, " ", ".", "1 000 000 000 000 000 000 000.00"},
        {1234567.5, 1, "\u202F", ",", "1\u202F234\u202F567,5"},
        {kInf, 2, " ", ".", "∞"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Culture::FormatGrouped(c.value, c.decimals, c.group, c.point), c.expected);
    }
    EXPECT_EQ(Invariant().FormatNumber(1234567.891, 2), "1,234,567.89");
    EXPECT_EQ(English().FormatNumber(-1234567.891, 1), "-1,234,567.9");
    EXPECT_EQ(Turkish().FormatNumber(1234567.891, 2), "1.234.567,89");
    // FormatNumber uses the culture's own word for infinity, whereas the static FormatGrouped,
    // which has no culture to ask, gives the symbol.
    EXPECT_EQ(Invariant().FormatNumber(-kInf, 2), "-Infinity");
}

struct ParseCase {
    const char* text;
    std::optional<double> expected;
};

// An ASSERT that fails in here returns from this helper only, so the calling test goes on after
// it, but the remaining cases of this table are skipped.
void ExpectParses(const Culture& culture, const std::vector<ParseCase>& cases) {
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(std::string(culture.Name()) + " \"" + c.text + "\"");
        const std::optional<double> parsed = culture.ParseDouble(c.text);
        if (!c.expected) {
            // The message is evaluated only when the check fails, which is exactly when parsed
            // holds a value, so *parsed never reads an empty optional.
            EXPECT_FALSE(parsed.has_value()) << *parsed;
        } else if (std::isnan(*c.expected)) {
            // NaN is unequal even to itself, so it needs its own branch instead of EXPECT_EQ.
            ASSERT_TRUE(parsed.has_value());
            EXPECT_TRUE(std::isnan(*parsed));
        } else {
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(*parsed, *c.expected);
        }
    }
}

constexpr std::nullopt_t kRejected = std::nullopt;

// Blanks may surround a number but not stand inside it or after its sign. Group separators are
// skipped wherever they follow a digit, so "1,5" is 15, but one cannot come first. Too large an
// exponent reads as infinity and too small a one as zero, not as an error.
TEST(Culture, ParsesNumbersUnderEnglish) {
    ExpectParses(English(), {
                                {"1234.5", 1234.5},
                                {"1,234.5", 1234.5},
                                {"  -42 ", -42},
                                {"\t+3.25\n", 3.25},
                                {"1E+05", 1e5},
                                {"1e-3", 0.001},
                                {"2.5E3", 2500},
                                {".5", 0.5},
                                {"5.", 5},
                                {"1,2,3", 123},  // group positions are not checked
                                {"0.1", 0.1},
                                {"∞", kInf},
                                {"-∞", -kInf},
                                {"Infinity", kInf},
                                {" -INFINITY ", -kInf},
                                {"NaN", std::numeric_limits<double>::quiet_NaN()},
                                {"1e400", kInf},
                                {"-1e400", -kInf},
                                {"1e-400", 0.0},
                                {"", kRejected},
                                {"  ", kRejected},
                                {"abc", kRejected},
                                {"1.2.3", kRejected},
                                {"- 5", kRejected},
                                {"--5", kRejected},
                                {"5-", kRejected},
                                {"1E", kRejected},
                                {"1e+", kRejected},
                                {",5", kRejected},
                                {"1 000", kRejected},
                                {"0x10", kRejected},
                                {"1.5f", kRejected},
                                {".", kRejected},
                                {"1,5", 15},
                                {"E5", kRejected},
                                {"Infinityx", kRejected},
                            });
}

// The same rules with the separators swapped: ".5" now starts with a group separator and is
// rejected, "1.2.3" becomes 123, and "1,2,3" fails because it has two decimal separators.
TEST(Culture, ParsesNumbersUnderTurkishWithThePointAsGroupSeparator) {
    ExpectParses(Turkish(), {
                                {"5000.5", 50005},  // the classic trap: the point groups
                                {"5000,5", 5000.5},
                                {"1.234.567,89", 1234567.89},
                                {"1.2.3", 123},
                                {"1,5E-05", 1.5e-5},
                                {"-0,25", -0.25},
                                {"1,2,3", kRejected},
                                {".5", kRejected},
                                {"∞", kInf},
                            });
    ExpectParses(Invariant(), {{"1,234.5", 1234.5}, {"1234,5", 12345}, {"-Infinity", -kInf}});
}

TEST(Culture, ParsesFloatsRoundedOnceFromTheDecimalText) {
    // Rounding through double first would land on the halfway point and then on 1.
    EXPECT_EQ(English().ParseFloat("1.00000005960464477539062501"), std::nextafter(1.0f, 2.0f));
    EXPECT_EQ(Turkish().ParseFloat("1.234,5"), 1234.5f);
    // Beyond the largest float, about 3.4e38, though well within a double, so the limit applied
    // must be that of float.
    EXPECT_EQ(English().ParseFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(English().ParseFloat("1.2.3"), std::nullopt);
}

TEST(Culture, GeneralTextReadsBackAsTheSameValue) {
    const double doubles[] = {0.1,
                              1.0 / 3.0,
                              1e300,
                              5e-324,
                              123456789.123,
                              -2.5e-7,
                              1e16,
                              1e17,
                              -0.0,
                              4.35,
                              std::numeric_limits<double>::max()};
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal itself already becomes
    // 16777216.
    const float floats[] = {0.1f, 1.0f / 3.0f, 3e38f, 1e-45f, 16777217.0f, -2.5e-7f, 0.3f};
    for (const Culture* culture : {&Invariant(), &English(), &Turkish()}) {
        for (double d : doubles) {
            const std::string text = culture->FormatDoubleGeneral(d);
            SCOPED_TRACE(culture->Name() + " " + text);
            const std::optional<double> back = culture->ParseDouble(text);
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(*back, d);
            // The comparison above treats -0.0 and 0.0 as equal, so the sign is checked on its
            // own.
            EXPECT_EQ(std::signbit(*back), std::signbit(d));
        }
        for (float f : floats) {
            const std::string text = culture->FormatFloatGeneral(f);
            SCOPED_TRACE(culture->Name() + " " + text);
            EXPECT_EQ(culture->ParseFloat(text), f);
        }
    }
    std::mt19937_64 random(7);
    for (int i = 0; i < 50000; ++i) {
        const Culture& culture = i % 2 ? Turkish() : English();
        const double d = std::bit_cast<double>(random());
        // Keeps the low 32 bits of a second draw, so the float is independent of the double above
        // and covers every float exponent.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // NaN would fail the comparison even if it were read back correctly, so only finite values
        // are compared.
        if (std::isfinite(d)) {
            ASSERT_EQ(culture.ParseDouble(culture.FormatDoubleGeneral(d)), d);
        }
        if (std::isfinite(f)) {
            ASSERT_EQ(culture.ParseFloat(culture.FormatFloatGeneral(f)), f);
        }
    }
}

// Yields a wall-clock reading with no time zone attached, so the expected texts do not depend on
// the zone of the machine that runs the tests.
std::chrono::local_seconds At(int y, unsigned m, unsigned d, int h, int min, int s) {
    using namespace std::chrono;
    return local_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s};
}

TEST(Culture, FormatsDateTimesInTheDefaultPattern) {
    struct Case {
        std::chrono::local_seconds time;
        const char* invariant;
        const char* english;
        const char* turkish;
    };
    // Midnight and half past noon are here for the English 12-hour clock, which writes them as 12
    // AM and 12 PM, not 0. English also leaves month, day and hour unpadded, while the other two
    // pad them to two digits.
    const Case cases[] = {
        {At(2026, 12, 23, 6, 5, 9), "12/23/2026 06:05:09", "12/23/2026 6:05:09 AM",
         "23.12.2026 06:05:09"},
        {At(2026, 1, 2, 0, 0, 0), "01/02/2026 00:00:00", "1/2/2026 12:00:00 AM",
         "02.01.2026 00:00:00"},
        {At(2026, 7, 4, 12, 30, 0), "07/04/2026 12:30:00", "7/4/2026 12:30:00 PM",
         "04.07.2026 12:30:00"},
        {At(2024, 2, 29, 23, 59, 59), "02/29/2024 23:59:59", "2/29/2024 11:59:59 PM",
         "29.02.2024 23:59:59"},
        {At(1969, 12, 31, 13, 0, 1), "12/31/1969 13:00:01", "12/31/1969 1:00:01 PM",
         "31.12.1969 13:00:01"},
    };
    // The 1969 row lies before the epoch, where the count of seconds is negative. Rounding down
    // keeps it on 31 December; truncating towards zero would move its date to 1 January 1970.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.invariant);
        EXPECT_EQ(Invariant().FormatDateTime(c.time), c.invariant);
        EXPECT_EQ(English().FormatDateTime(c.time), c.english);
        EXPECT_EQ(Turkish().FormatDateTime(c.time), c.turkish);
        EXPECT_EQ(Invariant().ParseDateTime(c.invariant), c.time);
        EXPECT_EQ(English().ParseDateTime(c.english), c.time);
        EXPECT_EQ(Turkish().ParseDateTime(c.turkish), c.time);
        // The date alone is the same pattern's date part.
        const auto day = std::chrono::floor<std::chrono::days>(c.time);
        // Cuts at the first space, since English text has a second one before AM or PM.
        const auto datePart = [](std::string text) { return text.substr(0, text.find(' ')); };
        EXPECT_EQ(Invariant().FormatDate(day), datePart(c.invariant));
        EXPECT_EQ(English().FormatDate(day), datePart(c.english));
        EXPECT_EQ(Turkish().FormatDate(day), datePart(c.turkish));
    }
}

// Covers 2025 and 2026, 730 days, in 7965 steps for each culture. English text tells 6 in the
// morning from 6 in the evening by its marker alone, so losing it would show up as a 12-hour
// difference.
TEST(Culture, DateTimeTextReadsBackInEveryCulture) {
    using namespace std::chrono;
    for (const Culture* culture : {&Invariant(), &English(), &Turkish()}) {
        // A prime step in seconds lands on every second of the minute and every hour of the day.
        for (local_seconds t = At(2025, 1, 1, 0, 0, 0); t < At(2027, 1, 1, 0, 0, 0);
             t += seconds{7919}) {
            const std::string text = culture->FormatDateTime(t);
            ASSERT_EQ(culture->ParseDateTime(text), t) << culture->Name() << " " << text;
        }
    }
}

TEST(Culture, ParsesLenientDateTimesAndRejectsImpossibleOnes) {
    struct Case {
        const Culture* culture;
        const char* text;
        std::optional<std::chrono::local_seconds> expected;
    };
    // Missing zero padding, extra blanks, a lower-case marker and a narrow no-break space before
    // it are accepted, and English also takes a 24-hour time without a marker. Field order is
    // strict: 12/23 is impossible as day and month in Turkish. Dates are checked against the
    // calendar, so 29 February passes only in leap years, and a marker cannot go with hour 13.
    const Case cases[] = {
        {&Turkish(), "3.1.2026 6:5:9", At(2026, 1, 3, 6, 5, 9)},
        {&Turkish(), "  03.01.2026   06:05:09 ", At(2026, 1, 3, 6, 5, 9)},
        {&English(), "01/02/2026 06:05:09 am", At(2026, 1, 2, 6, 5, 9)},
        {&English(), "12/23/2026 12:05:09 AM", At(2026, 12, 23, 0, 5, 9)},
        {&English(), "12/23/2026 6:05:09\u202FPM", At(2026, 12, 23, 18, 5, 9)},
        {&English(), "12/23/2026 18:05:09", At(2026, 12, 23, 18, 5, 9)},
        {&Invariant(), "1/2/2026 6:05:09", At(2026, 1, 2, 6, 5, 9)},
        {&English(), "", std::nullopt},
        {&English(), "13/1/2026 1:00:00 AM", std::nullopt},
        {&English(), "0/1/2026 1:00:00 AM", std::nullopt},
        {&English(), "2/30/2026 1:00:00 AM", std::nullopt},
        {&English(), "2/29/2025 1:00:00 AM", std::nullopt},
        {&English(), "12/23/2026 13:05:09 PM", std::nullopt},
        {&English(), "12/23/2026 6:05:09 XM", std::nullopt},
        {&English(), "12/23/26 6:05:09 AM", std::nullopt},
        {&English(), "12/23/2026", std::nullopt},
        {&English(), "23.12.2026 06:05:09", std::nullopt},
        {&Turkish(), "30.02.2026 10:00:00", std::nullopt},
        {&Turkish(), "12/23/2026 06:05:09", std::nullopt},
        {&Turkish(), "23.12.2026 06:05:09 PM", std::nullopt},
        {&Invariant(), "12/23/2026 24:00:00", std::nullopt},
        {&Invariant(), "12/23/2026 06:60:00", std::nullopt},
        {&Invariant(), "12/23/2026 06:05:60", std::nullopt},
        {&Invariant(), "12/23/2026 06:05:09 extra", std::nullopt},
        {&Invariant(), "12/23/2026 006:05:09", std::nullopt},
        {&Invariant(), "12/23/0000 06:05:09", std::nullopt},
        {&Invariant(), "12/23/202606:05:09", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture->Name() + " \"" + c.text + "\"");
        // Compares optionals, so a rejected text must give an empty result, and a parsed time
        // never equals an expected rejection.
        EXPECT_EQ(c.culture->ParseDateTime(c.text), c.expected);
    }
}

}  // namespace
