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
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/run/GameRunner.h"
#include "engine/ui/Button.h"
#include "game/GameRegistration.h"
#include "game/economy/DataManager.h"
#include "support/CountingAllocator.h"

namespace {
std::atomic<long> sqliteAllocations{0};

// SQLite's memory methods, with every allocation and growth counted.
sqlite3_mem_methods sqliteDefaults;
void* SqliteMalloc(int size) {
    sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
    return sqliteDefaults.xMalloc(size);
}
void* SqliteRealloc(void* p, int size) {
    sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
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
        const uint64_t heapBefore = support::HeapAllocations();
        const long sqliteBefore = sqliteAllocations.load();
        runner->Frame();
        allocatingFrames += support::HeapAllocations() > heapBefore;
        sqliteAllocatingFrames += sqliteAllocations.load() > sqliteBefore;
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
