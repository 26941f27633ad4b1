#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/store/IndexedKey.h"

// A word and an index make the same key as the word followed by the index's decimal text,
// whatever the index.
TEST(IndexedKey, IsTheWordFollowedByTheDecimalIndex) {
    for (int index : {0, 7, 12, 100, -1, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(engine::IndexedKey("Upgrade", index).View(), "Upgrade" + std::to_string(index));
        EXPECT_EQ(engine::IndexedKey("GoldenRewardClaimed", index).String(),
                  "GoldenRewardClaimed" + std::to_string(index));
    }
}
