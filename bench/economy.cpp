// Idle notation against plain printf formatting, and the cost of taps from input to saved gold.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Collider2D.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Culture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"
#include "game/economy/BonusParticle.h"
#include "game/economy/BonusParticlesManager.h"
#include "game/economy/DataManager.h"
#include "game/economy/DoubleUtilities.h"
#include "game/economy/EconomyRegistration.h"
#include "game/economy/InputManager.h"
#include "game/economy/Pitch.h"

namespace {

// Gold amounts from a few coins to beyond the last suffix.
std::vector<double> Magnitudes() {
    std::vector<double> values;
    double v = 3.14159;
    // The steps run from 3.14 through 33.6 and 360 up to about 7.6e48. A factor of 10.7 instead of
    // 10 also changes the leading digits from one value to the next.
    for (int i = 0; i < 48; ++i) {
        values.push_back(v);
        v *= 10.7;
    }
    return values;
}

void BM_ToIdleNotation(benchmark::State& state) {
    const auto values = Magnitudes();
    const engine::Culture& culture = engine::Culture::ByName("tr-TR");
    size_t i = 0;
    for (auto _ : state) {
        std::string text = game::DoubleUtilities::ToIdleNotation(values[i], culture);
        benchmark::DoNotOptimize(text);
        // One value is formatted per pass, and the index wraps from 47 to 0, so the reported time
        // is an average over all magnitudes.
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_ToIdleNotation);

void BM_SnprintfTwoDecimals(benchmark::State& state) {
    const auto values = Magnitudes();
    size_t i = 0;
    for (auto _ : state) {
        // snprintf returns the length it needed, which line-by-line use as a string size allows
        // only if nothing was cut off. The largest value here takes 52 characters, and no finite
        // double needs more than 313 with two decimals.
        char buf[512];
        const int n = std::snprintf(buf, sizeof buf, "%.2f", values[i]);
        std::string text(buf, static_cast<size_t>(n));
        benchmark::DoNotOptimize(text);
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_SnprintfTwoDecimals);

// A frame in which ten fingers tap the pitch: hit tests, gold paid and labels set for each,
// the bounce, the floating texts, and the store's commit of the frame on a real file.
void BM_FrameOfTenTaps(benchmark::State& state) {
    engine::RegisterUiComponents();
    game::RegisterEconomyTypes();
    engine::Log::SetConsoleEnabled(false);  // the team power lines
    const auto dir = std::filesystem::temp_directory_path() / "pt-bench-taps";
    // A save left by an interrupted run would give this one a different starting state.
    std::filesystem::remove_all(dir);
    // The scene gets only a raw pointer to the store, so the store is declared first and is
    // destroyed after the scene.
    auto store = engine::PreferenceStore::Open(dir / "save.db");
    engine::ManualClock clock;
    engine::Scene scene(clock);
    scene.services.prefs = store.get();
    scene.services.culture = &engine::Culture::ByName("en-US");
    engine::Connection commit = scene.onFrameEnd.Add([&] { store->CommitFrame(); });

    auto& dm = scene.CreateObject("DataManager").Add<game::DataManager>();
    dm.goldText = &scene.CreateObject("Gold").Add<engine::Text>();
    scene.CreateObject("InputManager").Add<game::InputManager>();
    engine::SceneObject& pitchObject = scene.CreateObject("Pitch");
    auto& pitch = pitchObject.Add<game::Pitch>();
    engine::SceneObject& renderer = scene.CreateObject("PitchRenderer", &pitchObject);
    renderer.SetTag("Stadium");
    renderer.Add<engine::Collider2D>().size = {8, 8};
    pitch.pitchRenderer = &renderer;
    engine::SceneObject& particles = scene.CreateObject("Bonus");
    auto& bonus = particles.Add<game::BonusParticlesManager>();
    engine::SceneObject& templ = scene.CreateObject("Template", &particles);
    templ.SetActive(false);
    templ.Add<game::BonusParticle>().bonusText = &templ.Add<engine::Text>();
    bonus.bonusParticleTemplate = &templ;
    bonus.carrotManager = &dm;
    scene.Start();

    auto frame = [&] {
        // Ten touches with ids 0 to 9, spread from (500, 900) to (572, 936).
        for (int f = 0; f < 10; ++f)
            scene.Input().touches.push_back(
                {f, engine::TouchPhase::Began, {500.0f + 8 * f, 900.0f + 4 * f}});
        // The clock moves by the same sixtieth of a second as the step, so code reading either one
        // sees the same time pass.
        clock.AdvanceSeconds(1.0 / 60);
        scene.Step(1.0 / 60);
        scene.Input().EndFrame();
        // The touches are appended anew in each frame; without this the second frame would carry
        // twenty of them.
        scene.Input().touches.clear();
    };
    for (int i = 0; i < 120; ++i) frame();  // the pool holds a second's texts
    for (auto _ : state) frame();
    state.counters["taps_per_frame"] = 10;
    // The rate is taps per second and its inverse is seconds per tap, printed with an SI prefix.
    // For example, 1000 frames in 0.05 s are 10000 taps, or 5e-6 s each, shown as 5u.
    state.counters["us_per_tap"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::OneK::kIs1000);
    // The handler captures the store by reference, so it is detached while the store still exists.
    commit.Disconnect();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameOfTenTaps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
