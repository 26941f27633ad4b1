// The real main scene, headless at 1080 x 1920 with SDL's software renderer: a whole frame
// (logic, then drawing), its drawing alone, with the text rasterisations each costs, and its
// logic alone (idle, and with ten taps) with the heap allocations it makes. The reference in the
// same run: an empty scene cleared and presented by the same renderer at the same size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Renderer.h"
#include "engine/run/GameRunner.h"
#include "engine/ui/Button.h"
#include "game/GameRegistration.h"
#include "game/economy/DataManager.h"

#ifndef PT_CONTENT_DIR
#define PT_CONTENT_DIR "content"
#endif

// Every heap allocation of the program, counted so that a frame's own can be told.
std::atomic<uint64_t> gAllocations{0};

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC inlines these into callers and then takes the malloc behind new for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

std::unique_ptr<engine::GameRunner> StartMainScene() {
    engine::Log::SetConsoleEnabled(false);
    game::RegisterGameComponents();
    engine::RunOptions options;
    options.contentDir = PT_CONTENT_DIR;
    options.headless = true;
    options.culture = "en-US";
    options.language = "English";
    options.seed = 1;
    options.clockStart = engine::UtcTime{std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}};
    auto runner = std::make_unique<engine::GameRunner>(options);
    if (!runner->Load().empty() || !runner->Begin().empty()) return nullptr;
    // Past the start-up frames: the first labels, the opening animations.
    for (int i = 0; i < 120; ++i) runner->Frame();
    return runner;
}

// Past the first-run tutorial, to the main screen itself.
bool SkipTutorial(engine::GameRunner& runner) {
    for (int panel = 1; panel <= 4; ++panel) {
        engine::SceneObject* o = runner.GetScene().Find("TutorialCanvas/TutorialPanel" +
                                                        std::to_string(panel) + "/NextButton");
        engine::Button* next = o ? o->Get<engine::Button>() : nullptr;
        if (!next) return false;
        next->Click();
        runner.Frame();
    }
    for (int i = 0; i < 60; ++i) runner.Frame();
    return true;
}

void Percentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p95_us"] = micros[std::min(micros.size() - 1, micros.size() * 95 / 100)];
}

// A frame as the game runs it: the scene's step (with the passive income ticking and the
// counters changing), then the drawing.
void BM_MainSceneFrame(benchmark::State& state) {
    auto runner = StartMainScene();
    if (!runner) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    engine::Renderer& renderer = runner->GetPlatform().GetRenderer();
    std::vector<double> micros;
    std::vector<double> logicMicros;  // the scene's step alone, in frames that are drawn
    const auto rasterisedBefore = renderer.RasterisationCount();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        runner->Frame();
        const auto t1 = std::chrono::steady_clock::now();
        runner->GetPlatform().Present(runner->GetScene());
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
        logicMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    state.counters["rasterisations_per_frame"] =
        static_cast<double>(renderer.RasterisationCount() - rasterisedBefore) /
        static_cast<double>(micros.size());
    std::sort(logicMicros.begin(), logicMicros.end());
    state.counters["logic_median_us"] = logicMicros[logicMicros.size() / 2];
    state.counters["logic_p95_us"] =
        logicMicros[std::min(logicMicros.size() - 1, logicMicros.size() * 95 / 100)];
    Percentiles(state, micros);
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The drawing of the same frame again, with no label changed: no text is rasterised.
void BM_MainSceneDrawUnchanged(benchmark::State& state) {
    auto runner = StartMainScene();
    if (!runner) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    engine::Platform& platform = runner->GetPlatform();
    platform.Present(runner->GetScene());
    const auto rasterisedBefore = platform.GetRenderer().RasterisationCount();
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        platform.Present(runner->GetScene());
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    state.counters["rasterisations"] =
        static_cast<double>(platform.GetRenderer().RasterisationCount() - rasterisedBefore);
    Percentiles(state, micros);
}
BENCHMARK(BM_MainSceneDrawUnchanged)->Unit(benchmark::kMillisecond)->Iterations(300);

// Drawing frames of the main screen while the pitch is tapped three times a second: the
// pitch bounces (18 frames of every 20) and three floating "+1" texts rise at a time. Only
// the drawing is timed; the logic runs between the timed parts.
void BM_MainScenePitchBouncing(benchmark::State& state) {
    auto runner = StartMainScene();
    if (!runner || !SkipTutorial(*runner)) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    engine::Platform& platform = runner->GetPlatform();
    engine::Renderer& renderer = platform.GetRenderer();
    engine::InputState& input = runner->GetScene().Input();
    const engine::Vec2 spots[3] = {{420, 820}, {640, 1000}, {520, 1180}};
    int frame = 0, touchId = 0;
    // Frames to the steady state: three texts in the air.
    const auto tapAndStep = [&] {
        for (engine::Touch& t : input.touches) t.phase = engine::TouchPhase::Ended;
        if (frame % 20 == 0)
            input.touches.push_back(
                {++touchId, engine::TouchPhase::Began, spots[(frame / 20) % 3]});
        ++frame;
        runner->Frame();
    };
    for (int i = 0; i < 80; ++i) {
        tapAndStep();
        platform.Present(runner->GetScene());
    }
    const auto partlyBefore = renderer.FramesPartlyDrawn();
    const auto fullBefore = renderer.FramesDrawn();
    std::vector<double> micros;
    double redrawnShare = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tapAndStep();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        platform.Present(runner->GetScene());
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
        double area = 0;
        for (const engine::PixelRect& r : renderer.RedrawnAreas())
            area += static_cast<double>(r.w) * r.h;
        redrawnShare +=
            area / (static_cast<double>(engine::Renderer::Width()) * engine::Renderer::Height());
    }
    const auto n = static_cast<double>(micros.size());
    state.counters["partly_drawn_share"] =
        static_cast<double>(renderer.FramesPartlyDrawn() - partlyBefore) / n;
    state.counters["fully_drawn_share"] =
        static_cast<double>(renderer.FramesDrawn() - fullBefore) / n;
    state.counters["redrawn_area_share"] = redrawnShare / n;
    Percentiles(state, micros);
}
BENCHMARK(BM_MainScenePitchBouncing)->Unit(benchmark::kMillisecond)->Iterations(300);

// The reference: an empty scene, so the frame is the renderer's clear and present alone.
void BM_EmptyClearPresent(benchmark::State& state) {
    std::string error;
    auto platform = engine::CreateHeadlessPlatform(PT_CONTENT_DIR, error);
    if (!platform) {
        state.SkipWithError("no headless platform");
        return;
    }
    engine::ManualClock clock;
    engine::Scene empty(clock);
    platform->Present(empty);
    std::vector<double> micros;
    for (auto _ : state) {
        // Drawn in full every time: the renderer would otherwise keep the unchanged frame.
        platform->GetRenderer().Invalidate();
        const auto t0 = std::chrono::steady_clock::now();
        platform->Present(empty);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    Percentiles(state, micros);
}
BENCHMARK(BM_EmptyClearPresent)->Unit(benchmark::kMillisecond)->Iterations(300);

// The logic of an idle frame alone (nothing drawn, as headless runs do), with the heap
// allocations it makes.
void BM_MainSceneLogicIdle(benchmark::State& state) {
    auto runner = StartMainScene();
    if (!runner) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    std::vector<double> micros;
    micros.reserve(20000);
    uint64_t allocations = 0;
    uint64_t framesAllocating = 0;
    for (auto _ : state) {
        const uint64_t before = gAllocations.load(std::memory_order_relaxed);
        const auto t0 = std::chrono::steady_clock::now();
        runner->Frame();
        const auto t1 = std::chrono::steady_clock::now();
        const uint64_t made = gAllocations.load(std::memory_order_relaxed) - before;
        allocations += made;
        framesAllocating += made > 0;
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(micros.size());
    // The frames that allocate at all: those in which something changed (the passive income
    // paid every few seconds, the income-per-second label once a second).
    state.counters["share_of_frames_allocating"] =
        static_cast<double>(framesAllocating) / static_cast<double>(micros.size());
    Percentiles(state, micros);
}
BENCHMARK(BM_MainSceneLogicIdle)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The logic of a frame in which ten fingers tap the pitch (nothing drawn): the hit tests, the
// gold paid and its labels, the bounce, the floating texts, the quests' tap counts, the buy
// buttons following the purse, and the commit of the frame's saved keys.
void BM_MainSceneLogicTenTaps(benchmark::State& state) {
    auto runner = StartMainScene();
    if (!runner || !game::DataManager::instance) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    engine::Scene& scene = runner->GetScene();
    const game::DataManager& economy = *game::DataManager::instance;
    // A new game opens with the tutorial over the pitch: read through it first.
    for (int panel = 1; panel <= 4; ++panel) {
        const std::string next =
            "TutorialCanvas/TutorialPanel" + std::to_string(panel) + "/NextButton";
        engine::SceneObject* button = scene.Find(next);
        if (!button || !button->Get<engine::Button>()) {
            state.SkipWithError(("no tutorial button " + next).c_str());
            return;
        }
        button->Get<engine::Button>()->Click();
        runner->Frame();
    }
    auto tapTenTimes = [&] {
        for (int f = 0; f < 10; ++f)
            scene.Input().touches.push_back(
                {f, engine::TouchPhase::Began, {500.0f + 8 * f, 1000.0f + 4 * f}});
        runner->Frame();
        scene.Input().touches.clear();
    };
    // The floating texts' pool fills in the first second of tapping.
    for (int i = 0; i < 60; ++i) tapTenTimes();
    std::vector<double> micros;
    micros.reserve(20000);
    uint64_t allocations = 0;
    const double goldBefore = economy.totalGoldText;
    for (auto _ : state) {
        const uint64_t before = gAllocations.load(std::memory_order_relaxed);
        const auto t0 = std::chrono::steady_clock::now();
        tapTenTimes();
        const auto t1 = std::chrono::steady_clock::now();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    state.counters["tweens"] = static_cast<double>(scene.GetTweens().Count());
    // Every tap pays at least one gold: fewer would mean the taps missed the pitch.
    if (economy.totalGoldText - goldBefore < 10.0 * static_cast<double>(micros.size()))
        state.SkipWithError("the taps did not reach the pitch");
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(micros.size());
    Percentiles(state, micros);
}
BENCHMARK(BM_MainSceneLogicTenTaps)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
