// The player shop with generated catalogues of 10, 1,000 and 10,000 players, in the real main
// scene run headless: building the all-players list, one purchase with the refresh of its card,
// and frames while the list scrolls, with and without drawing. What shows is a few cards
// whatever the catalogue's size, so each should cost the same at every size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/economy/DataManager.h"
#include "game/squad/ShopManager.h"
#include "game/squad/UpgradeButton.h"
#include "support/BenchGame.h"

namespace {

using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

game::ShopManager& Shop() {
    return *game::ShopManager::instance;
}

engine::ScrollView& AllPlayersList(bench::Game& game) {
    return *game.GetScene().Find("Canvas/Panels/ShopPanel/AllPlayers")->Get<engine::ScrollView>();
}

// Making the all-players list again, then the frame that starts the new cards' components,
// lays the list out and frees the old cards.
void BM_BuildAllPlayersList(benchmark::State& state) {
    bench::Game game({.players = static_cast<int>(state.range(0)), .settleFrames = 30});
    if (!game.Ready()) return state.SkipWithError(game.Error().c_str());
    for (auto _ : state) {
        Shop().SpawnButtons();
        game.Step();
    }
    state.counters["cards"] = static_cast<double>(Shop().upgradeButtonsParent->ChildCount());
}
BENCHMARK(BM_BuildAllPlayersList)
    ->Apply(bench::AtEveryCatalogueSize)
    ->Unit(benchmark::kMillisecond);

// One paid level from a card on the open list: the charge, the level, the refresh of that
// card, the events, the fielding with its pop-up when the player is not fielded, the team
// power, and the frame that follows.
void BM_PurchaseFromACard(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    bench::Game game({.players = count, .settleFrames = 30});
    if (!game.Ready()) return state.SkipWithError(game.Error().c_str());
    game.OpenShop();
    auto* dm = game::DataManager::instance;
    int levelsBefore = 0;
    for (int p = 0; p < count; ++p) levelsBefore += Shop().GetUpgradeLevel(p);
    int64_t bought = 0;
    int i = 0;
    std::vector<double> micros;
    for (auto _ : state) {
        dm->totalGoldText = 1e12;  // a late-game purse: every level is affordable
        engine::SceneObject* row = Shop().upgradeButtonsParent->Child(static_cast<size_t>(i));
        auto* card = row ? row->Get<game::UpgradeButton>() : nullptr;
        if (!card) return state.SkipWithError("no card to buy from");
        const auto t0 = Clock::now();
        card->upgradeButton->Click();
        game.Step();
        micros.push_back(MicrosSince(t0));
        i = (i + 1) % static_cast<int>(Shop().upgradeButtonsParent->ChildCount());
        ++bought;
    }
    int levelsAfter = 0;
    for (int p = 0; p < count; ++p) levelsAfter += Shop().GetUpgradeLevel(p);
    if (levelsAfter - levelsBefore != bought) state.SkipWithError("a purchase was refused");
    bench::Percentiles(state, micros);
}
BENCHMARK(BM_PurchaseFromACard)
    ->Apply(bench::AtEveryCatalogueSize)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

// A frame while the player drags the open list: the scroll step and the scene's frame, then
// (when drawn) the frame drawn headless at 1080 x 1920 by SDL's software renderer.
void ScrollFrames(benchmark::State& state, bool draw) {
    bench::Game game({.players = static_cast<int>(state.range(0)), .settleFrames = 30});
    if (!game.Ready()) return state.SkipWithError(game.Error().c_str());
    game.OpenShop();
    engine::ScrollView& list = AllPlayersList(game);
    // The textures of what shows are made before the timing starts.
    if (draw)
        for (int i = 0; i < 3; ++i) game.Present();
    float step = -45;  // dragging up moves the list towards its end
    std::vector<double> micros, logicMicros;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        list.ScrollBy({0, step});
        const float at = list.NormalizedPosition();
        if (at >= 1 || at <= 0) step = -step;
        game.Step();
        logicMicros.push_back(MicrosSince(t0));
        if (draw) game.Present();
        micros.push_back(MicrosSince(t0));
    }
    if (draw) bench::Percentiles(state, logicMicros, "logic_");
    bench::Percentiles(state, micros);
}
void BM_ScrollFrameLogic(benchmark::State& state) {
    ScrollFrames(state, false);
}
void BM_ScrollFrameDrawn(benchmark::State& state) {
    ScrollFrames(state, true);
}
BENCHMARK(BM_ScrollFrameLogic)
    ->Apply(bench::AtEveryCatalogueSize)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);
BENCHMARK(BM_ScrollFrameDrawn)
    ->Apply(bench::AtEveryCatalogueSize)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
