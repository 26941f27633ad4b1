// The passive income: its sum over a full catalogue, and a frame that pays one part of it into
// the gold on a real save file.
#include <benchmark/benchmark.h>

#include <deque>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Culture.h"
#include "engine/ui/Text.h"
#include "game/economy/DataManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/UpgradeSO.h"

namespace {

constexpr int kPlayers = 47;  // the size of the shipped catalogue

// A club whose whole catalogue is owned, each player at level 10.
struct Club {
    explicit Club(std::unique_ptr<engine::PreferenceStore> s) : store(std::move(s)), scene(clock) {
        engine::Log::SetConsoleEnabled(false);  // the team power lines
        scene.services.prefs = store.get();
        scene.services.culture = &engine::Culture::ByName("en-US");
        dm = &scene.CreateObject("DataManager").Add<game::DataManager>();
        dm->goldText = &scene.CreateObject("Gold").Add<engine::Text>();
        for (int i = 0; i < kPlayers; ++i) {
            game::UpgradeSO p;
            p.cpsPerLevel = 1.5 + i;
            catalogue.push_back(p);
            dm->upgrades.push_back(&catalogue.back());
            store->SetInt("Upgrade" + std::to_string(i), 10);
        }
        um = &scene.CreateObject("UpgradeManager").Add<game::UpgradeManager>();
        um->addCarrotsFrequency = 60;  // a part every frame
        scene.Start();
    }
    void Frame() {
        clock.AdvanceSeconds(1.0 / 60);
        scene.Step(1.0 / 60);
    }

    std::unique_ptr<engine::PreferenceStore> store;
    engine::ManualClock clock;
    engine::Scene scene;
    std::deque<game::UpgradeSO> catalogue;
    game::DataManager* dm = nullptr;
    game::UpgradeManager* um = nullptr;
};

void BM_CarrotsPerSecond(benchmark::State& state) {
    Club club(engine::PreferenceStore::InMemory());
    for (auto _ : state) {
        double perSecond = club.um->GetCarrotsPerSecond();
        benchmark::DoNotOptimize(perSecond);
    }
    state.counters["players"] = kPlayers;
}
BENCHMARK(BM_CarrotsPerSecond);

// One frame in which a part is paid: the sum, the gold label, the saved gold and the store's
// commit of the frame.
void BM_FramePayingAPart(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "pt-bench-income";
    std::filesystem::remove_all(dir);
    {
        Club club(engine::PreferenceStore::Open(dir / "save.db"));
        engine::Connection commit = club.scene.onFrameEnd.Add([&] { club.store->CommitFrame(); });
        for (int i = 0; i < 120; ++i) club.Frame();  // past the first second
        for (auto _ : state) club.Frame();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FramePayingAPart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
