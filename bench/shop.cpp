// The player shop with a catalogue of 1,000 players, in the real main scene run headless:
// building the all-players list (the cards and the frame that starts and lays them out),
// one purchase with the refresh of its card, and frames while the list scrolls, with and
// without drawing. The purchase benchmarks also run on 100 players, to show that a purchase
// costs the same whatever the size of the list.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/run/GameRunner.h"
#include "engine/text/IsoTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/GameRegistration.h"
#include "game/economy/DataManager.h"
#include "game/shell/UIShopManager.h"
#include "game/squad/ElevenManager.h"
#include "game/squad/ListCulling.h"
#include "game/squad/ShopManager.h"
#include "game/squad/UpgradeButton.h"
#include "game/squad/UpgradeSO.h"

namespace {

const std::filesystem::path kContent =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

// Players with the real portrait layers in turn, every position, prices rising slowly.
std::vector<game::UpgradeSO> MakeCatalogue(int count) {
    std::vector<game::UpgradeSO> players(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        game::UpgradeSO& p = players[static_cast<size_t>(i)];
        p.bodyImage = "players/body-" + std::to_string(i % 3) + ".svg";
        p.kitImage = "players/kit-" + std::to_string(i % 6) + ".svg";
        p.faceImage = "players/face-" + std::to_string(i % 5) + ".svg";
        p.hairImage = "players/hair-" + std::to_string(i % 6) + ".svg";
        p.title = "Generated Player " + std::to_string(i);
        p.gen = 6 + i / 4;
        p.pos = static_cast<game::PlayerPos>(i % game::kSlotCount);
        p.basePrice = 100.0 * (1.0 + i * 0.05);
        p.cpsPerLevel = p.basePrice / 50;
        // Flat prices: a benchmark that buys the same players again and again never runs into
        // a price beyond any purse; the price curve costs the same to compute either way.
        p.coefficient = 1.0f;
    }
    return players;
}

// The game's main scene, headless, with the generated catalogue in place of the authored one.
struct Game {
    std::vector<game::UpgradeSO> players;
    std::unique_ptr<engine::GameRunner> runner;
    game::ShopManager* shop = nullptr;

    explicit Game(int count) : players(MakeCatalogue(count)) {
        engine::Log::SetConsoleEnabled(false);
        game::RegisterGameComponents();
        engine::RunOptions options;
        options.contentDir = kContent;
        options.headless = true;
        options.seed = 1;
        options.language = "English";
        options.culture = "en-US";
        options.clockStart = engine::UtcTime(*engine::ParseIsoUtc("2026-12-23T06:00:00Z"));
        runner = std::make_unique<engine::GameRunner>(options);
        if (const std::string error = runner->Load(); !error.empty()) {
            fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        std::vector<const game::UpgradeSO*> catalogue;
        for (const auto& p : players) catalogue.push_back(&p);
        engine::Scene& scene = runner->GetScene();
        shop = scene.Find("Squad")->Get<game::ShopManager>();
        shop->upgrades = catalogue;
        scene.Find("Squad")->Get<game::ElevenManager>()->upgrades = catalogue;
        scene.Find("DataManager")->Get<game::DataManager>()->upgrades = catalogue;
        if (const std::string error = runner->Begin(); !error.empty()) {
            fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        Frames(30);
    }
    ~Game() { engine::Log::SetConsoleEnabled(true); }

    engine::Scene& GetScene() { return runner->GetScene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runner->Frame();
    }
    // Slides the shop in and waits for it to settle.
    void OpenShop() {
        game::UIShopManager::instance->ShopPanelOpen();
        shop->OpenAllPlayersPanel();
        Frames(30);
    }
    engine::ScrollView& List() {
        return *GetScene().Find("Canvas/Panels/ShopPanel/AllPlayers")->Get<engine::ScrollView>();
    }
    void Step() {
        GetScene().Step(1.0 / 60);
        GetScene().Input().EndFrame();
    }
};

// Clearing the list and making every card again, then the frame that starts the new cards'
// components, lays the list out and frees the old cards.
void BM_BuildAllPlayersList(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        game.shop->SpawnButtons();
        game.Step();
    }
    state.counters["cards"] = static_cast<double>(game.shop->upgradeButtonsParent->ChildCount());
}
BENCHMARK(BM_BuildAllPlayersList)->Arg(1000)->Unit(benchmark::kMillisecond);

// One paid level from a card: the charge, the level, the refresh of that one card, the
// events, the fielding with its pop-up when the player is not fielded, the team power.
void BM_PurchaseFromACard(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Game game(count);
    auto* dm = game::DataManager::instance;
    int levelsBefore = 0;
    for (int p = 0; p < count; ++p) levelsBefore += game.shop->GetUpgradeLevel(p);
    int i = 0;
    int64_t bought = 0;
    for (auto _ : state) {
        dm->totalGoldText = 1e12;  // a late-game purse: every level is affordable
        auto* card = game.shop->upgradeButtonsParent->Child(static_cast<size_t>(i))
                         ->Get<game::UpgradeButton>();
        card->upgradeButton->Click();
        i = (i + 7) % count;
        ++bought;
    }
    int levelsAfter = 0;
    for (int p = 0; p < count; ++p) levelsAfter += game.shop->GetUpgradeLevel(p);
    if (levelsAfter - levelsBefore != bought) state.SkipWithError("a purchase was refused");
}
BENCHMARK(BM_PurchaseFromACard)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The refresh of one card alone: its level, income, price and power labels.
void BM_RefreshOneCard(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Game game(count);
    int i = 0;
    for (auto _ : state) {
        game.shop->UpdateVisuals(i);
        i = (i + 7) % count;
    }
}
BENCHMARK(BM_RefreshOneCard)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A frame while the player drags the open list: the scroll step and the scene's frame, then
// (when drawn) the frame drawn headless at 1080 x 1920 by SDL's software renderer. Without
// culling, every card of the list is drawn each frame.
void ScrollFrames(benchmark::State& state, bool draw, bool cull) {
    Game game(static_cast<int>(state.range(0)));
    game.OpenShop();
    engine::ScrollView& list = game.List();
    if (!cull) {
        list.Object().Get<game::ListCulling>()->SetEnabled(false);
        for (const auto& card : list.content->Object().Children())
            card->Get<engine::CanvasGroup>()->alpha = 1;
    }
    // The textures of what shows are made before the timing starts.
    if (draw)
        for (int i = 0; i < 3; ++i) game.runner->GetPlatform().Present(game.GetScene());
    float step = -45;  // dragging up moves the list towards its end
    for (auto _ : state) {
        list.ScrollBy({0, step});
        const float at = list.NormalizedPosition();
        if (at >= 1 || at <= 0) step = -step;
        game.Step();
        if (draw) game.runner->GetPlatform().Present(game.GetScene());
    }
}
void BM_ScrollFrameLogic(benchmark::State& state) {
    ScrollFrames(state, false, true);
}
void BM_ScrollFrameDrawn(benchmark::State& state) {
    ScrollFrames(state, true, true);
}
void BM_ScrollFrameDrawnWithoutCulling(benchmark::State& state) {
    ScrollFrames(state, true, false);
}
BENCHMARK(BM_ScrollFrameLogic)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFrameDrawn)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFrameDrawnWithoutCulling)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
