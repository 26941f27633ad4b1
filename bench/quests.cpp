// The quest book's share of a tap, and the cost of a claim that rebuilds the rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameRegistration.h"
#include "game/economy/DataManager.h"
#include "game/economy/InputManager.h"
#include "game/economy/Pitch.h"
#include "game/quests/QuestContainer.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestTracker.h"
#include "game/quests/SaveKeys.h"

namespace {

// A club with its gold and a quest book whose rows have every part the game's rows have.
struct QuestBench {
    engine::ManualClock clock;
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    engine::Scene scene{clock};
    game::QuestManager* book = nullptr;

    explicit QuestBench(std::vector<game::Quest> quests) {
        game::RegisterGameComponents();
        engine::Log::SetConsoleEnabled(false);  // the progress and row lines
        scene.services.prefs = store.get();
        scene.services.culture = &engine::Culture::ByName("en-US");
        auto& dm = scene.CreateObject("DataManager").Add<game::DataManager>();
        dm.goldText = &scene.CreateObject("Gold").Add<engine::Text>();
        engine::SceneObject& templates = scene.CreateObject("Templates");
        templates.SetActive(false);
        engine::SceneObject& row = scene.CreateObject("Row", &templates);
        auto& container = row.Add<game::QuestContainer>();
        container.titleText = &scene.CreateObject("Title", &row).Add<engine::Text>();
        container.coinText = &scene.CreateObject("Coin", &row).Add<engine::Text>();
        container.progressBar = &scene.CreateObject("Bar", &row).Add<engine::Slider>();
        engine::SceneObject& claim = scene.CreateObject("Claim", &row);
        claim.SetActive(false);
        container.claimButton = &claim.Add<engine::Button>();
        engine::SceneObject& bookObject = scene.CreateObject("Quests");
        book = &bookObject.Add<game::QuestManager>();
        bookObject.Add<game::QuestTracker>();
        book->QuestContainerTemplate = &container;
        book->questContainerParent = &scene.CreateObject("Content");
        book->quests = std::move(quests);
        scene.Start();
    }
};

game::Quest Make(game::QuestType type, int target, int reward) {
    game::Quest q;
    q.Type = type;
    q.target = target;
    q.reward = reward;
    return q;
}

// One tap as the quest book sees it: two shown click quests count it, one gold quest reads
// the gold held; each saves its progress and moves its row's bar.
void BM_TapThroughTheQuestBook(benchmark::State& state) {
    QuestBench bench({Make(game::QuestType::Click, 1000000000, 100),
                      Make(game::QuestType::Gold, 1000000000, 100),
                      Make(game::QuestType::Click, 2000000000, 100)});
    for (auto _ : state) {
        game::Pitch::onPitchClickedQuest.Raise();
        game::InputManager::onGoldClicked.Raise();
    }
    benchmark::DoNotOptimize(bench.store->GetFloat(game::QuestProgressKey(0)));
}
BENCHMARK(BM_TapThroughTheQuestBook)->Unit(benchmark::kMicrosecond);

// A claim: the quest is marked and paid, the three rows are destroyed and made again. The
// quest is made claimable again between rounds, outside the timing.
void BM_ClaimAndRebuildTheRows(benchmark::State& state) {
    std::vector<game::Quest> quests;
    for (int i = 0; i < 40; ++i) quests.push_back(Make(game::QuestType::Click, 10 + i, 100));
    QuestBench bench(quests);
    bench.store->SetFloat(game::QuestProgressKey(0), 1);
    for (auto _ : state) {
        bench.book->QuestRewardClaimedCallback(0);
        state.PauseTiming();
        bench.store->DeleteKey(game::QuestKey(0));
        bench.clock.AdvanceSeconds(1.0 / 60);
        bench.scene.Step(1.0 / 60);  // frees the rows of the round
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClaimAndRebuildTheRows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
