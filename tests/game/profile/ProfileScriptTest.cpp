/*
 * Runs the whole program on a temporary save folder with a script for each launch, then checks the
 * exit status and the printed save. Successive runs in one test share the folder, so the save file
 * is what links them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/store/PreferenceStore.h"
#include "game/ScriptedRun.h"

using gametest::ExpectLines;
using gametest::GameOptions;
using gametest::PrintedSave;
using gametest::ScriptOption;

namespace {

// Runs within a test differ in language and script alone; the seed stays fixed.
std::string Options(const run_test::TempDir& dir, const char* language) {
    return GameOptions(dir, {.seed = 3, .language = language, .culture = ""});
}

}  // namespace

TEST(ProfileScript, ACrestAndANameAreChosenRefusedNamesChangeNothingAndARestartShowsBoth) {
    run_test::TempDir dir;
    const auto choose = run_test::RunProgram(
        dir.path, Options(dir, "English") + ScriptOption("profile-crest-and-name.txt"));
    ASSERT_EQ(choose.status, 0) << choose.err;
    ExpectLines(PrintedSave(dir), {"TeamLogoBack\tint\t3", "TeamLogoIcon\tint\t7",
                                   "TeamName\tstring\tKadıköy Lions"});

    const auto again =
        run_test::RunProgram(dir.path, Options(dir, "English") + ScriptOption("profile-again.txt"));
    ASSERT_EQ(again.status, 0) << again.err;

    const auto turkish = run_test::RunProgram(
        dir.path, Options(dir, "Türkçe") + ScriptOption("profile-turkish.txt"));
    ASSERT_EQ(turkish.status, 0) << turkish.err;
    // The name was typed under English and must survive a launch in Turkish unchanged.
    ExpectLines(PrintedSave(dir), {"TeamName\tstring\tKadıköy Lions"});
}

TEST(ProfileScript, AHandEditedSaveShowsTheDefaultsAndIsLeftAsItIs) {
    run_test::TempDir dir;
    {
        // The block closes the store before the program opens the same file.
        auto store = engine::PreferenceStore::Open(dir / "save.db");
        store->SetInt("TeamLogoBack", 99);
        store->SetInt("TeamLogoIcon", -3);
        store->SetString("TeamName", "FC\tBroken");
        store->Save();
    }
    const auto run = run_test::RunProgram(
        dir.path, Options(dir, "English") + ScriptOption("profile-hand-edited.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    // The tab inside the name is expected as a backslash and a t, which keeps it apart from the
    // real tabs between key, type and value.
    ExpectLines(PrintedSave(dir), {"TeamLogoBack\tint\t99", "TeamLogoIcon\tint\t-3",
                                   "TeamName\tstring\tFC\\tBroken"});
}
