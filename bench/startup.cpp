// Start-up of the real program, process start to exit, beside the least an SDL program does to
// show a frame of the same size (bench/support/EmptySdlProgram.cpp, run first: the reference).
// The game runs headless on a save made once before (a player coming back, same clock each
// time) with a script that draws the first frame and quits, or that writes the first
// screenshot and quits. Each reports its median and 95th percentile in milliseconds and its
// median as a multiple of the reference's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
double RunMs(const std::vector<std::string>& argv) {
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
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Runs the program once per iteration; the iteration's time is the process's wall time.
void RunEach(benchmark::State& state, const std::vector<std::string>& argv, bool reference) {
    std::vector<double> times;
    for (auto _ : state) {
        const double ms = RunMs(argv);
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

// A folder with the two scripts and a save made by one earlier start.
struct Workspace {
    fs::path dir;
    fs::path drawScript, screenshotScript, shot, saves;
    bool ready = false;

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
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::vector<std::string> Game(const fs::path& script) const {
        return {PT_GAME_BINARY, "--headless",
                "--save-dir",   saves.string(),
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
