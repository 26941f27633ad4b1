#include "game/quests/QuestTracker.h"

#include <cmath>
#include <limits>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "game/economy/DataManager.h"
#include "game/economy/InputManager.h"
#include "game/economy/Pitch.h"
#include "game/league/EventMatch.h"
#include "game/quests/QuestManager.h"
#include "game/squad/ShopManager.h"

namespace game {

void QuestTracker::OnCreate() {
    questManager = Object().Get<QuestManager>();
    if (!questManager)
        engine::Log::Error("QuestTracker on \"{}\" has no QuestManager beside it: no quest moves",
                           Object().Path());
    clickConnection = Pitch::onPitchClickedQuest.Add([this] { ClickCallback(); });
    // The gold held, whenever it changes (a tap, income, a purchase, a reward), not only on a
    // tap.
    goldConnection = DataManager::onGoldChanged.Add([this] { GoldCallBack(); });
    // Only event matches count: a league match's own event is left alone.
    playMatchConnection = EventMatch::onPlayMatch.Add([this] { PlayMatchCallback(); });
    buyPlayersConnection = ShopManager::onPlayerPurchased.Add([this] { BuyPlayersCallback(); });
    playerUpgradeConnection =
        ShopManager::onPlayerUpgrade.Add([this] { PlayerUpgradesCallback(); });
    clubHouseConnection =
        DataManager::onUpgradeClubHouse.Add([this] { ClubHouseUpgradeCallback(); });
}

void QuestTracker::OnDestroy() {
    clickConnection.Disconnect();
    goldConnection.Disconnect();
    playMatchConnection.Disconnect();
    buyPlayersConnection.Disconnect();
    playerUpgradeConnection.Disconnect();
    clubHouseConnection.Disconnect();
}

void QuestTracker::ClickCallback() {
    CountOne(QuestType::Click);
}

void QuestTracker::BuyPlayersCallback() {
    CountOne(QuestType::BuyPlayers);
}

void QuestTracker::PlayerUpgradesCallback() {
    CountOne(QuestType::PlayerUpgrade);
}

void QuestTracker::PlayMatchCallback() {
    CountOne(QuestType::PlayMatch);
}

void QuestTracker::ClubHouseUpgradeCallback() {
    CountOne(QuestType::ClubHoseUpgrade);
}

float QuestTracker::ProgressAfterOneMore(float progress, int target) {
    // Counted in double precision so that large counts still move by exactly one.
    const double reached = std::round(static_cast<double>(progress) * target);
    return static_cast<float>((reached + 1) / target);
}

float QuestTracker::GoldProgress(double gold, int target) {
    const double ratio = gold / target;
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (!(ratio < kLargest)) return std::numeric_limits<float>::max();
    return static_cast<float>(ratio);
}

void QuestTracker::CountOne(QuestType type) {
    if (!questManager) return;
    // The quests as they stand first: the quest book writes into its own map while they are
    // counted.
    // Taken out of the member while in use, so that a count raised meanwhile has its own.
    std::vector<Counted> list = std::move(counted);
    list.clear();
    for (const auto& [index, quest] : questManager->GetCurrentQuest())
        if (quest.Type == type) list.push_back({index, quest.progress, quest.target});
    for (const Counted& c : list)
        questManager->UpdateQuestProgress(c.index, ProgressAfterOneMore(c.progress, c.target));
    counted = std::move(list);
}

void QuestTracker::GoldCallBack() {
    if (!questManager) return;
    // The gold quests as they stand first, as for a count: the quest book writes into its map.
    std::vector<Counted> list = std::move(counted);
    list.clear();
    for (const auto& [index, quest] : questManager->GetCurrentQuest())
        if (quest.Type == QuestType::Gold) list.push_back({index, quest.progress, quest.target});
    for (const Counted& quest : list) {
        const int index = quest.index;
        // The gold as the economy holds it: a number, never text read in the device's culture.
        std::optional<double> gold;
        if (DataManager::instance) {
            gold = DataManager::instance->totalGoldText;
        } else {
            gold = DataManager::GoldFromText(DataManager::SavedGoldText(GetScene().Prefs()));
        }
        if (!gold) {
            engine::Log::Error("Kayıtlı altın değeri geçerli bir sayı değil: {}",
                               DataManager::SavedGoldText(GetScene().Prefs()));
            continue;
        }
        questManager->UpdateQuestProgress(index, GoldProgress(*gold, quest.target));
    }
    counted = std::move(list);
}

}  // namespace game
