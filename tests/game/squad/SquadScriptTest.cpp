#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/run/RunTestSupport.h"

namespace {

std::string Script(const char* name) {
    return std::string("--script '") + PT_FIXTURES_DIR + "/../scripts/" + name + "'";
}

std::string Common(const run_test::TempDir& dir) {
    return "--headless --content '" PT_CONTENT_DIR "' --save-dir '" + dir.path.string() +
           "' --clock 2026-12-23T06:00:00Z --seed 11 --language English";
}

std::string Prefs(const run_test::TempDir& dir) {
    const auto r =
        run_test::RunProgram(dir.path, "--save-dir '" + dir.path.string() + "' --print-prefs");
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

}  // namespace

TEST(SquadScript, BuyFieldAndChooseTheBestElevenInTheMainScene) {
    run_test::TempDir dir;
    const auto run =
        run_test::RunProgram(dir.path, Common(dir) + " --dev " + Script("squad-buy-and-field.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "squad-eleven.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "squad-pitch.png"));
    const std::string prefs = Prefs(dir);
    for (const char* line :
         {"FreePlayer\tint\t1\n", "Upgrade3\tint\t1\n", "Upgrade12\tint\t1\n", "Eleven0\tint\t12\n",
          "Eleven1\tint\t3\n", "Eleven7\tint\t1\n", "Eleven10\tint\t2\n"})
        EXPECT_NE(prefs.find(line), std::string::npos) << line << prefs;
    EXPECT_EQ(prefs.find("Upgrade4\t"), std::string::npos) << "nothing else was bought";

    // The next start restores the eleven from the save and gives nothing again.
    const auto again =
        run_test::RunProgram(dir.path, Common(dir) + " " + Script("squad-again.txt"));
    ASSERT_EQ(again.status, 0) << again.err;
    const std::string after = Prefs(dir);
    EXPECT_NE(after.find("Upgrade0\tint\t1\n"), std::string::npos) << after;
    EXPECT_NE(after.find("Eleven0\tint\t12\n"), std::string::npos) << after;
}
