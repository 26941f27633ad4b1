#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "game/ScriptedRun.h"

using gametest::GameOptions;
using gametest::PrintedSave;
using gametest::ScriptOption;

namespace {

// The save code files a run left in its save folder.
std::vector<std::filesystem::path> CodeFiles(const run_test::TempDir& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        if (entry.path().extension() == ".txt" &&
            entry.path().filename().string().starts_with("PitchTycoon-"))
            files.push_back(entry.path());
    return files;
}

}  // namespace

// A club exported on one device and imported on another, an hour later, is the same club
// there: every key it held, and the hour away paid on its return.
TEST(TransferScript, AClubExportedToAFileIsTheSameClubInAFreshSaveFolder) {
    run_test::TempDir from;
    const auto exported =
        run_test::RunProgram(from.path, GameOptions(from) + ScriptOption("transfer-export.txt"));
    ASSERT_EQ(exported.status, 0) << exported.err;
    const std::vector<std::filesystem::path> files = CodeFiles(from);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(run_test::ReadFile(files.front()).starts_with("PitchTycoon:1:"));
    const PrintedSave club(from);
    ASSERT_TRUE(club.Holds("TeamName\tstring\tKadıköy Lions")) << club;

    run_test::TempDir to;
    std::filesystem::copy_file(files.front(), to / files.front().filename().string());
    const auto imported =
        run_test::RunProgram(to.path, GameOptions(to, {.clock = "2026-12-23T07:00:00Z"}) +
                                          ScriptOption("transfer-import.txt"));
    ASSERT_EQ(imported.status, 0) << imported.err;
    const PrintedSave moved(to);
    // The times of the last play are the new device's, and the time played goes on there;
    // everything else is the club's.
    std::istringstream lines(club.Text());
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("LastDateTime\t") || line.starts_with("LastPlayedTime\t")) continue;
        // The time played is saved every few seconds: the code holds it as last saved.
        if (line.starts_with("StatsSeconds\t")) continue;
        EXPECT_TRUE(moved.Holds(line)) << "lost on import: " << line << "\n" << moved;
    }
    EXPECT_TRUE(moved.Holds("OfflineUnclaimedSeconds\tint\t3600")) << moved;
}
