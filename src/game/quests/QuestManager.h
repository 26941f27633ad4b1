#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/quests/Quest.h"

namespace engine {
class Localisation;
class PreferenceStore;
class SceneObject;
}  // namespace engine

namespace game {

class QuestContainer;

// The quest book. Keeps the authored quest list, shows the first three quests not yet claimed
// as rows of the quest panel, saves every quest's progress ("QuestProgress" + index) and
// claim ("Quest" + index), and pays a quest's gold when its row's claim button is pressed;
// the next open quest then takes the free row. Progress comes from the QuestTracker.
class QuestManager : public engine::Component {
  public:
    // The authored list, as the content gives it; copied into `quests` at creation.
    const QuestList* questList = nullptr;
    // The quest list; a quest's position in it is its quest index in every saved key.
    std::vector<Quest> quests;
    // The shown quests by quest index, with their live progress: at most three.
    std::map<int, Quest> uncompletedQuestDictionnary;
    QuestContainer* QuestContainerTemplate = nullptr;
    engine::SceneObject* questContainerParent = nullptr;
    // Shown in place of the rows once every quest has been claimed.
    engine::SceneObject* allQuestsDone = nullptr;
    // After a claim has been paid and the rows rebuilt: the quest index and the gold paid.
    // Raised once per claimed quest, never for a refused press.
    static inline engine::Event<int, int> onQuestRewardPaid;

    static constexpr size_t kShownQuests = 3;

    static void Describe(engine::Fields<QuestManager>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Chooses the shown quests and makes one row for each, in ascending quest index.
    void CreatQuestContainers();
    // Makes the row of one shown quest (quest index, quest).
    void CreatQuestContainer(const std::pair<const int, Quest>& questData);
    // Saves a quest's new progress fraction and shows it on its row. A value that is not a
    // number is refused; an endless one is kept at the largest float, so that what is saved
    // always reads back as a number.
    void UpdateQuestProgress(int questIndex, float newProgress);
    const std::map<int, Quest>& GetCurrentQuest() const { return uncompletedQuestDictionnary; }
    // A row's claim: marks the quest claimed, pays its reward and rebuilds the rows. Pays
    // once: a quest already claimed, not complete, or not in the list pays nothing.
    void QuestRewardClaimedCallback(int questIndex);

    // Empties the shown quests and fills them with the first three unclaimed ones.
    void StoreUncompletedMissions();
    // Destroys every row and makes them again.
    void UpdateQuest();
    // The quest's title in the current language ("Click 100 Times"); "Blank" for a type
    // outside the enumeration.
    std::string GetQuestTitle(const Quest& quest) const;
    // The count on a quest's bar at a progress: "37 / 50" in the culture's number style; for
    // a gold quest the gold held and the target, in idle notation.
    std::string ProgressText(const Quest& quest, float progress) const;
    // The saved progress of the quest (0 when missing or unreadable).
    float GetQuestProgress(const std::pair<const int, Quest>& questData) const;
    void SaveQuestProgress(int key, float progress);
    void SetQuestComplete(int questIndex);
    bool IsQuestComplete(int questIndex) const;
    // Whether a quest of the shown list has reached its target and waits to be claimed.
    bool HasQuestToClaim() const;

  private:
    engine::PreferenceStore& Prefs() const;
    float SavedProgress(int questIndex) const;
    bool InList(int questIndex) const;
    // Gives every row the title of its quest in the current language.
    void RefreshTitles();

    // The saved keys of a quest in the list, made once: every tap saves a quest's progress.
    struct QuestKeys {
        std::string claimed;
        std::string progress;
    };
    // Null for an index outside the list, whose keys are made when asked.
    const QuestKeys* KeysOf(int questIndex) const;
    mutable std::vector<QuestKeys> keys;

    engine::Connection claimConnection;
    // Writes the rewards again in a newly chosen number style.
    engine::Connection notationConnection;
    engine::Localisation* languageSource = nullptr;
    int languageListener = 0;
};

}  // namespace game
