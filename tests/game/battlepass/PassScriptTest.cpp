#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/run/RunTestSupport.h"

namespace {

std::string Script(const char* name) {
    return std::string("--script '") + PT_FIXTURES_DIR + "/../scripts/" + name + "'";
}

std::string Options(const run_test::TempDir& dir, const char* clock) {
    return "--headless --content '" PT_CONTENT_DIR "' --save-dir '" + dir.path.string() +
           "' --clock " + clock + " --seed 11 --language English";
}

std::string Prefs(const run_test::TempDir& dir) {
    const auto r =
        run_test::RunProgram(dir.path, "--save-dir '" + dir.path.string() + "' --print-prefs");
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

void ExpectLines(const std::string& prefs, std::initializer_list<const char*> lines) {
    for (const char* line : lines) EXPECT_NE(prefs.find(line), std::string::npos) << line << prefs;
}

}  // namespace

TEST(PassScript, ASeasonPlayedClaimedReopenedAndFollowedByTheNext) {
    run_test::TempDir dir;
    const auto first = run_test::RunProgram(
        dir.path, Options(dir, "2026-12-23T06:00:00Z") + " " + Script("pass-season.txt"));
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "pass-panel.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "reward-claimed.png"));
    ExpectLines(Prefs(dir), {"BattlePassSeason\tint\t0\n", "BattlePassLevel\tint\t2\n",
                             "BattlePassXp\tint\t24\n", "RewardClaimed1\tint\t1\n",
                             "SeasonStartTime\tstring\t2026-12-23T06:00:00Z\n",
                             "SeasonEndTime\tstring\t2027-01-22T06:00:00Z\n"});

    const auto again = run_test::RunProgram(
        dir.path, Options(dir, "2026-12-23T07:00:00Z") + " " + Script("pass-again.txt"));
    ASSERT_EQ(again.status, 0) << again.err;

    const auto later = run_test::RunProgram(
        dir.path, Options(dir, "2027-01-23T07:00:00Z") + " " + Script("pass-next-season.txt"));
    ASSERT_EQ(later.status, 0) << later.err;
    const std::string prefs = Prefs(dir);
    ExpectLines(prefs, {"BattlePassSeason\tint\t1\n", "BattlePassLevel\tint\t1\n",
                        "BattlePassXp\tint\t0\n"});
    EXPECT_EQ(prefs.find("RewardClaimed"), std::string::npos) << "a new season clears the claims";
}
