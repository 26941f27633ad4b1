// The kill test: the real program plays a club (purchases, upgrades, taps; and in the scripts of
// tests/scripts/, quest and pass claims, crest and name changes) and is killed with SIGKILL at
// seeded moments. The same play run in this process, frame by frame, gives every state the save may
// hold: the state after each frame's commit. A killed save must open as a store (nothing moved
// aside), hold exactly one of those states (so no purchase is ever saved without its charge, nor a
// charge without its purchase), keep every value in its range, and the program must start again on
// it. PT_KILLS and PT_KILL_SEED set the number and the seed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/run/GameRunner.h"
#include "engine/run/RunTestSupport.h"
#include "engine/run/ScriptRunner.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/IsoTime.h"
#include "game/GameRegistration.h"

namespace fs = std::filesystem;

namespace {

long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

constexpr const char* kClock = "2026-12-23T06:00:00Z";
constexpr int kSeed = 4;
constexpr int kCycles = 12;

// The kill test's script: the tutorial once, then the play cycle again and again.
std::string PlayScript() {
    std::ifstream in(fs::path(PT_FIXTURES_DIR) / "../scripts/kill-play.txt");
    std::string line, head, cycle;
    bool inCycle = false;
    while (std::getline(in, line)) {
        if (line.starts_with("# cycle")) inCycle = true;
        (inCycle ? cycle : head) += line + "\n";
    }
    std::string out = head;
    for (int i = 0; i < kCycles; ++i) out += cycle;
    return out + "quit\n";
}

using State = std::vector<engine::PreferenceStore::Entry>;

std::string Text(const State& state) {
    std::string out;
    for (const auto& e : state) out += e.key + "=" + e.value + "\n";
    return out;
}

// The options the program is started with (StartProgram), for a game run in this process.
engine::RunOptions InProcessOptions(const fs::path& saveFile) {
    engine::RunOptions options;
    options.contentDir = PT_CONTENT_DIR;
    options.saveFile = saveFile;
    options.headless = true;
    options.seed = kSeed;
    options.language = "English";
    options.culture = "en-US";
    options.clockStart = engine::UtcTime(*engine::ParseIsoUtc(kClock));
    return options;
}

// One play to kill: a script from a new club, with the seed and the shortcuts it is played with.
struct Play {
    const char* name;
    std::string script;  // the script's text
    int seed;
    bool dev;
    long kills;
};

// The script's text without its screenshots: the plays are run in this process too, whose
// working folder is no place for pictures.
std::string ScriptText(const char* name) {
    std::ifstream in(fs::path(PT_FIXTURES_DIR) / "../scripts" / name);
    std::string text, line;
    while (std::getline(in, line))
        if (!line.starts_with("screenshot ")) text += line + "\n";
    return text;
}

// Every state the save holds after a commit of the uninterrupted play.
std::set<std::string> ReferenceStates(const fs::path& saveFile, const fs::path& script,
                                      const Play& play, std::string& finalState) {
    engine::RunOptions options = InProcessOptions(saveFile);
    options.seed = play.seed;
    options.dev = play.dev;
    std::string error;
    auto runner = std::make_unique<engine::GameRunner>(options);
    EXPECT_EQ(runner->Load(), "");
    EXPECT_EQ(runner->Begin(), "");
    auto commands = engine::ScriptRunner::FromFile(script, error);
    EXPECT_TRUE(commands) << error;
    std::set<std::string> states;
    if (!commands) return states;
    states.insert(Text(runner->Prefs().Entries()));
    // Every commit of a frame must hold that frame's end state: a save in the middle of a frame
    // would let a kill right after it leave a state no frame ends with.
    engine::PreferenceStore& prefs = runner->Prefs();
    std::vector<std::string> committed;
    prefs.onCommitted = [&committed, &prefs] { committed.push_back(Text(prefs.Entries())); };
    while (runner->Frame(&*commands)) {
        prefs.CommitFrame();
        const std::string frameEnd = Text(prefs.Entries());
        for (const std::string& state : committed)
            EXPECT_EQ(state, frameEnd) << "a commit in the middle of a frame";
        committed.clear();
        states.insert(frameEnd);
    }
    EXPECT_EQ(runner->Failure(), "");
    prefs.onCommitted = nullptr;
    runner.reset();
    finalState = Text(engine::PreferenceStore::Open(saveFile)->Entries());
    states.insert(finalState);
    return states;
}

pid_t StartProgram(const fs::path& saveDir, const fs::path& script, const Play& play) {
    const std::string save = saveDir.string(), scriptText = script.string();
    const std::string seed = std::to_string(play.seed);
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        dup2(devNull, 2);
        std::vector<const char*> args = {
            PT_GAME_BINARY, "--headless", "--content",  PT_CONTENT_DIR,
            "--save-dir",   save.c_str(), "--clock",    kClock,
            "--seed",       seed.c_str(), "--language", "English",
            "--culture",    "en-US",      "--script",   scriptText.c_str()};
        if (play.dev) args.push_back("--dev");
        args.push_back(nullptr);
        execv(PT_GAME_BINARY, const_cast<char* const*>(args.data()));
        _exit(127);
    }
    return pid;
}

// What no frame of the game may save: values out of their range.
void ExpectValuesInRange(const State& state) {
    for (const auto& e : state) {
        const bool counter = e.key.starts_with("Upgrade") || e.key == "Gem" ||
                             e.key == "WinNumber" || e.key == "FanLevel" || e.key == "Level" ||
                             e.key == "trophy" || e.key == "league" ||
                             e.key.starts_with("QuestProgress") || e.key.starts_with("BattlePass");
        if (counter) {
            EXPECT_GE(std::stoll(e.value), 0) << e.key;
        }
        if (e.key == "Increment") {
            EXPECT_GE(std::stoll(e.value), 1) << e.key;
        }
        if (e.key == "Carrots") {
            const double gold = std::stod(e.value);
            EXPECT_TRUE(std::isfinite(gold) && gold >= 0) << e.value;
        }
    }
}

// A play killed at seeded moments: every killed save opens as it is, holds a state some frame
// of the uninterrupted play ends with (no purchase without its charge, no claim or win without
// its reward nor a reward without its mark, so none is paid twice), every value in its range,
// and the program starts again on it.
void KillThroughout(const Play& play, std::mt19937& rng, long& survived, long& midPlay,
                    size_t& stateCount) {
    SCOPED_TRACE(play.name);
    run_test::TempDir dir;
    const fs::path script = dir / "play.txt";
    std::ofstream(script) << play.script;
    const fs::path reopen = dir / "reopen.txt";
    std::ofstream(reopen) << "frames 3\nquit\n";

    engine::Log::SetConsoleEnabled(false);
    std::string finalState;
    const std::set<std::string> states =
        ReferenceStates(dir / "ref/save.db", script, play, finalState);
    engine::Log::SetConsoleEnabled(true);
    ASSERT_GT(states.size(), 5u);
    stateCount += states.size();

    // One run to its end: the program ends where the reference does, and its length bounds the
    // moments of the kills.
    const auto started = std::chrono::steady_clock::now();
    const pid_t whole = StartProgram(dir / "whole", script, play);
    int status = 0;
    waitpid(whole, &status, 0);
    const auto length = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Text(engine::PreferenceStore::Open(dir / "whole/save.db")->Entries()), finalState);

    const auto lengthUs = std::chrono::duration_cast<std::chrono::microseconds>(length).count();
    for (long k = 0; k < play.kills; ++k) {
        const auto at = std::chrono::microseconds(static_cast<long>(rng() % (lengthUs + 1)));
        SCOPED_TRACE("kill " + std::to_string(k) + " after " + std::to_string(at.count()) + " us");
        const fs::path saveDir = dir / ("kill" + std::to_string(k));
        const pid_t pid = StartProgram(saveDir, script, play);
        std::this_thread::sleep_for(at);
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        if (!fs::exists(saveDir / "save.db")) {
            ++survived;  // killed before the save was made: nothing to lose
            continue;
        }

        engine::LogCapture log;
        engine::Log::SetConsoleEnabled(false);
        const State saved = engine::PreferenceStore::Open(saveDir / "save.db")->Entries();
        engine::Log::SetConsoleEnabled(true);
        EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << "the save opens as it is";
        EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
        const std::string text = Text(saved);
        // An empty save is one killed before its first frame was committed: a new game.
        EXPECT_TRUE(saved.empty() || states.contains(text))
            << "a state no frame of the game ends with:\n"
            << text;
        ExpectValuesInRange(saved);
        if (text != finalState && !saved.empty()) ++midPlay;

        // Reopened: the program starts on the killed save and closes cleanly.
        const auto again = run_test::RunProgram(
            saveDir, "--headless --content '" PT_CONTENT_DIR "' --save-dir '" + saveDir.string() +
                         "' --clock 2026-12-23T07:00:00Z --script '" + reopen.string() + "'");
        EXPECT_EQ(again.status, 0) << again.err;
        ExpectValuesInRange(engine::PreferenceStore::Open(saveDir / "save.db")->Entries());
        ++survived;
    }
}

TEST(KillTest, AKilledGameNeverLeavesAHalfPurchaseOrABrokenSave) {
    game::RegisterGameComponents();
    const long kills = EnvNumber("PT_KILLS", 12);
    std::mt19937 rng(static_cast<unsigned>(EnvNumber("PT_KILL_SEED", 11)));
    // The purchase cycle takes the kills asked for; each other play a third as many.
    const long each = std::max(1L, kills / 3);
    const Play plays[] = {
        {"purchases", PlayScript(), kSeed, true, kills},
        {"quest claims", ScriptText("quests-click-claim.txt"), 1, false, each},
        {"pass claims", ScriptText("pass-season.txt"), 1, true, each},
        {"crest and name", ScriptText("profile-crest-and-name.txt"), 1, false, each},
    };
    long survived = 0, midPlay = 0, asked = 0;
    size_t states = 0;
    for (const Play& play : plays) {
        KillThroughout(play, rng, survived, midPlay, states);
        asked += play.kills;
    }
    std::printf(
        "kill test: %ld kills survived (%ld in the middle of play) over %zu plays, %zu "
        "states\n",
        survived, midPlay, std::size(plays), states);
    EXPECT_EQ(survived, asked);
}

}  // namespace

// A new game's start writes many keys (the gold, the gems, the squad's first levels, the
// eleven, the fans): none of them reaches the file before the first frame ends, and then all of
// them do in one commit, so a kill during the start leaves either no game or the whole new one.
TEST(KillTest, ANewGamesStartReachesTheFileWholeWithItsFirstFrame) {
    game::RegisterGameComponents();
    run_test::TempDir dir;
    const fs::path saveFile = dir / "save.db";
    const engine::RunOptions options = InProcessOptions(saveFile);
    engine::Log::SetConsoleEnabled(false);
    auto runner = std::make_unique<engine::GameRunner>(options);
    ASSERT_EQ(runner->Load(), "");
    ASSERT_EQ(runner->Begin(), "");
    const std::string started = Text(runner->Prefs().Entries());
    EXPECT_NE(started.find("FreePlayer=1"), std::string::npos) << started;
    EXPECT_EQ(Text(engine::PreferenceStore::Open(saveFile)->Entries()), "")
        << "written before the first frame ended";

    std::string error;
    auto commands = engine::ScriptRunner::Parse("one-frame.txt", "frames 1\nquit\n", error);
    ASSERT_TRUE(commands) << error;
    ASSERT_TRUE(runner->Frame(&*commands));
    EXPECT_EQ(Text(engine::PreferenceStore::Open(saveFile)->Entries()),
              Text(runner->Prefs().Entries()));
    engine::Log::SetConsoleEnabled(true);
}
