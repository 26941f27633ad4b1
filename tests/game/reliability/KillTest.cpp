// The kill test: the real program plays a club (purchases, upgrades, taps; and in the scripts of
// tests/scripts/, league and event matches played move by move and on AUTO, a first league win,
// event results, settings, quest and pass claims, crest and name changes) and is killed with
// SIGKILL. The same play run in this process, frame by frame, gives every state the save may
// hold, in order: the state after each frame's commit. The program is run in small slices
// (stopped and read between them), so that a kill lands exactly where it is aimed: at seeded
// points of the play, and just before and just after each commit that pays, charges, records a
// result or changes a setting. A killed save must open as a store (nothing moved aside), hold
// exactly one of the states of the play (so no purchase is ever saved without its charge, nor a
// charge without its purchase), keep every value in its range, and the program must start again
// on it and pay nothing a second time. PT_KILLS and PT_KILL_SEED set the number of seeded kills
// and the seed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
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
    long kills;  // at seeded writes of the save
    long aims;   // commits aimed at, each killed just before and just after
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

// The save's rows as another process reads them while the game runs ("key=type:value" lines
// in key order), "" while there is no save yet, and "?" when the file could not be read at
// this moment (a write-ahead log being recovered).
std::string RawState(const fs::path& file) {
    if (!fs::exists(file)) return "";
    sqlite3* db = nullptr;
    std::string out;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT key, type, quote(value) FROM prefs ORDER BY key", -1,
                                &rows, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
            rc = SQLITE_OK;
            for (int column = 0; column < 3; ++column) {
                const auto* text = sqlite3_column_text(rows, column);
                out += text != nullptr ? reinterpret_cast<const char*>(text) : "";
                out += column == 0 ? "=" : column == 1 ? ":" : "\n";
            }
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    // A save made but not yet holding its table reads as no save.
    if (rc == SQLITE_ERROR && out.empty()) return "";
    return rc == SQLITE_DONE ? out : "?";
}

// The uninterrupted play as the kills aim at it: the file's states in the order the commits
// left them, and every state as the store reads it.
struct Reference {
    std::vector<std::string> sequence;   // raw states, in order; the first is "" (no save yet)
    std::vector<int> frame;              // the frame whose commit left each of them
    std::map<std::string, int> order;    // raw state -> its first index in the sequence
    std::set<std::string> states;        // the same states as the store reads them
    std::map<std::string, int> indexOf;  // a state as the store reads it -> its index
    std::string finalState;
};

Reference ReferenceRun(const fs::path& saveFile, const fs::path& script, const Play& play) {
    Reference ref;
    engine::RunOptions options = InProcessOptions(saveFile);
    options.seed = play.seed;
    options.dev = play.dev;
    std::string error;
    auto runner = std::make_unique<engine::GameRunner>(options);
    EXPECT_EQ(runner->Load(), "");
    EXPECT_EQ(runner->Begin(), "");
    auto commands = engine::ScriptRunner::FromFile(script, error);
    EXPECT_TRUE(commands) << error;
    if (!commands) return ref;
    int frame = 0;
    auto keep = [&ref, &frame](const std::string& raw) {
        if (!ref.sequence.empty() && ref.sequence.back() == raw) return;
        ref.order.emplace(raw, static_cast<int>(ref.sequence.size()));
        ref.sequence.push_back(raw);
        ref.frame.push_back(frame);
    };
    keep(RawState(saveFile));
    ref.states.insert(Text(runner->Prefs().Entries()));
    // Every commit of a frame must hold that frame's end state: a save in the middle of a frame
    // would let a kill right after it leave a state no frame ends with.
    engine::PreferenceStore& prefs = runner->Prefs();
    std::vector<std::string> committed;
    prefs.onCommitted = [&committed, &prefs] { committed.push_back(Text(prefs.Entries())); };
    while (runner->Frame(&*commands)) {
        ++frame;
        prefs.CommitFrame();
        const std::string frameEnd = Text(prefs.Entries());
        for (const std::string& state : committed)
            EXPECT_EQ(state, frameEnd) << "a commit in the middle of a frame";
        committed.clear();
        ref.states.insert(frameEnd);
        keep(RawState(saveFile));
        ref.indexOf.emplace(frameEnd, static_cast<int>(ref.sequence.size()) - 1);
    }
    EXPECT_EQ(runner->Failure(), "");
    prefs.onCommitted = nullptr;
    runner.reset();
    keep(RawState(saveFile));
    ref.finalState = Text(engine::PreferenceStore::Open(saveFile)->Entries());
    ref.states.insert(ref.finalState);
    return ref;
}

pid_t StartProgram(const fs::path& saveDir, const fs::path& script, const Play& play,
                   bool traced = false) {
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
        // A traced program waits for its tracer before it starts.
        if (traced) raise(SIGSTOP);
        execv(PT_GAME_BINARY, const_cast<char* const*>(args.data()));
        _exit(127);
    }
    return pid;
}

// The program under ptrace, stopped at each write into the save's write-ahead log, before it is
// made: a commit is a run of such writes, the last one making it whole. A kill while it is
// stopped lands exactly there: in the middle of a commit's writes (which the next start rolls
// back), or once a commit is whole and before the next begins.
class TracedProgram {
  public:
    TracedProgram(const fs::path& saveDir, const fs::path& script, const Play& play)
        : pid(StartProgram(saveDir, script, play, true)) {
        int status = 0;
        waitpid(pid, &status, WUNTRACED);
        if (ptrace(PTRACE_SEIZE, pid, nullptr,
                   PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL) != 0)
            ADD_FAILURE() << "the program cannot be traced here: " << std::strerror(errno);
        kill(pid, SIGCONT);
    }
    ~TracedProgram() {
        if (running) Kill();
    }

    // Runs the program to its next store call; false once it has ended.
    bool Next() {
        int signal = 0, status = 0;
        while (running) {
            ptrace(PTRACE_SYSCALL, pid, nullptr, signal);
            signal = 0;
            if (waitpid(pid, &status, __WALL) != pid || WIFEXITED(status) || WIFSIGNALED(status)) {
                running = false;
                break;
            }
            if (!WIFSTOPPED(status)) continue;
            const int stop = WSTOPSIG(status);
            if (stop == (SIGTRAP | 0x80)) {
                __ptrace_syscall_info info{};
                ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info);
                if (info.op == PTRACE_SYSCALL_INFO_ENTRY && IsStoreCall(info.entry.nr) &&
                    OnTheSave(static_cast<int>(info.entry.args[0])))
                    return true;
            } else if (stop != SIGTRAP && (status >> 16) == 0) {
                signal = stop;  // a signal the program was sent: delivered as it was
            }
        }
        return false;
    }
    void Kill() {
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, __WALL);
        running = false;
    }

  private:
    static bool IsStoreCall(uint64_t nr) { return nr == SYS_pwrite64; }
    // Whether the file descriptor is the save's write-ahead log, where every commit writes its
    // pages (and nothing else: the locks and the sprite cache change with the game's
    // surroundings, the log's writes do not).
    bool OnTheSave(int fd) const {
        char target[4096];
        const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
        const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0) return false;
        return fs::path(std::string(target, static_cast<size_t>(n))).filename() == "save.db-wal";
    }
    pid_t pid;
    bool running = true;
};

// The play under trace, once: at which store call each state of the reference first shows on
// the disk. Every state the file holds at any of those calls must be one of the reference's.
struct Timeline {
    std::vector<long> shownAt;  // per state index, the store call it first shows at (-1: never)
    long calls = 0;
    std::vector<std::string> strangers;  // states no frame of the reference ends with
};

Timeline TraceTimeline(const fs::path& saveDir, const fs::path& script, const Play& play,
                       const Reference& ref) {
    Timeline t;
    t.shownAt.assign(ref.sequence.size(), -1);
    TracedProgram program(saveDir, script, play);
    while (program.Next()) {
        ++t.calls;
        const std::string raw = RawState(saveDir / "save.db");
        if (raw == "?") continue;
        const auto at = ref.order.find(raw);
        if (at == ref.order.end()) {
            t.strangers.push_back(raw);
        } else if (t.shownAt[static_cast<size_t>(at->second)] < 0) {
            t.shownAt[static_cast<size_t>(at->second)] = t.calls;
        }
    }
    return t;
}

// Kills the program at the entry of its store call `call` (1 for the first); false when the
// program ended before.
bool KillAtCall(const fs::path& saveDir, const fs::path& script, const Play& play, long call) {
    TracedProgram program(saveDir, script, play);
    for (long n = 0; n < call; ++n)
        if (!program.Next()) return false;
    program.Kill();
    return true;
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
        if (e.key == "SoundVolume" || e.key == "MusicVolume") {
            EXPECT_TRUE(std::stoll(e.value) >= 0 && std::stoll(e.value) <= 100) << e.key;
        }
        if (e.key == "Carrots") {
            const double gold = std::stod(e.value);
            EXPECT_TRUE(std::isfinite(gold) && gold >= 0) << e.value;
        }
    }
}

std::map<std::string, std::string> ByKey(const State& state) {
    std::map<std::string, std::string> out;
    for (const auto& e : state) out[e.key] = e.value;
    return out;
}

// The marks of what has been paid or won: a start on a killed save changes none of them, so that
// nothing is paid twice. A match the game was killed in counts as left: an event match takes its
// two trophies once.
void ExpectNothingPaidAgain(const State& killed, const State& restarted) {
    const auto before = ByKey(killed), after = ByKey(restarted);
    auto value = [](const std::map<std::string, std::string>& m, const std::string& key) {
        const auto at = m.find(key);
        return at == m.end() ? std::string("(none)") : at->second;
    };
    auto isMark = [](const std::string& key) {
        return key == "Gem" || key == "WinNumber" || key == "league" || key == "Level" ||
               key == "discordGift" || key == "bugfixgift" || key == "FixPanel" ||
               key == "FreePlayer" || key.starts_with("Won_") || key.starts_with("Upgrade") ||
               key.starts_with("RewardClaimed") || key.starts_with("GoldenRewardClaimed") ||
               (key.starts_with("Quest") && !key.starts_with("QuestProgress"));
    };
    std::set<std::string> keys;
    for (const auto& [key, v] : before) keys.insert(key);
    for (const auto& [key, v] : after) keys.insert(key);
    for (const std::string& key : keys)
        if (isMark(key)) {
            EXPECT_EQ(value(after, key), value(before, key)) << key << " changed";
        }
    const bool eventUnderway = value(before, "MatchUnderway") == "2";
    const long long trophies = before.contains("trophy") ? std::stoll(before.at("trophy")) : 0;
    const long long expected = eventUnderway ? std::max(0LL, trophies - 2) : trophies;
    const long long found = after.contains("trophy") ? std::stoll(after.at("trophy")) : 0;
    EXPECT_EQ(found, expected) << (eventUnderway ? "an event match left" : "no match left");
    EXPECT_FALSE(after.contains("MatchUnderway")) << "a killed match counts as left";
    // A start pays its few frames of income, and no prize, reward or gift.
    if (before.contains("Carrots") && after.contains("Carrots")) {
        const double was = std::stod(before.at("Carrots")), now = std::stod(after.at("Carrots"));
        EXPECT_LE(now, was * 1.001 + 20) << "gold paid on a start: " << was << " -> " << now;
    }
}

// The keys whose change is a commit the kills aim at, just before and just after: what pays,
// charges, records a result, a claim or a setting. The clock, the gold's income and the quests'
// progress move nearly every second and are left to the seeded kills.
bool AimedAt(const std::string& key) {
    static const std::set<std::string, std::less<>> moving = {
        "Carrots",      "LastDateTime", "LastPlayedTime", "FansNumber",
        "BattlePassXp", "EarnedTaps",   "EarnedPassive",  "OfflineUnclaimedSeconds"};
    return !moving.contains(key) && !key.starts_with("QuestProgress");
}

// The indexes of the sequence at which an aimed-at key changes.
std::vector<int> AimedCommits(const Reference& ref) {
    std::vector<int> out;
    auto keys = [](const std::string& raw) {
        std::map<std::string, std::string> m;
        std::istringstream lines(raw);
        for (std::string line; std::getline(lines, line);) {
            const size_t eq = line.find('=');
            m[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return m;
    };
    for (size_t i = 1; i < ref.sequence.size(); ++i) {
        const auto a = keys(ref.sequence[i - 1]), b = keys(ref.sequence[i]);
        bool aimed = false;
        for (const auto& [key, v] : b)
            if (AimedAt(key) && (!a.contains(key) || a.at(key) != v)) aimed = true;
        for (const auto& [key, v] : a)
            if (AimedAt(key) && !b.contains(key)) aimed = true;
        if (aimed) out.push_back(static_cast<int>(i));
    }
    return out;
}

struct Figures {
    long kills = 0, aimed = 0, before = 0, after = 0, midPlay = 0;
    size_t states = 0, commits = 0, aimedCommits = 0;
};

// A play killed just before and just after each aimed-at commit and at seeded states: every
// killed save opens as it is, holds a state some frame of the uninterrupted play ends with (no
// purchase without its charge, no claim or win without its reward nor a reward without its
// mark), every value in its range, and the program starts again on it, paying nothing twice.
void KillThroughout(const Play& play, std::mt19937& rng, Figures& figures) {
    SCOPED_TRACE(play.name);
    run_test::TempDir dir;
    const fs::path script = dir / "play.txt";
    std::ofstream(script) << play.script;
    const fs::path reopen = dir / "reopen.txt";
    std::ofstream(reopen) << "frames 3\nquit\n";

    engine::Log::SetConsoleEnabled(false);
    const Reference ref = ReferenceRun(dir / "ref/save.db", script, play);
    engine::Log::SetConsoleEnabled(true);
    ASSERT_GT(ref.sequence.size(), 5u);
    figures.states += ref.states.size();

    // One run to its end: the program ends where the reference does (the same play, seed and
    // clock give the same game in this process and in the program).
    const pid_t whole = StartProgram(dir / "whole", script, play);
    int status = 0;
    waitpid(whole, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(Text(engine::PreferenceStore::Open(dir / "whole/save.db")->Entries()), ref.finalState)
        << "the program and the reference played different games";

    // The play under trace: where each state first shows among the store's calls.
    const Timeline timeline = TraceTimeline(dir / "timeline", script, play, ref);
    for (const std::string& stranger : timeline.strangers)
        ADD_FAILURE() << "the running game's save held a state no frame ends with:\n" << stranger;
    ASSERT_GT(timeline.calls, 0);

    // The targets: the store call just before each aimed-at commit shows (its last write not
    // yet made) and the one at which it shows, then seeded calls.
    struct Target {
        long call;
        int commit;  // the aimed-at commit, or -1
        bool before;
    };
    std::vector<Target> targets;
    std::vector<int> aimed = AimedCommits(ref);
    figures.commits += aimed.size();
    // The suite aims at a seeded few of them; tools/fuzz at every one.
    std::shuffle(aimed.begin(), aimed.end(), rng);
    aimed.resize(std::min(aimed.size(), static_cast<size_t>(std::max(0L, play.aims))));
    for (const int commit : aimed) {
        const long shown = timeline.shownAt[static_cast<size_t>(commit)];
        if (shown <= 1) continue;
        ++figures.aimedCommits;
        targets.push_back({shown - 1, commit, true});
        targets.push_back({shown, commit, false});
    }
    for (long k = 0; k < play.kills; ++k)
        targets.push_back(
            {1 + static_cast<long>(rng() % static_cast<unsigned long>(timeline.calls)), -1, false});

    std::vector<char> killed(targets.size(), 0);
    std::vector<std::thread> workers;
    const size_t threads = 3;
    for (size_t t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (size_t i = t; i < targets.size(); i += threads)
                killed[i] =
                    KillAtCall(dir / ("kill" + std::to_string(i)), script, play, targets[i].call);
        });
    for (std::thread& w : workers) w.join();

    for (size_t i = 0; i < targets.size(); ++i) {
        const Target& target = targets[i];
        SCOPED_TRACE("kill " + std::to_string(i) + " at store call " + std::to_string(target.call) +
                     " of " + std::to_string(timeline.calls));
        const fs::path saveDir = dir / ("kill" + std::to_string(i));
        ++figures.kills;
        EXPECT_TRUE(killed[i]) << "the play ended before the call";
        if (!fs::exists(saveDir / "save.db")) continue;  // killed before the save was made

        engine::LogCapture log;
        engine::Log::SetConsoleEnabled(false);
        const State saved = engine::PreferenceStore::Open(saveDir / "save.db")->Entries();
        engine::Log::SetConsoleEnabled(true);
        EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << "the save opens as it is";
        EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
        const std::string text = Text(saved);
        if (target.commit >= 0) {
            ++figures.aimed;
            const auto at = ref.indexOf.find(text);
            const int index = saved.empty() ? 0 : at == ref.indexOf.end() ? -1 : at->second;
            if (target.before && index == target.commit - 1) ++figures.before;
            if (!target.before && index == target.commit) ++figures.after;
        }
        // An empty save is one killed before its first frame was committed: a new game.
        EXPECT_TRUE(saved.empty() || ref.states.contains(text))
            << "a state no frame of the game ends with:\n"
            << text;
        ExpectValuesInRange(saved);
        if (text != ref.finalState && !saved.empty()) ++figures.midPlay;

        // Reopened: the program starts on the killed save, pays nothing again and closes.
        const auto again = run_test::RunProgram(
            saveDir, "--headless --content '" PT_CONTENT_DIR "' --save-dir '" + saveDir.string() +
                         "' --clock 2026-12-23T07:00:00Z --script '" + reopen.string() + "'");
        EXPECT_EQ(again.status, 0) << again.err;
        const State restarted = engine::PreferenceStore::Open(saveDir / "save.db")->Entries();
        ExpectValuesInRange(restarted);
        if (!saved.empty()) ExpectNothingPaidAgain(saved, restarted);
    }
}

// The plays, each its own test so that they run side by side. The purchase cycle takes the
// seeded kills asked for (PT_KILLS), each other play a third as many; each play aims at
// PT_KILL_AIMS of its commits (every one with tools/fuzz).
std::vector<Play> Plays() {
    const long kills = EnvNumber("PT_KILLS", 12);
    const long each = std::max(1L, kills / 3);
    const long aims = EnvNumber("PT_KILL_AIMS", 5);
    return {
        {"purchases", PlayScript(), kSeed, true, kills, aims},
        {"quest_claims", ScriptText("quests-click-claim.txt"), 1, false, each, aims},
        {"pass_claims", ScriptText("pass-season.txt"), 1, true, each, aims},
        {"crest_and_name", ScriptText("profile-crest-and-name.txt"), 1, false, each, aims},
        {"matches_and_settings", ScriptText("kill-matches.txt"), 4, false, each, aims},
        {"first_league_win", ScriptText("league-first-win.txt"), 1, false, each, aims},
        {"event_results", ScriptText("events-win-and-loss.txt"), 2, false, each, aims},
    };
}

class KillPlay : public ::testing::TestWithParam<size_t> {};

TEST_P(KillPlay, AKilledGameNeverLeavesAHalfPurchaseOrABrokenSave) {
    game::RegisterGameComponents();
    const Play play = Plays().at(GetParam());
    std::mt19937 rng(static_cast<unsigned>(EnvNumber("PT_KILL_SEED", 11)) + GetParam());
    Figures figures;
    KillThroughout(play, rng, figures);
    std::printf(
        "kill test, %s: %ld kills (%zu states): %ld aimed at %zu of %zu commits (%ld just "
        "before, %ld just after), %ld in the middle of play\n",
        play.name, figures.kills, figures.states, figures.aimed, figures.aimedCommits,
        figures.commits, figures.before, figures.after, figures.midPlay);
    EXPECT_EQ(figures.before + figures.after, figures.aimed) << "every aimed kill landed";
}

INSTANTIATE_TEST_SUITE_P(KillTest, KillPlay, ::testing::Range<size_t>(0, 7),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(Plays().at(info.param).name);
                         });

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
