// The real main scene, headless at 1080 x 1920 with SDL's software renderer: a whole frame
// (logic, then drawing), its drawing alone with the text rasterisations it costs, the bouncing
// pitch, and its logic alone (idle, and with ten taps a frame that lift again) with the heap
// allocations it makes, the save on a file on disk as the game keeps it. The catalogue-bound
// ones run with generated catalogues of 10, 1,000 and 10,000 players. The reference in the same
// run: an empty scene cleared and presented by the same renderer at the same size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Renderer.h"
#include "game/economy/DataManager.h"
#include "support/BenchGame.h"
#include "support/CountingAllocator.h"

#ifndef PT_CONTENT_DIR
#define PT_CONTENT_DIR "content"
#endif

namespace {

using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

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
        const auto t0 = Clock::now();
        platform->Present(empty);
        micros.push_back(MicrosSince(t0));
    }
    bench::Percentiles(state, micros);
}
BENCHMARK(BM_EmptyClearPresent)->Unit(benchmark::kMillisecond)->Iterations(300);

// A frame as the game runs it: the scene's step (with the passive income ticking and the
// counters changing), then the drawing.
void BM_MainSceneFrame(benchmark::State& state) {
    bench::Game game;
    if (!game.Ready()) return state.SkipWithError(game.Error().c_str());
    engine::Renderer& renderer = game.GetPlatform().GetRenderer();
    std::vector<double> micros, logicMicros;  // logic: the scene's step alone
    const auto rasterisedBefore = renderer.RasterisationCount();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        game.Frames(1);
        logicMicros.push_back(MicrosSince(t0));
        game.Present();
        micros.push_back(MicrosSince(t0));
    }
    state.counters["rasterisations_per_frame"] =
        static_cast<double>(renderer.RasterisationCount() - rasterisedBefore) /
        static_cast<double>(micros.size());
    bench::Percentiles(state, logicMicros, "logic_");
    bench::Percentiles(state, micros);
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The drawing of the same frame again, with no label changed, at every catalogue size, after
// the shop was opened and closed again (its cards made and then off the screen): no text is
// rasterised, and what is off the screen costs nothing.
void BM_MainSceneDrawUnchanged(benchmark::State& state) {
    bench::Game game({.players = static_cast<int>(state.range(0))});
    if (!game.Ready()) return state.SkipWithError(game.Error().c_str());
    game.OpenShop();
    game.CloseShop();
    game.Present();
    engine::Renderer& renderer = game.GetPlatform().GetRenderer();
    const auto rasterisedBefore = renderer.RasterisationCount();
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        game.Present();
        micros.push_back(MicrosSince(t0));
    }
    state.counters["rasterisations"] =
        static_cast<double>(renderer.RasterisationCount() - rasterisedBefore);
    bench::Percentiles(state, micros);
}
BENCHMARK(BM_MainSceneDrawUnchanged)
    ->Apply(bench::AtEveryCatalogueSize)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// Drawing frames of the main screen while the pitch is tapped three times a second: the
// pitch bounces (18 frames of every 20) and three floating "+1" texts rise at a time. Only
// the drawing is timed; the logic runs between the timed parts.
void BM_MainScenePitchBouncing(benchmark::State& state) {
    bench::Game game;
    if (!game.Ready() || !game.SkipTutorial())
        return state.SkipWithError("the main scene did not load");
    engine::Renderer& renderer = game.GetPlatform().GetRenderer();
    const std::vector<engine::Vec2> spots = {{420, 820}, {640, 1000}, {520, 1180}};
    int frame = 0;
    // A tap every 20 frames, lifted the frame after.
    const auto tapAndStep = [&] {
        const bool tap = frame % 20 == 0;
        game.TapFrame({spots[static_cast<size_t>(frame / 20) % spots.size()]}, tap ? 1 : 0);
        ++frame;
    };
    // Frames to the steady state: three texts in the air.
    for (int i = 0; i < 80; ++i) {
        tapAndStep();
        game.Present();
    }
    const auto partlyBefore = renderer.FramesPartlyDrawn();
    const auto fullBefore = renderer.FramesDrawn();
    std::vector<double> micros;
    double redrawnShare = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tapAndStep();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        game.Present();
        micros.push_back(MicrosSince(t0));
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
    bench::Percentiles(state, micros);
}
BENCHMARK(BM_MainScenePitchBouncing)->Unit(benchmark::kMillisecond)->Iterations(300);

// The logic of an idle frame of the main screen alone (past the tutorial, nothing drawn, as
// headless runs do) at every catalogue size, the save on disk, with the heap allocations it
// makes (SQLite's come from its own pool, see engine/store/SqliteMemory.h). The 3,000 frames
// take in the passive income paid five times a second, the income label once a second and the
// battle pass's last-played time every ten seconds.
void BM_MainSceneLogicIdle(benchmark::State& state) {
    bench::Game game({.players = static_cast<int>(state.range(0)), .saveOnDisk = true});
    if (!game.Ready() || !game.SkipTutorial())
        return state.SkipWithError("the main scene did not load");
    game.OpenShop();
    game.CloseShop();
    std::vector<double> micros;
    micros.reserve(20000);
    uint64_t allocations = 0, framesAllocating = 0;
    for (auto _ : state) {
        const uint64_t before = support::HeapAllocations();
        const auto t0 = Clock::now();
        game.Frames(1);
        micros.push_back(MicrosSince(t0));
        const uint64_t made = support::HeapAllocations() - before;
        allocations += made;
        framesAllocating += made > 0;
    }
    const auto n = static_cast<double>(micros.size());
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["share_of_frames_allocating"] = static_cast<double>(framesAllocating) / n;
    bench::Percentiles(state, micros);
}
BENCHMARK(BM_MainSceneLogicIdle)
    ->Apply(bench::AtEveryCatalogueSize)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

// Frames in which ten new fingers tap the pitch while the ten of the frame before lift, the
// save on disk: the hit tests, the gold paid and its labels, the bounce, the floating texts,
// the quests' tap counts, the buy buttons following the purse, and the commit of the frame's
// saved keys; undrawn (as headless runs go) or drawn as a window draws them.
void TenTapFrames(benchmark::State& state, bool drawn) {
    bench::Game game({.saveOnDisk = true});
    if (!game.Ready() || !game::DataManager::instance || !game.SkipTutorial())
        return state.SkipWithError("the main scene did not load");
    const game::DataManager& economy = *game::DataManager::instance;
    std::vector<engine::Vec2> points;
    for (int f = 0; f < 10; ++f) points.push_back({500.0f + 8 * f, 1000.0f + 4 * f});
    // The floating texts' pool fills in the first second of tapping.
    for (int i = 0; i < 60; ++i) {
        game.TapFrame(points, 10);
        if (drawn) game.Present();
    }
    std::vector<double> micros, logicMicros;
    micros.reserve(20000);
    logicMicros.reserve(20000);
    uint64_t allocations = 0;
    const double goldBefore = economy.totalGoldText;
    for (auto _ : state) {
        const uint64_t before = support::HeapAllocations();
        const auto t0 = Clock::now();
        game.TapFrame(points, 10);
        logicMicros.push_back(MicrosSince(t0));
        allocations += support::HeapAllocations() - before;
        if (drawn) game.Present();
        micros.push_back(MicrosSince(t0));
    }
    // Every tap pays at least one gold: fewer would mean the taps missed the pitch.
    if (economy.totalGoldText - goldBefore < 10.0 * static_cast<double>(micros.size()))
        state.SkipWithError("the taps did not reach the pitch");
    state.counters["tweens"] = static_cast<double>(game.GetScene().GetTweens().Count());
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(micros.size());
    if (drawn) bench::Percentiles(state, logicMicros, "logic_");
    bench::Percentiles(state, micros);
}
void BM_MainSceneLogicTenTaps(benchmark::State& state) {
    TenTapFrames(state, false);
}
void BM_MainSceneTenTapsDrawn(benchmark::State& state) {
    TenTapFrames(state, true);
}
BENCHMARK(BM_MainSceneLogicTenTaps)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_MainSceneTenTapsDrawn)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Closing the game at every catalogue size, the shop's list made: the scene's objects and
// their components destroyed, the save written, the platform closed.
void BM_CloseTheGame(benchmark::State& state) {
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<bench::Game>(
            bench::GameOptions{.players = static_cast<int>(state.range(0)), .saveOnDisk = true});
        if (!game->Ready()) return state.SkipWithError(game->Error().c_str());
        game->OpenShop();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        game.reset();
        micros.push_back(MicrosSince(t0));
    }
    bench::Percentiles(state, micros);
}
BENCHMARK(BM_CloseTheGame)
    ->Apply(bench::AtEveryCatalogueSize)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
