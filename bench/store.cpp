// The preference store's per-frame cost: committing a frame's changes to the file, and the
// common frame where nothing changed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

namespace {

// Each benchmark opens a file-backed store of its own in a fresh temporary folder, fills it with
// 900 entries and saves it before its loop starts. The loops then time a commit of changed keys, a
// commit with nothing to write, or a single read. The two commit benchmarks check the store's own
// counters afterwards and report an error if these don't fit. The folder is declared before the
// store, so the store is destroyed first and the folder removed after it.
class TempDir {
  public:
    TempDir()
        : path(std::filesystem::temp_directory_path() /
               ("pt-store-bench-" + std::to_string(::getpid()) + "-" +
                std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // With an error code, a failed removal doesn't throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    const std::filesystem::path path;
};

// A store the size of a played save: a few hundred keys of every type.
std::unique_ptr<engine::PreferenceStore> OpenFilledStore(const TempDir& dir) {
    auto store = engine::PreferenceStore::Open(dir.path / "prefs.db");
    for (int i = 0; i < 300; ++i) {
        const std::string n = std::to_string(i);
        store->SetInt("Player." + n + ".Level", i);
        store->SetFloat("Player." + n + ".Form", static_cast<float>(i) * 0.25f);
        store->SetString("Player." + n + ".Name", "Oyuncu " + n);
    }
    // Saved here so that the filling isn't charged to the first timed commit.
    store->Save();
    return store;
}

void BM_CommitFrameWithTenChangedKeys(benchmark::State& state) {
    TempDir dir;
    auto store = OpenFilledStore(dir);
    // Six integers, with the two floats and two strings set below, make the ten keys.
    const std::vector<std::string> intKeys = {
        "Gold", "Gems", "Taps", "Player.1.Level", "Player.2.Level", "Quest.3.Progress"};
    int frame = 0;
    for (auto _ : state) {
        // Rising each round, it gives every key a value other than the last round's.
        ++frame;
        for (const std::string& key : intKeys) store->SetInt(key, frame);
        store->SetFloat("Player.1.Form", static_cast<float>(frame));
        store->SetFloat("Stadium.Income", static_cast<float>(frame) * 0.5f);
        store->SetString("Player.2.Name", "Oyuncu " + std::to_string(frame));
        store->SetString("LastSeen", std::to_string(frame));
        store->CommitFrame();
    }
    if (store->PendingChangeCount() != 0) state.SkipWithError("a commit failed");
}
BENCHMARK(BM_CommitFrameWithTenChangedKeys)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CommitFrameWithNoChange(benchmark::State& state) {
    TempDir dir;
    auto store = OpenFilledStore(dir);
    // Read after the filling, so the comparison below covers the loop's commits alone.
    const std::int64_t statements = store->ExecutedStatementCount();
    for (auto _ : state) {
        store->CommitFrame();
        benchmark::ClobberMemory();
    }
    if (store->ExecutedStatementCount() != statements) state.SkipWithError("a quiet frame ran SQL");
}
BENCHMARK(BM_CommitFrameWithNoChange)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GetIntOfAnExistingKey(benchmark::State& state) {
    TempDir dir;
    auto store = OpenFilledStore(dir);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Player.150.Level"));
}
BENCHMARK(BM_GetIntOfAnExistingKey)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
