#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/AppInfo.h"
#include "engine/platform/Platform.h"
#include "game/GameInfo.h"

// Saves live under the game's folder name and every screen is laid out for its frame, so these
// must never change between versions: a new name would start every returning club afresh.
TEST(GameInfo, SavesStayInTheGamesFolderAndScreensInItsPortraitFrame) {
    const engine::AppInfo info = game::GameAppInfo();
    EXPECT_EQ(info.folderName, "PitchTycoon");
    EXPECT_EQ(info.title, "Pitch Tycoon");
    EXPECT_EQ(info.referenceWidth, 1080);
    EXPECT_EQ(info.referenceHeight, 1920);

    // The game's tests run under it, so the save folder the platform gives is the game's own.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("pt-game-info-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string saved = before ? before : "";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    EXPECT_EQ(engine::DefaultSaveFolder(), home / "PitchTycoon" / "PitchTycoon");
    if (before)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}
