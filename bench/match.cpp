// The match screen in the real main scene, headless: the match's frame logic with a full
// commentary feed (and the heap allocations it makes, which should be none), the whole scene's
// step while a match is shown, and one move from its button to its applied outcome.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/run/GameRunner.h"
#include "game/GameRegistration.h"
#include "game/league/MatchEngine.h"
#include "support/BenchGame.h"
#include "support/CountingAllocator.h"

#ifndef PT_CONTENT_DIR
#define PT_CONTENT_DIR "content"
#endif

namespace {

struct Match {
    std::unique_ptr<engine::GameRunner> runner;
    game::MatchEngine* engine = nullptr;
    engine::SceneObject* screen = nullptr;
};

// The main scene past its start, with a match shown between even teams and three lines in the
// feed (the most it keeps).
Match StartMatch() {
    engine::Log::SetConsoleEnabled(false);
    game::RegisterGameComponents();
    engine::RunOptions options;
    options.contentDir = PT_CONTENT_DIR;
    options.headless = true;
    options.culture = "en-US";
    options.language = "English";
    options.seed = 1;
    options.clockStart = engine::UtcTime{std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}};
    Match m;
    m.runner = std::make_unique<engine::GameRunner>(options);
    if (!m.runner->Load().empty() || !m.runner->Begin().empty()) return {};
    for (int i = 0; i < 60; ++i) m.runner->Frame();
    engine::Scene& scene = m.runner->GetScene();
    m.screen = scene.Find("Canvas/MatchScreen");
    engine::SceneObject* match = scene.Find("Match");
    m.engine = match ? match->Get<game::MatchEngine>() : nullptr;
    if (!m.screen || !m.engine) return {};
    m.engine->OpponentTeamConfig(30, 30, 30);
    m.engine->MyTeamConfig(30, 30, 30);
    m.engine->CalculateRate();
    m.screen->SetActive(true);
    for (int i = 0; i < 3; ++i) m.engine->AnnouncerText("A crisp pass finds its man!");
    for (int i = 0; i < 60; ++i) m.runner->Frame();
    return m;
}

void Percentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p95_us"] = micros[std::min(micros.size() - 1, micros.size() * 95 / 100)];
}

// The components of the match: the engine and everything on the match screen.
std::vector<engine::Component*> MatchComponents(const Match& m) {
    std::vector<engine::Component*> out{m.engine};
    std::vector<const engine::SceneObject*> stack{m.screen};
    while (!stack.empty()) {
        const engine::SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveSelf()) continue;
        for (const auto& c : o->Components()) out.push_back(c.get());
        for (const auto& child : o->Children()) stack.push_back(child.get());
    }
    return out;
}

// The match's own frame logic with a full feed and no move: the engine's frame loop (rates
// capped, feed trimmed, phase checked, labels) and the screen's components' frames.
void BM_MatchFrameLogic(benchmark::State& state) {
    Match m = StartMatch();
    if (!m.engine) {
        state.SkipWithError("the match screen did not load");
        return;
    }
    const std::vector<engine::Component*> parts = MatchComponents(m);
    std::vector<double> micros;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const uint64_t before = support::HeapAllocations();
        for (engine::Component* c : parts) c->OnFrame(1.0f / 60);
        allocations += support::HeapAllocations() - before;
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(micros.size());
    state.counters["feed_lines"] = static_cast<double>(m.engine->announcerParents->ChildCount());
    Percentiles(state, micros);
    const uint64_t withoutMove = allocations;
    // The count sees allocations: a new commentary line makes some.
    const uint64_t beforeLine = support::HeapAllocations();
    m.engine->AnnouncerText("Lovely ball through the middle!");
    state.counters["allocations_of_a_new_line"] =
        static_cast<double>(support::HeapAllocations() - beforeLine);
    if (withoutMove != 0) state.SkipWithError("a match frame without a move allocated");
}
BENCHMARK(BM_MatchFrameLogic)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The whole scene's step (every component, routines, tweens; no drawing) while a match is
// shown with a full feed.
void BM_MatchSceneStep(benchmark::State& state) {
    Match m = StartMatch();
    if (!m.engine) {
        state.SkipWithError("the match screen did not load");
        return;
    }
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        m.runner->Frame();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    Percentiles(state, micros);
}
BENCHMARK(BM_MatchSceneStep)->Unit(benchmark::kMicrosecond)->Iterations(600);

// One pass from its button to its applied outcome: the press, the second's wait in frames of
// the scene, the outcome with its line and labels, and the next frame's trimming.
void BM_OneMove(benchmark::State& state) {
    Match m = StartMatch();
    if (!m.engine) {
        state.SkipWithError("the match screen did not load");
        return;
    }
    std::vector<double> micros;
    for (auto _ : state) {
        // Every pass from a fresh attack with the same chance.
        m.engine->AttackState();
        m.engine->pass = 60;
        const auto t0 = std::chrono::steady_clock::now();
        m.engine->PassButtonn();
        while (m.engine->MoveRunning()) m.runner->Frame();
        m.runner->Frame();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    Percentiles(state, micros);
}
BENCHMARK(BM_OneMove)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
