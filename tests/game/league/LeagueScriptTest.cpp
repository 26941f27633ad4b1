#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/run/RunTestSupport.h"

namespace {

std::string Script(const char* name) {
    return std::string("--script '") + PT_FIXTURES_DIR + "/../scripts/" + name + "'";
}

std::string Common(const run_test::TempDir& dir, int seed, const char* clock) {
    return "--headless --content '" PT_CONTENT_DIR "' --save-dir '" + dir.path.string() +
           "' --clock " + clock + " --seed " + std::to_string(seed) + " --language English";
}

std::string Prefs(const run_test::TempDir& dir) {
    const auto r =
        run_test::RunProgram(dir.path, "--save-dir '" + dir.path.string() + "' --print-prefs");
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

bool Holds(const std::string& prefs, const std::string& line) {
    return prefs.find(line) != std::string::npos;
}

}  // namespace

TEST(LeagueScript, ANewClubBeatsTheFirstBronzeTeamAndFindsTheSecondPlayableAfterARestart) {
    run_test::TempDir dir;
    const auto run = run_test::RunProgram(
        dir.path, Common(dir, 2, "2026-12-23T06:00:00Z") + " " + Script("league-first-win.txt"));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "league-list.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "league-result.png"));
    const std::string prefs = Prefs(dir);
    for (const char* line : {"Won_0\tint\t1\n", "Level\tint\t1\n", "WinNumber\tint\t2\n",
                             "VictoryTrophy\tint\t3000\n", "Upgrade9\tint\t1\n"})
        EXPECT_TRUE(Holds(prefs, line)) << line << prefs;
    EXPECT_FALSE(Holds(prefs, "league\t")) << "still in the first league";

    const auto again = run_test::RunProgram(
        dir.path, Common(dir, 5, "2026-12-23T06:10:00Z") + " " + Script("league-again.txt"));
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_TRUE(Holds(Prefs(dir), "Level\tint\t1\n"));
}

TEST(LeagueScript, AnEventMatchWonAndOneLostMoveTheTrophiesByFiveAndMinusTwo) {
    run_test::TempDir dir;
    const auto run = run_test::RunProgram(
        dir.path, Common(dir, 3, "2026-12-23T06:00:00Z") + " " + Script("events-win-and-loss.txt"));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::string prefs = Prefs(dir);
    EXPECT_TRUE(Holds(prefs, "trophy\tint\t3\n")) << prefs;
    EXPECT_TRUE(Holds(prefs, "WinNumber\tint\t2\n")) << "one win counted" << prefs;
    EXPECT_FALSE(Holds(prefs, "Won_0\t")) << "an event win is no league win";
}

TEST(LeagueScript, TheReadmePicturesAreMadeInBothLanguages) {
    for (const char* language : {"English", "Türkçe"}) {
        SCOPED_TRACE(language);
        run_test::TempDir dir;
        const std::string args = "--headless --content '" PT_CONTENT_DIR "' --save-dir '" +
                                 dir.path.string() +
                                 "' --clock 2026-12-23T06:00:00Z --seed 2 --culture en-US "
                                 "--language '" +
                                 language + "' " + Script("readme-league.txt");
        const auto run = run_test::RunProgram(dir.path, args);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        for (const char* picture : {"league-list.png", "league-result.png", "events-panel.png"})
            EXPECT_TRUE(std::filesystem::exists(dir.path / picture)) << picture;
        const std::string prefs = Prefs(dir);
        EXPECT_TRUE(Holds(prefs, "Won_0\tint\t1\n")) << prefs;
        EXPECT_TRUE(Holds(prefs, "trophy\tint\t5\n")) << prefs;
    }
}
