#include <gtest/gtest.h>

#include <string>

#include "engine/run/RunTestSupport.h"
#include "engine/store/PreferenceStore.h"

namespace {

std::string Script(const char* name) {
    return std::string(" --script '") + PT_FIXTURES_DIR + "/../scripts/" + name + "'";
}

std::string Options(const run_test::TempDir& dir, const char* language) {
    return "--headless --content '" PT_CONTENT_DIR "' --save-dir '" + dir.path.string() +
           "' --clock 2026-12-23T06:00:00Z --seed 3 --language " + language;
}

std::string Prefs(const run_test::TempDir& dir) {
    const auto r =
        run_test::RunProgram(dir.path, "--save-dir '" + dir.path.string() + "' --print-prefs");
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

TEST(ProfileScript, ACrestAndANameAreChosenRefusedNamesChangeNothingAndARestartShowsBoth) {
    run_test::TempDir dir;
    const auto choose = run_test::RunProgram(
        dir.path, Options(dir, "English") + Script("profile-crest-and-name.txt"));
    ASSERT_EQ(choose.status, 0) << choose.err;
    const std::string prefs = Prefs(dir);
    EXPECT_NE(prefs.find("TeamLogoBack\tint\t3\n"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("TeamLogoIcon\tint\t7\n"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("TeamName\tstring\tKadıköy Lions\n"), std::string::npos) << prefs;

    const auto again =
        run_test::RunProgram(dir.path, Options(dir, "English") + Script("profile-again.txt"));
    ASSERT_EQ(again.status, 0) << again.err;

    const auto turkish =
        run_test::RunProgram(dir.path, Options(dir, "Türkçe") + Script("profile-turkish.txt"));
    ASSERT_EQ(turkish.status, 0) << turkish.err;
    EXPECT_NE(Prefs(dir).find("TeamName\tstring\tKadıköy Lions\n"), std::string::npos);
}

TEST(ProfileScript, AHandEditedSaveShowsTheDefaultsAndIsLeftAsItIs) {
    run_test::TempDir dir;
    {
        auto store = engine::PreferenceStore::Open(dir / "save.db");
        store->SetInt("TeamLogoBack", 99);
        store->SetInt("TeamLogoIcon", -3);
        store->SetString("TeamName", "FC\tBroken");
        store->Save();
    }
    const auto run =
        run_test::RunProgram(dir.path, Options(dir, "English") + Script("profile-hand-edited.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string prefs = Prefs(dir);
    EXPECT_NE(prefs.find("TeamLogoBack\tint\t99\n"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("TeamLogoIcon\tint\t-3\n"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("TeamName\tstring\tFC\\tBroken\n"), std::string::npos) << prefs;
}

}  // namespace
