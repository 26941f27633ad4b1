// The battle pass in the real main scene run headless, on a season of 30 and of 300 days:
// building the pass (every column made again, then the frame that starts the new boxes, lays
// the rows out, sizes the scroll content and frees the old boxes), and frames while the
// player drags the open pass sideways, with and without drawing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/run/GameRunner.h"
#include "engine/text/IsoTime.h"
#include "engine/ui/ScrollView.h"
#include "game/GameRegistration.h"
#include "game/battlepass/BattlePassSystem.h"
#include "game/battlepass/SeasonData.h"

namespace {

// Found from this source file's own path, two steps up from bench/battlepass.cpp, so with an
// absolute path from the compiler the bench can be started in any folder.
const std::filesystem::path kContent =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

// A season of `days` days with every reward kind in turn and a gift every fifth day.
game::Season MakeSeason(int days) {
    using game::RewardType;
    game::Season s;
    s.Duration = 24 * days;
    const RewardType kinds[] = {RewardType::Gold, RewardType::Energy, RewardType::Bomb,
                                RewardType::Fans, RewardType::Speed};
    for (int i = 0; i < days; ++i) {
        game::Day d;
        // The kinds repeat every five days while the amount grows by one a day: the first day
        // gives 100 Gold, the seventh 106 Energy.
        d.compoundReward = {false, {{kinds[i % 5], 100.0f + static_cast<float>(i)}}};
        // Days 5, 10, 15 and so on hold two rewards and set the flag. The others give 50 of the
        // kind two places further on, wrapping round: Bomb on the first day, Gold on the fourth.
        d.goldenCompoundReward =
            i % 5 == 4
                ? game::CompoundReward{true, {{RewardType::Gold, 500}, {RewardType::Bomb, 5}}}
                : game::CompoundReward{false, {{kinds[(i + 2) % 5], 50}}};
        // The first day needs no XP; the second needs 21, the third 22.
        d.requiredXp = i == 0 ? 0.0f : 20.0f + static_cast<float>(i);
        s.Days.push_back(d);
    }
    return s;
}

// The pass is given the address of season, so season must stay in place while the runner lives. It
// is declared first and is therefore destroyed after the runner.
struct Game {
    game::Season season;
    std::unique_ptr<engine::GameRunner> runner;

    explicit Game(int days) : season(MakeSeason(days)) {
        engine::Log::SetConsoleEnabled(false);
        game::RegisterGameComponents();
        engine::RunOptions options;
        options.contentDir = kContent;
        options.headless = true;
        // Seed, language, culture and start time are all fixed, so each run measures the same game
        // whatever the machine's settings.
        options.seed = 1;
        options.language = "English";
        options.culture = "en-US";
        options.clockStart = engine::UtcTime(*engine::ParseIsoUtc("2026-12-23T06:00:00Z"));
        runner = std::make_unique<engine::GameRunner>(options);
        if (const std::string error = runner->Load(); !error.empty()) {
            fprintf(stderr, "%s\n", error.c_str());
            // A constructor has no benchmark state to report an error to, so a game that cannot
            // start ends the whole program.
            std::abort();
        }
        engine::SceneObject* pass = runner->GetScene().Find("Canvas/Panels/BattlePassPanel");
        // This has to sit between Load and Begin: the panel exists only once the scene is loaded,
        // and the made season must be in place before the game begins.
        pass->Get<game::BattlePassSystem>()->seasons = {&season};
        if (const std::string error = runner->Begin(); !error.empty()) {
            fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        game::BattlePassSystem::StartNextSeason();
        // Thirty frames run here, before any timing, so that the work of starting up stays out of
        // the results.
        Frames(30);
    }
    ~Game() { engine::Log::SetConsoleEnabled(true); }

    engine::Scene& GetScene() { return runner->GetScene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runner->Frame();
    }
    // Steps the scene directly by a sixtieth of a second instead of calling the runner's Frame, so
    // that drawing is timed only where a benchmark asks for it. The input's frame is ended by hand
    // for the same reason.
    void Step() {
        GetScene().Step(1.0 / 60);
        GetScene().Input().EndFrame();
    }
    engine::ScrollView& View() {
        return *GetScene()
                    .Find("Canvas/Panels/BattlePassPanel/Window/Viewport")
                    ->Get<engine::ScrollView>();
    }
};

void BM_BuildPass(benchmark::State& state) {
    const int days = static_cast<int>(state.range(0));
    Game game(days);
    for (auto _ : state) {
        // One iteration is the rebuilding plus a single step, since part of the work is left to
        // the next frame.
        game::BattlePassSystem::StartSeason();
        game.Step();
    }
    const auto& boxes = game::BattlePassSystem::instance->rewardContainers;
    // There must be one box for each day; otherwise a pass that was never built would show up as a
    // very fast one.
    if (static_cast<int>(boxes.size()) != days) state.SkipWithError("the pass was not built");
    state.counters["columns"] = static_cast<double>(boxes.size());
}
BENCHMARK(BM_BuildPass)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

void ScrollFrames(benchmark::State& state, bool draw) {
    Game game(static_cast<int>(state.range(0)));
    game::BattlePassSystem::Show();
    game.Frames(2);
    engine::ScrollView& view = game.View();
    // Three frames are drawn untimed first, which keeps one-off costs of the first drawing out of
    // the measurement.
    if (draw)
        for (int i = 0; i < 3; ++i) game.runner->GetPlatform().Present(game.GetScene());
    float step = -45;  // dragging left moves the pass towards its last days
    for (auto _ : state) {
        view.ScrollBy({step, 0});
        const float at = view.NormalizedPosition();
        // Turns round at either end, so that the content keeps moving however many iterations are
        // run; pressed against an end, the frames would measure a still pass.
        if (at >= 1 || at <= 0) step = -step;
        game.Step();
        if (draw) game.runner->GetPlatform().Present(game.GetScene());
    }
}
void BM_ScrollFrameLogic(benchmark::State& state) {
    ScrollFrames(state, false);
}
void BM_ScrollFrameDrawn(benchmark::State& state) {
    ScrollFrames(state, true);
}
BENCHMARK(BM_ScrollFrameLogic)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFrameDrawn)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
