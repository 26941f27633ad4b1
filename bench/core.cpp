// Frame step and event costs of the engine core.
#include <benchmark/benchmark.h>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "support/BenchGame.h"
#include "support/CountingAllocator.h"

namespace {

// A component that does a little work every frame, like most of the game's do.
class Idle : public engine::Component {
  public:
    int frames = 0;
    void OnFrame(float) override { ++frames; }
};

void BM_FrameOf1000IdleComponents(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Scene scene(clock);
    // A hundred groups of ten children give 1,000 Idle components spread over 1,100 scene objects,
    // since the groups carry none themselves.
    for (int i = 0; i < 100; ++i) {
        engine::SceneObject& group = scene.CreateObject("Group" + std::to_string(i));
        for (int j = 0; j < 10; ++j)
            scene.CreateObject("Item" + std::to_string(j), &group).Add<Idle>();
    }
    scene.Start();
    for (int i = 0; i < 10; ++i) scene.Step(1.0 / 60);  // past the first frames' set-up
    // Read after the build and the ten warm-up steps, so their allocations stay out of the
    // per-frame figure.
    const long long before = static_cast<long long>(support::HeapAllocations());
    long long frames = 0;
    for (auto _ : state) {
        scene.Step(1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(static_cast<long long>(support::HeapAllocations()) - before) /
        static_cast<double>(frames);
}
BENCHMARK(BM_FrameOf1000IdleComponents);

void BM_RaiseEventWithThreeHandlers(benchmark::State& state) {
    engine::Event<int> e;
    int sum = 0;
    // All three handlers change the same sum. Called in the order added with v = 3, they take it
    // from 0 to 3, 0 and -1, and the next raise brings it back to 0, so it stays small however
    // long the loop runs.
    engine::Connection a = e.Add([&](int v) { sum += v; });
    engine::Connection b = e.Add([&](int v) { sum ^= v; });
    engine::Connection c = e.Add([&](int v) { sum -= v / 2; });
    for (auto _ : state) {
        e.Raise(3);
        // Makes the sum count as used, so the compiler cannot drop the handlers' arithmetic.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RaiseEventWithThreeHandlers);

}  // namespace

BENCHMARK_MAIN();
