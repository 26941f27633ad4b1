// The real main scene in a window at 60 frames a second, drawn with SDL's software renderer:
// the share of one core the process takes (CPU time over wall time, from getrusage) on the
// idle main screen, and as the reference in the same run an empty scene in the same window.
// The window lives on SDL's dummy video driver (no display needed), unless SDL_VIDEODRIVER
// names another; the dummy driver's window costs no upload to a display server, so the share
// is that of the game itself.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Renderer.h"
#include "engine/run/GameRunner.h"
#include "engine/ui/Button.h"
#include "game/GameRegistration.h"

#ifndef PT_CONTENT_DIR
#define PT_CONTENT_DIR "content"
#endif

namespace {

constexpr int kFrames = 240;  // four seconds at 60 frames a second

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void UseDummyVideoUnlessAsked() {
    // An environment variable outranks a hint of normal priority.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
}

// Runs `frame` kFrames times and reports the CPU share and the frames drawn and shown.
template <typename Frame>
void Measure(benchmark::State& state, engine::Platform& platform, Frame frame) {
    engine::Renderer& renderer = platform.GetRenderer();
    for (int i = 0; i < 60; ++i) frame();  // settle
    const uint64_t drawn = renderer.FramesDrawn() + renderer.FramesPartlyDrawn();
    const uint64_t shown = platform.FramesShown();
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double cpu0 = CpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) frame();
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu = CpuSeconds() - cpu0;
        state.SetIterationTime(wall);
    }
    state.counters["cpu_share_of_a_core"] = cpu / wall;
    state.counters["fps"] = kFrames / wall;
    state.counters["frames_drawn_share"] =
        static_cast<double>(renderer.FramesDrawn() + renderer.FramesPartlyDrawn() - drawn) /
        kFrames;
    state.counters["frames_shown_share"] =
        static_cast<double>(platform.FramesShown() - shown) / kFrames;
}

// The main screen of a new game past its tutorial, nothing touched.
void BM_WindowIdleMainScreen(benchmark::State& state) {
    UseDummyVideoUnlessAsked();
    engine::Log::SetConsoleEnabled(false);
    game::RegisterGameComponents();
    engine::RunOptions options;
    options.contentDir = PT_CONTENT_DIR;
    options.softwareRenderer = true;
    options.culture = "en-US";
    options.language = "English";
    options.seed = 1;
    options.clockStart = engine::UtcTime{std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}};
    engine::GameRunner runner(options);
    if (!runner.Load().empty() || !runner.Begin().empty()) {
        state.SkipWithError("no window for the main scene");
        return;
    }
    for (int panel = 1; panel <= 4; ++panel) {
        runner.Frame();
        engine::SceneObject* o = runner.GetScene().Find("TutorialCanvas/TutorialPanel" +
                                                        std::to_string(panel) + "/NextButton");
        if (engine::Button* next = o ? o->Get<engine::Button>() : nullptr) next->Click();
    }
    Measure(state, runner.GetPlatform(), [&] { runner.Frame(); });
}
BENCHMARK(BM_WindowIdleMainScreen)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The reference: an empty scene in the same window, each frame polled, drawn, shown and
// waited for the same way.
void BM_WindowEmptyScene(benchmark::State& state) {
    UseDummyVideoUnlessAsked();
    std::string error;
    auto platform = engine::CreateWindowPlatform(PT_CONTENT_DIR, error, true);
    if (!platform) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    engine::ManualClock clock;
    engine::Scene empty(clock);
    Measure(state, *platform, [&] {
        platform->WaitForFrame(60);
        platform->Poll(empty.Input());
        platform->Present(empty);
        empty.Input().EndFrame();
    });
}
BENCHMARK(BM_WindowEmptyScene)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
