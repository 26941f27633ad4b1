#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/text/Culture.h"
#include "game/economy/DoubleUtilities.h"

using game::DoubleUtilities;

namespace {
const engine::Culture& enUS = engine::Culture::ByName("en-US");
const engine::Culture& trTR = engine::Culture::ByName("tr-TR");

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

TEST(SeparatedThousands, IgnoresTheCulture) {
    EXPECT_EQ(DoubleUtilities::ToSeparatedThousands(1234567.891), "1 234 567.89");
    EXPECT_EQ(DoubleUtilities::ToSeparatedThousands(-1234.5), "-1 234.50");
    EXPECT_EQ(DoubleUtilities::ToSeparatedThousands(12), "12.00");
    EXPECT_EQ(DoubleUtilities::ToSeparatedThousands(1500), "1 500.00");
    EXPECT_EQ(DoubleUtilities::ToCustomScientificNotation(1500, trTR), "1 500.00");
    EXPECT_EQ(DoubleUtilities::ToCustomScientificNotation(999999995904.0, enUS), "10.00e11");
}
