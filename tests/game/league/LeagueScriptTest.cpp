/*
 * Plays whole scripted runs of the game and checks what they leave behind: the exit status, the
 * pictures on disk and the printed save. A test's temporary folder holds the save, so a second run
 * on the same folder acts as a restart, and a fixture save written there first lets a run begin
 * far into the game. Expected save lines are a key, a type and a value apart by tabs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/PreferenceStore.h"
#include "game/ScriptedRun.h"

using gametest::ExpectLines;
using gametest::GameOptions;
using gametest::PrintedSave;
using gametest::ScriptOption;

namespace {

// The clock is a parameter so that a restart can be set a known time after the first run.
std::string Common(const run_test::TempDir& dir, int seed, const char* clock) {
    return GameOptions(dir, {.clock = clock, .seed = seed, .culture = ""});
}

}  // namespace

TEST(LeagueScript, ANewClubBeatsTheFirstBronzeTeamAndFindsTheSecondPlayableAfterARestart) {
    run_test::TempDir dir;
    const auto run = run_test::RunProgram(
        dir.path, Common(dir, 1, "2026-12-23T06:00:00Z") + ScriptOption("league-first-win.txt"));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "league-list.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "league-result.png"));
    const PrintedSave save(dir);
    // WinNumber stands at 2 after a single win, as it does in the event test below.
    ExpectLines(save, {"Won_0\tint\t1", "Level\tint\t1", "WinNumber\tint\t2",
                       "VictoryTrophy\tint\t3000", "Upgrade9\tint\t1"});
    EXPECT_FALSE(save.HasKey("league")) << "still in the first league";

    // The same folder ten minutes later with another seed: the level reached has to come from the
    // save.
    const auto again = run_test::RunProgram(
        dir.path, Common(dir, 5, "2026-12-23T06:10:00Z") + ScriptOption("league-again.txt"));
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    ExpectLines(PrintedSave(dir), {"Level\tint\t1"});
}

TEST(LeagueScript, AnEventMatchWonAndOneLostMoveTheTrophiesByFiveAndMinusTwo) {
    run_test::TempDir dir;
    const auto run = run_test::RunProgram(
        dir.path, Common(dir, 2, "2026-12-23T06:00:00Z") + ScriptOption("events-win-and-loss.txt"));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const PrintedSave save(dir);
    // 5 for the win less 2 for the defeat leaves 3. The order matters: a defeat at 0 trophies
    // takes none, so losing first would end at 5.
    EXPECT_TRUE(save.Holds("trophy\tint\t3")) << save;
    EXPECT_TRUE(save.Holds("WinNumber\tint\t2")) << "one win counted" << save;
    EXPECT_FALSE(save.HasKey("Won_0")) << "an event win is no league win";
}

TEST(LeagueScript, TheReadmePicturesAreMadeInBothLanguages) {
    for (const char* language : {"English", "Türkçe"}) {
        SCOPED_TRACE(language);
        // A new folder for each language, so the second pass does not start from a save in which
        // the match is already won.
        run_test::TempDir dir;
        const auto run = run_test::RunProgram(
            dir.path, GameOptions(dir, {.seed = 2, .language = language, .culture = "en-US"}) +
                          ScriptOption("readme-league.txt"));
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        for (const char* picture : {"league-list.png", "league-result.png", "events-panel.png"})
            EXPECT_TRUE(std::filesystem::exists(dir.path / picture)) << picture;
        ExpectLines(PrintedSave(dir), {"Won_0\tint\t1", "trophy\tint\t5"});
    }
}

namespace {

// Writes a save of tests/fixtures/saves/ (lines of key, type and value apart by tabs, as
// --print-prefs prints them) into the run's save folder.
void WriteFixtureSave(const run_test::TempDir& dir, const std::string& name) {
    std::ifstream in(std::string(PT_FIXTURES_DIR) + "/saves/" + name);
    ASSERT_TRUE(in) << name;
    auto store = engine::PreferenceStore::Open(dir / "save.db");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        // For "Level", "int" and "1" the tabs are at 5 and 9, so the type is the 9 - 5 - 1 = 3
        // characters from 6 on. With no tab at all, key is npos and key + 1 wraps to 0; the second
        // search then fails too, so checking type covers both tabs.
        const size_t key = line.find('\t'), type = line.find('\t', key + 1);
        ASSERT_NE(type, std::string::npos) << line;
        const std::string k = line.substr(0, key), t = line.substr(key + 1, type - key - 1),
                          v = line.substr(type + 1);
        if (t == "int")
            store->SetInt(k, std::stoi(v));
        else if (t == "float")
            store->SetFloat(k, std::stof(v));
        else
            store->SetString(k, v);
    }
    // Saved here because the callers start the game on this folder right afterwards.
    store->Save();
}

}  // namespace

TEST(LeagueScript, ASilverChampionFromBeforeTheGoldLeagueIsToldOfItAndBeatsItsFirstTeam) {
    for (const auto& shown : gametest::kShownLanguages) {
        SCOPED_TRACE(shown.language);
        run_test::TempDir dir;
        WriteFixtureSave(dir, "silver-champion.txt");
        const auto run = run_test::RunProgram(
            dir.path,
            GameOptions(dir, {.seed = 2, .language = shown.language, .culture = shown.culture}) +
                ScriptOption("readme-tiers.txt"));
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        for (const char* picture :
             {"tier-intro.png", "league-gold.png", "gold-match.png", "gold-result.png"})
            EXPECT_TRUE(std::filesystem::exists(dir.path / picture)) << picture;
        // First-league wins are kept as Won_ and the team's index; later leagues put their number
        // in between, so Won_3_0 is the first Gold team and Won_2_10 a Silver one. Level counts
        // anew in each league.
        const PrintedSave save(dir);
        // Into the Gold League, its first team beaten; the Silver League's records kept.
        ExpectLines(save,
                    {"league\tint\t3", "Level\tint\t1", "Won_3_0\tint\t1", "LeagueIntro\tint\t3",
                     "Won_2_10\tint\t1", "Won_10\tint\t1", "Upgrade46\tint\t1000"});
        // The restart is played for English alone; the other languages end their pass here.
        if (std::string(shown.language) != "English") continue;
        const auto again = run_test::RunProgram(
            dir.path, GameOptions(dir, {.seed = 3}) + ScriptOption("league-gold-again.txt"));
        ASSERT_EQ(again.status, 0) << again.out << again.err;
    }
}

TEST(LeagueScript, TheBackKeyClosesTheExplanationOfANewLeagueBeforeItsList) {
    run_test::TempDir dir;
    WriteFixtureSave(dir, "silver-champion.txt");
    const auto run = run_test::RunProgram(
        dir.path, GameOptions(dir, {.seed = 4}) + ScriptOption("league-intro-escape.txt"));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // Level 0 shows that no Gold team was beaten, while league and LeagueIntro have both moved on
    // to 3.
    ExpectLines(PrintedSave(dir), {"league\tint\t3", "Level\tint\t0", "LeagueIntro\tint\t3"});
}
