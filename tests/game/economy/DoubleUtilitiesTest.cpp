#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/text/Culture.h"
#include "game/economy/DoubleUtilities.h"

using game::DoubleUtilities;

namespace {
const engine::Culture& enUS = engine::Culture::ByName("en-US");
const engine::Culture& trTR = engine::Culture::ByName("tr-TR");

// The texts as first written, by dividing again and again: saved texts and screens were made
// with these, so the fast forms must give the very same bytes.
std::string ReferenceScientific(double value, const engine::Culture& culture) {
    if (value < 10) return culture.FormatFixed(value, 2);
    int exponent = 0;
    while (value > 10) {
        value /= 10;
        ++exponent;
    }
    return culture.FormatFixed(value, 2) + "e" + std::to_string(exponent);
}

std::string ReferenceIdle(double value, const engine::Culture& culture) {
    if (value <= 1000) {
        const double cents = std::round(value * 100);
        if (std::fmod(cents, 100) == 0) return culture.FormatFixed(cents / 100 + 0.0, 0);
        return culture.FormatFixed(value, 2);
    }
    double a = value;
    size_t n = 0;
    do {
        if (n == game::kIdleAbbreviationNames.size()) return ReferenceScientific(value, culture);
        a /= 1000;
        ++n;
    } while (a > 1000);
    return culture.FormatFixed(a, 2) + std::string(game::kIdleAbbreviationNames[n - 1]);
}

// A value and its neighbours: a few units in the last place either way, and relative steps
// that straddle the distance at which a quotient counts as near a rounding edge.
std::vector<double> Around(double value) {
    std::vector<double> out;
    double up = value, down = value;
    out.push_back(value);
    for (int i = 0; i < 3; ++i) {
        up = std::nextafter(up, std::numeric_limits<double>::infinity());
        down = std::nextafter(down, 0.0);
        out.push_back(up);
        out.push_back(down);
    }
    for (double step : {1e-13, 9e-13, 1e-12, 1.1e-12, 2e-12, 1e-11, 1e-6}) {
        out.push_back(value * (1 + step));
        out.push_back(value * (1 - step));
    }
    return out;
}

// Compares the fast forms with the reference for one value under both decimal separators;
// returns the number of differences (and reports them).
int Differences(double value) {
    int differences = 0;
    for (const engine::Culture* c : {&enUS, &trTR}) {
        const std::string idle = DoubleUtilities::ToIdleNotation(value, *c);
        const std::string idleReference = ReferenceIdle(value, *c);
        if (idle != idleReference) {
            ++differences;
            ADD_FAILURE() << std::hexfloat << value << ": " << idle << " vs " << idleReference;
        }
        if (value >= 10) {
            const std::string scientific = DoubleUtilities::ToScientificNotation(value, *c);
            const std::string scientificReference = ReferenceScientific(value, *c);
            if (scientific != scientificReference) {
                ++differences;
                ADD_FAILURE() << std::hexfloat << value << ": " << scientific << " vs "
                              << scientificReference;
            }
        }
        if (differences > 20) return differences;  // enough to see the fault
    }
    return differences;
}

struct Case {
    double value;
    const char* point;  // under a culture with a decimal point
    const char* comma;  // under tr-TR
};
}  // namespace

TEST(IdleNotation, TableUnderPointAndCommaCultures) {
    const Case cases[] = {
        // Whole amounts up to 1000 (once rounded to cents) show no decimals.
        {0, "0", "0"},
        {500, "500", "500"},
        {-0.001, "0", "0"},
        {2.5, "2.50", "2,50"},
        {11.9, "11.90", "11,90"},
        {999.994, "999.99", "999,99"},
        {999.996, "1000", "1000"},
        {1000, "1000", "1000"},
        {1500, "1.50k", "1,50k"},
        {1234567, "1.23M", "1,23M"},
        {1e6, "1000.00k", "1000,00k"},
        {2.5e9, "2.50B", "2,50B"},
        {7e15, "7.00q", "7,00q"},
        {7e18, "7.00Q", "7,00Q"},
        {3e21, "3.00s", "3,00s"},
        {4e24, "4.00S", "4,00S"},
        {5e42, "5.00Td", "5,00Td"},
        {1e45, "1000.00Td", "1000,00Td"},
        {1e46, "10.00e45", "10,00e45"},
        {-1e9, "-1000000000", "-1000000000"},
        {-2.25, "-2.25", "-2,25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DoubleUtilities::ToIdleNotation(c.value, enUS), c.point) << c.value;
        EXPECT_EQ(DoubleUtilities::ToIdleNotation(c.value, trTR), c.comma) << c.value;
    }
}

TEST(IdleNotation, BeyondTheLastSuffixIsScientific) {
    EXPECT_EQ(DoubleUtilities::ToIdleNotation(2e45, enUS),
              DoubleUtilities::ToScientificNotation(2e45, enUS));
    EXPECT_EQ(DoubleUtilities::ToIdleNotation(2e45, enUS), "2.00e45");
}

TEST(IdleNotation, NonFiniteValuesGiveShortTexts) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const engine::Culture* c : {&enUS, &trTR, &engine::Culture::Invariant()}) {
        EXPECT_EQ(DoubleUtilities::ToIdleNotation(inf, *c), "∞");
        EXPECT_EQ(DoubleUtilities::ToIdleNotation(-inf, *c), "-∞");
        EXPECT_EQ(DoubleUtilities::ToIdleNotation(std::nan(""), *c), "NaN");
        EXPECT_EQ(DoubleUtilities::ToScientificNotation(inf, *c), "∞");
    }
}

TEST(ScientificNotation, Table) {
    EXPECT_EQ(DoubleUtilities::ToScientificNotation(5, enUS), "5.00");
    EXPECT_EQ(DoubleUtilities::ToScientificNotation(10, enUS), "10.00e0");
    EXPECT_EQ(DoubleUtilities::ToScientificNotation(100, enUS), "10.00e1");
    EXPECT_EQ(DoubleUtilities::ToScientificNotation(150, enUS), "1.50e2");
    EXPECT_EQ(DoubleUtilities::ToScientificNotation(12345, enUS), "1.23e4");
    EXPECT_EQ(DoubleUtilities::ToScientificNotation(12345, trTR), "1,23e4");
}

// Around every place where the text changes: a quotient crossing a unit (1000^n, 10^n), and
// half cents of each suffix and of the scientific form (999.995k, 9.995e3, 1.005M, ...).
TEST(IdleNotation, SameTextsAsRepeatedDivisionAtEveryEdge) {
    std::vector<double> edges = {9995, 1e45, 1e46, 1000.005, 999999.5, 1e6, 1e9 - 5e3};
    for (int n = 0; n <= 16; ++n) {
        const double power = std::pow(1000.0, n);
        edges.push_back(power);
        edges.push_back(1000 * power);
        // Half cents: every one under the first suffix, a spread of them under the others.
        const int stride = n <= 1 ? 7 : 997;
        for (int cents = 100; cents < 100000; cents += stride)
            edges.push_back((cents + 0.5) / 100 * power);
        for (int cents : {100, 101, 199, 999, 1000, 9999, 99949, 99950, 99998, 99999})
            edges.push_back((cents + 0.5) / 100 * power);
    }
    for (int e = 0; e <= 308; ++e) {
        const double power = std::pow(10.0, e);
        edges.push_back(power);
        for (int cents : {100, 101, 149, 150, 499, 500, 999})
            edges.push_back((cents + 0.5) / 100 * power);
    }
    int differences = 0;
    for (double edge : edges) {
        for (double value : Around(edge)) {
            if (!std::isfinite(value)) continue;  // past the largest double: its own test
            differences += Differences(value);
            if (differences > 20) return;
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(IdleNotation, SameTextsAsRepeatedDivisionForRandomValues) {
    std::mt19937_64 random(20261224);
    std::uniform_real_distribution<double> exponent(0, 308);
    std::uniform_int_distribution<std::uint64_t> bits(0, 0x7fefffffffffffffull);
    int differences = 0;
    for (int i = 0; i < 100000 && differences == 0; ++i) {
        differences += Differences(std::pow(10.0, exponent(random)));
        // Any finite positive double, tiny ones included.
        double any;
        const std::uint64_t pattern = bits(random);
        std::memcpy(&any, &pattern, sizeof any);
        differences += Differences(any);
        // Whole gold amounts, as the game mostly holds.
        differences += Differences(static_cast<double>(bits(random) >> (i % 52)));
    }
    EXPECT_EQ(differences, 0);
}
