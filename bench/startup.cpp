// Start-up of the real program, process start to exit, beside the least an SDL program does to
// show a frame of the same size (bench/support/EmptySdlProgram.cpp, run first: the reference).
// The game runs headless on a save made once before (a player coming back, same clock each
// time) with a script that draws the first frame and quits, or that writes the first
// screenshot and quits; cold, on a new save and an empty sprite cache every time; and warm
// with a content folder whose catalogue holds 10,000 generated players. Each reports its
// median and 95th percentile in milliseconds and its median as a multiple of the reference's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/UpgradeSO.h"
#include "support/BenchGame.h"

#ifndef PT_GAME_BINARY
#define PT_GAME_BINARY "pitch-tycoon"
#endif
#ifndef PT_STARTUP_REFERENCE
#define PT_STARTUP_REFERENCE "startup_reference"
#endif

extern char** environ;

namespace fs = std::filesystem;

namespace {

double gReferenceMedianMs = 0;

// Runs the program to its end; the wall time in milliseconds, or < 0 when it did not exit 0.
// `cacheHome`, when given, is the program's XDG_CACHE_HOME.
double RunMs(const std::vector<std::string>& argv, const std::string& cacheHome = "") {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (cacheHome.empty() || std::string_view(*e).rfind("XDG_CACHE_HOME=", 0) != 0)
            env.emplace_back(*e);
    if (!cacheHome.empty()) env.push_back("XDG_CACHE_HOME=" + cacheHome);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The game's warnings would only interleave with the report.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Runs the program once per iteration; the iteration's time is the process's wall time.
// `fresh`, when given, is called before each run (untimed) and gives the run's cache folder.
void RunEach(benchmark::State& state, const std::vector<std::string>& argv, bool reference,
             const std::function<std::string()>& fresh = nullptr) {
    std::vector<double> times;
    for (auto _ : state) {
        const std::string cache = fresh ? fresh() : std::string();
        const double ms = RunMs(argv, cache);
        if (ms < 0) {
            state.SkipWithError(("did not run: " + argv[0]).c_str());
            return;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    if (reference)
        gReferenceMedianMs = median;
    else if (gReferenceMedianMs > 0)
        state.counters["x_reference"] = median / gReferenceMedianMs;
}

// The game's content folder with a catalogue of `count` generated players in place of its
// own: every other file is linked to the real one.
bool MakeBigContent(const fs::path& at, int count) {
    const fs::path real = fs::path(PT_CONTENT_DIR);
    std::error_code ec;
    fs::create_directories(at / "data", ec);
    for (const auto& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "data")
            fs::create_directory_symlink(entry.path(), at / entry.path().filename(), ec);
    for (const auto& entry : fs::directory_iterator(real / "data"))
        if (entry.path().filename() != "players.json")
            fs::create_symlink(entry.path(), at / "data" / entry.path().filename(), ec);
    std::ofstream out(at / "data" / "players.json");
    out << "{\"type\": \"UpgradeSO\", \"items\": [\n";
    const std::vector<game::UpgradeSO> players = bench::MakeCatalogue(count);
    for (size_t i = 0; i < players.size(); ++i) {
        const game::UpgradeSO& p = players[i];
        out << "{\"id\": \"generated-" << i << "\", \"bodyImage\": \"" << p.bodyImage
            << "\", \"kitImage\": \"" << p.kitImage << "\", \"faceImage\": \"" << p.faceImage
            << "\", \"hairImage\": \"" << p.hairImage << "\", \"title\": \"" << p.title
            << "\", \"gen\": " << p.gen << ", \"pos\": \"" << game::PlayerPosName(p.pos)
            << "\", \"cpsPerLevel\": " << p.cpsPerLevel << ", \"basePrice\": " << p.basePrice
            << ", \"coefficient\": 1.15}" << (i + 1 < players.size() ? ",\n" : "\n");
    }
    out << "]}\n";
    return static_cast<bool>(out);
}

// A folder with the two scripts, a save made by one earlier start, and the content of 10,000
// players with its own save.
struct Workspace {
    fs::path dir;
    fs::path drawScript, screenshotScript, shot, saves;
    fs::path bigContent, bigSaves;
    bool ready = false, bigReady = false;
    int coldRuns = 0;

    Workspace() {
        dir = fs::temp_directory_path() / ("pt-bench-startup-" + std::to_string(getpid()));
        fs::create_directories(dir);
        drawScript = dir / "draw.txt";
        screenshotScript = dir / "screenshot.txt";
        shot = dir / "first.png";
        saves = dir / "save";
        std::ofstream(drawScript) << "draw\nquit\n";
        std::ofstream(screenshotScript) << "screenshot " << shot.string() << "\nquit\n";
        ready = RunMs(Game(drawScript)) >= 0;
        bigContent = dir / "content-10000";
        bigSaves = dir / "save-10000";
        bigReady = MakeBigContent(bigContent, 10000) && RunMs(Big()) >= 0;
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::vector<std::string> Big() const {
        std::vector<std::string> argv = Game(drawScript, bigSaves);
        argv.insert(argv.end(), {"--content", bigContent.string()});
        return argv;
    }
    // A new save folder and an empty cache folder for a cold start; the cache folder.
    std::string FreshCold() {
        const fs::path run = dir / ("cold-" + std::to_string(++coldRuns));
        std::error_code ec;
        fs::remove_all(dir / ("cold-" + std::to_string(coldRuns - 1)), ec);
        fs::create_directories(run / "cache", ec);
        return (run / "cache").string();
    }
    fs::path ColdSaves() const { return dir / ("cold-" + std::to_string(coldRuns)) / "save"; }
    std::vector<std::string> Game(const fs::path& script) const { return Game(script, saves); }
    std::vector<std::string> Game(const fs::path& script, const fs::path& saveDir) const {
        return {PT_GAME_BINARY, "--headless",
                "--save-dir",   saveDir.string(),
                "--clock",      "2026-12-23T06:00:00Z",
                "--seed",       "1",
                "--language",   "English",
                "--culture",    "en-US",
                "--script",     script.string()};
    }
};

Workspace& Shared() {
    static Workspace workspace;
    return workspace;
}

void BM_EmptySdlProgram(benchmark::State& state) {
    RunEach(state, {PT_STARTUP_REFERENCE}, true);
}
BENCHMARK(BM_EmptySdlProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Start, load, open the save, one frame stepped and drawn, quit.
void BM_StartToFirstFrame(benchmark::State& state) {
    if (!Shared().ready) {
        state.SkipWithError("the game did not start");
        return;
    }
    RunEach(state, Shared().Game(Shared().drawScript), false);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A first start: a new save and an empty sprite cache, every sprite rasterised.
void BM_StartToFirstFrameCold(benchmark::State& state) {
    Workspace& w = Shared();
    if (!w.ready) {
        state.SkipWithError("the game did not start");
        return;
    }
    // The run's save folder follows the fresh folder made just before it.
    std::vector<double> times;
    for (auto _ : state) {
        const std::string cache = w.FreshCold();
        const double ms = RunMs(w.Game(w.drawScript, w.ColdSaves()), cache);
        if (ms < 0) {
            state.SkipWithError("the game did not start cold");
            return;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    if (gReferenceMedianMs > 0)
        state.counters["x_reference"] = times[times.size() / 2] / gReferenceMedianMs;
}
BENCHMARK(BM_StartToFirstFrameCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A start to the first drawn frame with a catalogue of 10,000 players.
void BM_StartToFirstFrameBig(benchmark::State& state) {
    if (!Shared().bigReady) {
        state.SkipWithError("the game did not start with 10,000 players");
        return;
    }
    RunEach(state, Shared().Big(), false);
}
BENCHMARK(BM_StartToFirstFrameBig)
    ->Name("BM_StartToFirstFrame/players:10000")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The same, with the frame written as a PNG.
void BM_StartToFirstScreenshot(benchmark::State& state) {
    if (!Shared().ready) {
        state.SkipWithError("the game did not start");
        return;
    }
    RunEach(state, Shared().Game(Shared().screenshotScript), false);
}
BENCHMARK(BM_StartToFirstScreenshot)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
BENCHMARK_MAIN();
