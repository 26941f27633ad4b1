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
           "' --clock 2026-12-23T06:00:00Z --seed 1 --language English --culture en-US ";
}

std::string Prefs(const run_test::TempDir& dir) {
    const auto r =
        run_test::RunProgram(dir.path, "--save-dir '" + dir.path.string() + "' --print-prefs");
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

// Whether the printed save holds the whole line.
bool Has(const std::string& prefs, const std::string& line) {
    return ("\n" + prefs).find("\n" + line + "\n") != std::string::npos;
}

}  // namespace

TEST(MatchScript, ANewClubReadsTheTutorialAndPlaysATestMatchOnTheMatchScreen) {
    run_test::TempDir dir;
    const auto run =
        run_test::RunProgram(dir.path, "--dev " + Common(dir) + Script("readme-match.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "match-screen.png"));
    const std::string prefs = Prefs(dir);
    EXPECT_TRUE(Has(prefs, "Tutorial\tint\t1")) << prefs;
    EXPECT_TRUE(Has(prefs, "TutorialMatch\tint\t1")) << prefs;
}

TEST(MatchScript, ThePlayersGameHasNoTestMatch) {
    run_test::TempDir dir;
    const auto run = run_test::RunProgram(dir.path, Common(dir) + Script("readme-match.txt"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the Button at Canvas/DevMatchButton is not active"), std::string::npos)
        << run.err;
}

TEST(MatchScript, AWholeLeagueMatchInTurkishEndsOnTheLeaguesMatchCardWithItsScore) {
    run_test::TempDir dir;
    const auto run = run_test::RunProgram(
        dir.path, "--headless --content '" PT_CONTENT_DIR "' --save-dir '" + dir.path.string() +
                      "' --clock 2026-12-23T06:00:00Z --seed 4 --language Türkçe --culture tr-TR " +
                      Script("match-league-turkish.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string prefs = Prefs(dir);
    // Lost 2-3: the prize was at stake, nothing was won and the ladder did not move.
    EXPECT_TRUE(Has(prefs, "VictoryTrophy\tint\t3000")) << prefs;
    EXPECT_EQ(prefs.find("Won_"), std::string::npos) << prefs;
    EXPECT_EQ(("\n" + prefs).find("\nLevel\t"), std::string::npos) << prefs;
    EXPECT_TRUE(Has(prefs, "TutorialMatch\tint\t1")) << prefs;
}
