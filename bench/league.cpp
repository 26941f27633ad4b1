// League play in the real main scene run headless: rebuilding the league list (every row
// made again from the template, then the frame that starts the new rows and frees the old),
// opening the match panel of a team (the panel's labels and crests and the engine's set-up),
// and a frame of the open League tab, with and without drawing it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/run/GameRunner.h"
#include "engine/text/IsoTime.h"
#include "game/GameRegistration.h"
#include "game/league/LeagueManager.h"
#include "game/league/MatchManager.h"
#include "game/shell/UIShopManager.h"

namespace {

const std::filesystem::path kContent =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

// The game's main scene, headless, a new club with the League tab open.
struct Game {
    std::unique_ptr<engine::GameRunner> runner;

    Game() {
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
        for (const std::string& error : {runner->Load(), runner->Begin()})
            if (!error.empty()) {
                fprintf(stderr, "%s\n", error.c_str());
                std::abort();
            }
        Frames(30);
        game::UIShopManager::instance->LeaguePanelOpen();
        Frames(30);
    }
    ~Game() { engine::Log::SetConsoleEnabled(true); }

    engine::Scene& GetScene() { return runner->GetScene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runner->Frame();
    }
    void Step() {
        GetScene().Step(1.0 / 60);
        GetScene().Input().EndFrame();
    }
};

void BM_RebuildLeagueList(benchmark::State& state) {
    Game game;
    game::LeagueManager& league = *game::LeagueManager::instance;
    for (auto _ : state) {
        league.SpawnTeams(league.GetTeams());
        game.Step();
    }
    size_t rows = 0;
    for (auto* slot : league.levelButtonParents) rows += slot->ChildCount();
    if (rows != league.GetTeams().size()) state.SkipWithError("not one row per team");
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_RebuildLeagueList)->Unit(benchmark::kMicrosecond);

// The panel of each of the first eleven teams in turn, closed again in between (which
// rebuilds the list, as a player's close does).
void BM_OpenMatchPanel(benchmark::State& state) {
    Game game;
    game::MatchManager& match = *game::MatchManager::instance;
    const bool withClose = state.range(0) != 0;
    int i = 0;
    for (auto _ : state) {
        match.PlayMatch(i);
        if (withClose) match.CloseMatchPanel();
        i = (i + 1) % 11;
    }
    if (!match.matchPanel) state.SkipWithError("no match panel");
}
BENCHMARK(BM_OpenMatchPanel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame of the open League tab: the scene's step, and when drawn the frame drawn headless
// at 1080 x 1920 by SDL's software renderer.
void LeagueTabFrames(benchmark::State& state, bool draw) {
    Game game;
    if (draw)
        for (int i = 0; i < 3; ++i) game.runner->GetPlatform().Present(game.GetScene());
    for (auto _ : state) {
        game.Step();
        if (draw) game.runner->GetPlatform().Present(game.GetScene());
    }
}
void BM_LeagueTabFrameLogic(benchmark::State& state) {
    LeagueTabFrames(state, false);
}
void BM_LeagueTabFrameDrawn(benchmark::State& state) {
    LeagueTabFrames(state, true);
}
BENCHMARK(BM_LeagueTabFrameLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeagueTabFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
