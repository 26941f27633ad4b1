/*
 * Checks that a pool reuses returned objects, keeps no more than its maximum and refuses an object
 * returned twice. Callbacks that count their calls show what the pool did with each object.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"

using namespace engine;

namespace {
struct Counts {
    int created = 0, taken = 0, returned = 0, discarded = 0;
};
// The callbacks hold both arguments by reference, so counts and store must outlive the pool; the
// tests declare them before it.
ObjectPool<int*>::Settings MakeSettings(Counts& c, std::vector<std::unique_ptr<int>>& store,
                                        size_t maxKept) {
    ObjectPool<int*>::Settings s;
    s.create = [&] {
        ++c.created;
        // The store owns the integers and the pool only passes pointers round. These stay valid
        // when the vector grows, because each integer has its own allocation.
        store.push_back(std::make_unique<int>(static_cast<int>(store.size())));
        return store.back().get();
    };
    s.onTake = [&](int*&) { ++c.taken; };
    s.onReturn = [&](int*&) { ++c.returned; };
    s.onDiscard = [&](int*&) { ++c.discarded; };
    s.maxKept = maxKept;
    return s;
}
}  // namespace

TEST(ObjectPool, ReusesReturnedObjectsBeforeCreating) {
    Counts c;
    std::vector<std::unique_ptr<int>> store;
    ObjectPool<int*> pool(MakeSettings(c, store, 10));
    int* a = pool.Take();
    pool.Return(a);
    int* b = pool.Take();
    EXPECT_EQ(a, b);
    EXPECT_EQ(c.created, 1);
    // The take callback runs for a new object and for a reused one.
    EXPECT_EQ(c.taken, 2);
    EXPECT_EQ(c.returned, 1);
    EXPECT_EQ(pool.CountTaken(), 1u);
}

TEST(ObjectPool, ObjectsReturnedBeyondTheMaximumAreDiscarded) {
    Counts c;
    std::vector<std::unique_ptr<int>> store;
    ObjectPool<int*> pool(MakeSettings(c, store, 2));
    int* x[3] = {pool.Take(), pool.Take(), pool.Take()};
    // The first two fill the pool; the third finds it full and is discarded.
    for (int* p : x) pool.Return(p);
    EXPECT_EQ(pool.CountKept(), 2u);
    EXPECT_EQ(c.discarded, 1);
    // A discarded object leaves the total: three created, two counted.
    EXPECT_EQ(pool.CountAll(), 2u);
}

TEST(ObjectPool, DoubleReturnIsRefusedWithAnError) {
    Counts c;
    std::vector<std::unique_ptr<int>> store;
    ObjectPool<int*> pool(MakeSettings(c, store, 10));
    int* a = pool.Take();
    pool.Return(a);
    Log::SetConsoleEnabled(false);
    LogCapture log;
    pool.Return(a);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(pool.CountKept(), 1u);
    // The refused return does not run the callback again.
    EXPECT_EQ(c.returned, 1);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}
