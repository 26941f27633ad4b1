/*
 * Checks the bounds of the integer draws and that equal seeds repeat them.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

TEST(Random, RangeIncludesTheLowerBoundAndExcludesTheUpper) {
    engine::Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(r.Range(3, 7));
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(Random, SameSeedSameDraws) {
    engine::Random a(7), b(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}
