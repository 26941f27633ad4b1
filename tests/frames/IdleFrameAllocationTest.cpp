// The real main scene, headless, frame after frame with nobody touching it, its save on a file
// on disk: no frame allocates on the heap, not even those in which the passive income is paid
// (five times a second), the income-per-second label changes (once a second), the battle
// pass's last-played time is saved (every ten seconds) and the frame's changes are written to
// the save file. Every allocation of this program is counted, SQLite's own included (through
// its memory methods), so this test has a program of its own.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "engine/core/Log.h"
#include "engine/run/GameRunner.h"
#include "engine/ui/Button.h"
#include "game/GameRegistration.h"
#include "game/economy/DataManager.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
std::atomic<long> sqliteAllocations{0};

// SQLite's memory methods, with every allocation and growth counted while counting is on.
sqlite3_mem_methods sqliteDefaults;
void* SqliteMalloc(int size) {
    if (counting.load(std::memory_order_relaxed)) sqliteAllocations.fetch_add(1);
    return sqliteDefaults.xMalloc(size);
}
void* SqliteRealloc(void* p, int size) {
    if (counting.load(std::memory_order_relaxed)) sqliteAllocations.fetch_add(1);
    return sqliteDefaults.xRealloc(p, size);
}
// Before SQLite starts: its memory methods can only be set then.
const bool kSqliteCounted = [] {
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &sqliteDefaults) != SQLITE_OK) return false;
    sqlite3_mem_methods counted = sqliteDefaults;
    counted.xMalloc = SqliteMalloc;
    counted.xRealloc = SqliteRealloc;
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &counted) == SQLITE_OK;
}();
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
    ASSERT_TRUE(kSqliteCounted);
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("pt-idle-frames-" + std::to_string(getpid()));
    std::filesystem::remove_all(saves);
    engine::Log::SetConsoleEnabled(false);
    game::RegisterGameComponents();
    engine::RunOptions options;
    options.contentDir = PT_CONTENT_DIR;
    options.headless = true;
    options.culture = "en-US";
    options.language = "English";
    options.seed = 1;
    options.clockStart = engine::UtcTime{std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}};
    options.saveFile = saves / "save.db";
    auto runner = std::make_unique<engine::GameRunner>(options);
    ASSERT_EQ(runner->Load(), "");
    ASSERT_EQ(runner->Begin(), "");
    ASSERT_TRUE(runner->Prefs().IsPersistent());
    // Past the start-up frames: the first labels, the opening animations.
    for (int i = 0; i < 120; ++i) runner->Frame();
    // Past the first-run tutorial to the main screen itself, where the battle pass's season
    // starts and its clock ticks.
    for (int panel = 1; panel <= 4; ++panel) {
        engine::SceneObject* next = runner->GetScene().Find("TutorialCanvas/TutorialPanel" +
                                                            std::to_string(panel) + "/NextButton");
        ASSERT_NE(next, nullptr);
        ASSERT_NE(next->Get<engine::Button>(), nullptr);
        next->Get<engine::Button>()->Click();
        runner->Frame();
    }
    for (int i = 0; i < 120; ++i) runner->Frame();
    ASSERT_NE(game::DataManager::instance, nullptr);
    const double goldBefore = game::DataManager::instance->totalGoldText;

    const std::string playedBefore = runner->Prefs().GetString("LastPlayedTime");
    const int64_t writtenBefore = runner->Prefs().WrittenRowCount();

    long allocatingFrames = 0, sqliteAllocatingFrames = 0;
    for (int frame = 0; frame < 1500; ++frame) {  // 25 seconds at 60 frames a second
        allocations = 0;
        sqliteAllocations = 0;
        counting = true;
        runner->Frame();
        counting = false;
        allocatingFrames += allocations > 0;
        sqliteAllocatingFrames += sqliteAllocations > 0;
    }
    EXPECT_EQ(allocatingFrames, 0);
    EXPECT_EQ(sqliteAllocatingFrames, 0);
    // The frames did pay the passive income, save the pass's time and write the file.
    EXPECT_GT(game::DataManager::instance->totalGoldText, goldBefore);
    EXPECT_NE(runner->Prefs().GetString("LastPlayedTime"), playedBefore);
    EXPECT_GT(runner->Prefs().WrittenRowCount(), writtenBefore);
    runner.reset();
    std::filesystem::remove_all(saves);
    engine::Log::SetConsoleEnabled(true);
}
