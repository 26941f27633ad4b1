// What the benchmarks share: the game's main scene run headless as the game runs it (with the
// authored catalogue or a generated one of any size, in memory or on a save file on disk), the
// heap allocations of the program counted, and percentiles of a run's timings.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/run/GameRunner.h"
#include "game/economy/UpgradeSO.h"

namespace bench {

// Players with the real portrait layers in turn, every position, prices rising slowly and
// flat from level to level: a benchmark that buys the same players again and again never runs
// into a price beyond any purse, and the price costs the same to work out either way.
std::vector<game::UpgradeSO> MakeCatalogue(int count);

// The catalogue sizes every catalogue-bound benchmark runs at; 0 is the game's own catalogue.
inline constexpr int kCatalogueSizes[] = {10, 1000, 10000};
// Registers a benchmark at every catalogue size (its range(0)).
void AtEveryCatalogueSize(benchmark::internal::Benchmark* b);

struct GameOptions {
    // Generated players in place of the authored catalogue; 0 keeps the authored one.
    int players = 0;
    // The save on a file on disk (a fresh folder of its own, removed at the end) rather than
    // in memory.
    bool saveOnDisk = false;
    // Frames run after the start, past the first labels and the opening animations.
    int settleFrames = 120;
};

// The game's main scene, headless at 1080 x 1920, seeded, in English and en-US, on a manual
// clock from 2026-12-23 06:00 UTC.
class Game {
  public:
    explicit Game(GameOptions options = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Whether the scene loaded and began; otherwise Error() says why.
    bool Ready() const { return runner != nullptr; }
    const std::string& Error() const { return error; }

    engine::GameRunner& Runner() { return *runner; }
    engine::Scene& GetScene() { return runner->GetScene(); }
    engine::Platform& GetPlatform() { return runner->GetPlatform(); }
    void Frames(int n);
    // Draws the last frame as a window would.
    void Present();
    // Reads the first-run tutorial through to the main screen; false when a step is missing.
    bool SkipTutorial();
    // Slides the shop in on the all-players list and waits for it to settle.
    void OpenShop();
    // Closes the shop and waits for it to slide away.
    void CloseShop();
    // The scene's step alone with the end of its input frame: no script, no drawing.
    void Step();
    // One frame in which `count` new fingers touch the screen at the points given in turn,
    // while the fingers of the frame before lift, as real taps do.
    void TapFrame(const std::vector<engine::Vec2>& points, int count);

  private:
    std::vector<game::UpgradeSO> players;
    std::filesystem::path saveDir;
    std::unique_ptr<engine::GameRunner> runner;
    std::string error;
    int nextTouchId = 1;
};

// The median and the 95th percentile of `micros` as the counters `<prefix>median_us` and
// `<prefix>p95_us`.
void Percentiles(benchmark::State& state, std::vector<double> micros,
                 const std::string& prefix = "");

}  // namespace bench
