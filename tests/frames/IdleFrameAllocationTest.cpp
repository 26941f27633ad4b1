// The real main scene, headless, frame after frame with nobody touching it: no frame allocates
// on the heap, not even those in which the passive income is paid (five times a second) and
// the income-per-second label changes (once a second). Every allocation of this program is
// counted, so this test has a program of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/Log.h"
#include "engine/run/GameRunner.h"
#include "game/GameRegistration.h"
#include "game/economy/DataManager.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// The standard library's temporary buffers come through these, and go back through the sized
// delete below: every form that the plain delete frees is replaced together.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
// GCC inlines these into callers and then takes the malloc behind new for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

TEST(IdleFrames, NoFrameOfTheIdleMainSceneAllocates) {
    engine::Log::SetConsoleEnabled(false);
    game::RegisterGameComponents();
    engine::RunOptions options;
    options.contentDir = PT_CONTENT_DIR;
    options.headless = true;
    options.culture = "en-US";
    options.language = "English";
    options.seed = 1;
    options.clockStart = engine::UtcTime{std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}};
    engine::GameRunner runner(options);
    ASSERT_EQ(runner.Load(), "");
    ASSERT_EQ(runner.Begin(), "");
    // Past the start-up frames: the first labels, the opening animations.
    for (int i = 0; i < 120; ++i) runner.Frame();
    ASSERT_NE(game::DataManager::instance, nullptr);
    const double goldBefore = game::DataManager::instance->totalGoldText;

    long allocatingFrames = 0;
    for (int frame = 0; frame < 600; ++frame) {  // ten seconds at 60 frames a second
        allocations = 0;
        counting = true;
        runner.Frame();
        counting = false;
        allocatingFrames += allocations > 0;
    }
    EXPECT_EQ(allocatingFrames, 0);
    // The frames did pay the passive income: the gold moved.
    EXPECT_GT(game::DataManager::instance->totalGoldText, goldBefore);
    engine::Log::SetConsoleEnabled(true);
}
