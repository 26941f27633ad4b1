/*
 * Builds a repeatable headless game for benchmarks to drive, and turns their timings into
 * counters. Construction loads the scene, swaps in the generated catalogue if there is one, begins
 * the scene and runs the settling frames. If loading or beginning fails, the runner is dropped and
 * the error text kept, so callers must check for readiness before using anything that goes through
 * the runner. Frames then advance either through the whole runner or through the scene alone,
 * which leaves the runner's other work out of a measurement.
 */
#include "BenchGame.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/text/IsoTime.h"
#include "engine/ui/Button.h"
#include "game/GameRegistration.h"
#include "game/economy/DataManager.h"
#include "game/shell/UIShopManager.h"
#include "game/squad/ElevenManager.h"
#include "game/squad/ShopManager.h"

#ifndef PT_CONTENT_DIR
// A relative path: without a definition from the build, it is resolved against the working
// directory.
#define PT_CONTENT_DIR "content"
#endif

namespace bench {

std::vector<game::UpgradeSO> MakeCatalogue(int count) {
    // A negative count gives an empty catalogue, as zero does.
    std::vector<game::UpgradeSO> players(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        game::UpgradeSO& p = players[static_cast<size_t>(i)];
        p.bodyImage = "players/body-" + std::to_string(i % 3) + ".svg";
        p.kitImage = "players/kit-" + std::to_string(i % 6) + ".svg";
        p.faceImage = "players/face-" + std::to_string(i % 5) + ".svg";
        p.hairImage = "players/hair-" + std::to_string(i % 6) + ".svg";
        p.title = "Generated Player " + std::to_string(i);
        // Integer division puts four players in each gen: 0 to 3 get 6, 4 to 7 get 7.
        p.gen = 6 + i / 4;
        p.pos = static_cast<game::PlayerPos>(i % game::kSlotCount);
        // Each player adds 5 to the price: player 0 costs 100, player 20 costs 200.
        p.basePrice = 100.0 * (1.0 + i * 0.05);
        p.cpsPerLevel = p.basePrice / 50;
        p.coefficient = 1.0f;
    }
    return players;
}

void AtEveryCatalogueSize(benchmark::internal::Benchmark* b) {
    for (int size : kCatalogueSizes) b->Arg(size);
    b->ArgName("players");
}

Game::Game(GameOptions o) : players(MakeCatalogue(o.players)) {
    engine::Log::SetConsoleEnabled(false);
    game::RegisterGameComponents();
    engine::RunOptions options;
    options.contentDir = PT_CONTENT_DIR;
    options.headless = true;
    options.seed = 1;
    options.language = "English";
    options.culture = "en-US";
    options.clockStart = engine::UtcTime(*engine::ParseIsoUtc("2026-12-23T06:00:00Z"));
    if (o.saveOnDisk) {
        static int made = 0;
        // The process id separates programs running at once, the counter separates games within
        // one program.
        saveDir = std::filesystem::temp_directory_path() /
                  ("pt-bench-" + std::to_string(getpid()) + "-" + std::to_string(++made));
        // A process id can come round again, so a folder left under this name is cleared first.
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        options.saveFile = saveDir / "save.db";
    }
    runner = std::make_unique<engine::GameRunner>(options);
    if (error = runner->Load(); !error.empty()) {
        runner.reset();
        return;
    }
    // The catalogue goes in after Load, when the objects exist, and before Begin starts the scene
    // on it.
    if (!players.empty()) {
        std::vector<const game::UpgradeSO*> catalogue;
        // These point into the member vector, which must not be resized while the runner lives.
        for (const auto& p : players) catalogue.push_back(&p);
        engine::Scene& scene = runner->GetScene();
        scene.Find("Squad")->Get<game::ShopManager>()->upgrades = catalogue;
        scene.Find("Squad")->Get<game::ElevenManager>()->upgrades = catalogue;
        scene.Find("DataManager")->Get<game::DataManager>()->upgrades = catalogue;
    }
    if (error = runner->Begin(); !error.empty()) {
        runner.reset();
        return;
    }
    Frames(o.settleFrames);
}

Game::~Game() {
    // The runner goes first, so the game has ended before its save folder is deleted.
    runner.reset();
    if (!saveDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
    }
    engine::Log::SetConsoleEnabled(true);
}

void Game::Frames(int n) {
    for (int i = 0; i < n; ++i) runner->Frame();
}

void Game::Present() {
    runner->GetPlatform().Present(runner->GetScene());
}

bool Game::SkipTutorial() {
    for (int panel = 1; panel <= 4; ++panel) {
        engine::SceneObject* o =
            GetScene().Find("TutorialCanvas/TutorialPanel" + std::to_string(panel) + "/NextButton");
        engine::Button* next = o ? o->Get<engine::Button>() : nullptr;
        if (!next) return false;
        next->Click();
        runner->Frame();
    }
    Frames(60);
    return true;
}

void Game::OpenShop() {
    game::UIShopManager::instance->ShopPanelOpen();
    GetScene().Find("Squad")->Get<game::ShopManager>()->OpenAllPlayersPanel();
    Frames(30);
}

void Game::CloseShop() {
    game::UIShopManager::instance->ShopPanelClose();
    Frames(30);
}

void Game::Step() {
    GetScene().Step(1.0 / 60);
    GetScene().Input().EndFrame();
}

// Points are reused in turn: three fingers on two points land on 0, 1, 0. `points` must not be
// empty when `count` is above zero.
void Game::TapFrame(const std::vector<engine::Vec2>& points, int count) {
    engine::InputState& input = GetScene().Input();
    // The fingers of the last frame, stationary since its end, lift now.
    for (engine::Touch& t : input.touches) t.phase = engine::TouchPhase::Ended;
    for (int f = 0; f < count; ++f)
        input.touches.push_back({nextTouchId++, engine::TouchPhase::Began,
                                 points[static_cast<size_t>(f) % points.size()]});
    runner->Frame();
}

// Sorts its own copy, so the caller's order stays. With 2000 samples the median is index 1000 and
// the 95th percentile index 1900; no samples, no counters.
void Percentiles(benchmark::State& state, std::vector<double> micros, const std::string& prefix) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters[prefix + "median_us"] = micros[micros.size() / 2];
    state.counters[prefix + "p95_us"] =
        micros[std::min(micros.size() - 1, micros.size() * 95 / 100)];
}

}  // namespace bench
