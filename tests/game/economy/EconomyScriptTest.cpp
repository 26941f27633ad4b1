#include <gtest/gtest.h>

#include "engine/run/RunTestSupport.h"

namespace {

std::string Script(const char* name) {
    return std::string("'") + PT_FIXTURES_DIR + "/../scripts/" + name + "'";
}

std::string Common(const run_test::TempDir& dir) {
    return "--headless --content '" PT_CONTENT_DIR "' --save-dir '" + dir.path.string() +
           "' --clock 2026-12-23T06:00:00Z --seed 3 --language English";
}

}  // namespace

TEST(EconomyScript, TapsOnThePitchPayAndAreSaved) {
    run_test::TempDir dir;
    const auto run =
        run_test::RunProgram(dir.path, Common(dir) + " --script " + Script("economy-taps.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto prefs =
        run_test::RunProgram(dir.path, "--save-dir '" + dir.path.string() + "' --print-prefs");
    ASSERT_EQ(prefs.status, 0) << prefs.err;
    EXPECT_NE(prefs.out.find("Carrots\tstring\t5003\n"), std::string::npos) << prefs.out;
    EXPECT_NE(prefs.out.find("Gem\tint\t10\n"), std::string::npos) << prefs.out;
}

TEST(EconomyScript, ClubHouseUpgradesFollowTheTiersAndRaiseTheTapIncome) {
    run_test::TempDir dir;
    const auto run = run_test::RunProgram(
        dir.path, Common(dir) + " --script " + Script("economy-clubhouse.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "clubhouse.png"));
    const auto prefs =
        run_test::RunProgram(dir.path, "--save-dir '" + dir.path.string() + "' --print-prefs");
    EXPECT_NE(prefs.out.find("Increment\tint\t3\n"), std::string::npos) << prefs.out;
    EXPECT_NE(prefs.out.find("Carrots\tstring\t3500\n"), std::string::npos) << prefs.out;
}
