/*
 * Takes quests from saved progress to paid reward. The rows are made from a small map of open
 * quests that is refilled from the store, so the saved keys decide what is shown. New progress
 * goes to the store, the list, the map and the matching row in one call. A claim arrives through
 * the rows' static event, is checked against the store, marked, paid, and followed by a rebuild
 * that brings in the next open quest. The list has to be copied at creation, before the start step
 * builds rows from it.
 */
#include "game/quests/QuestManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Culture.h"
#include "engine/text/Localisation.h"
#include "engine/ui/Text.h"
#include "game/common/TransformExtensions.h"
#include "game/economy/DataManager.h"
#include "game/economy/DoubleUtilities.h"
#include "game/quests/QuestContainer.h"
#include "game/quests/SaveKeys.h"

namespace game {
namespace {

constexpr std::string_view kTargetMark = "{0}";

// The sheet's text of a title with the target put in place of its mark.
std::string FillTarget(std::string text, int target) {
    // Replaces the first mark only: "Click {0} Times" with 100 becomes "Click 100 Times". A text
    // without the mark comes back unchanged.
    const size_t at = text.find(kTargetMark);
    if (at != std::string::npos) text.replace(at, kTargetMark.size(), std::to_string(target));
    return text;
}

}  // namespace

void QuestManager::Describe(engine::Fields<QuestManager>& f) {
    f.Asset("questList", &QuestManager::questList);
    f.Ref("QuestContainerTemplate", &QuestManager::QuestContainerTemplate);
    f.Ref("questContainerParent", &QuestManager::questContainerParent);
    f.Ref("allQuestsDone", &QuestManager::allQuestsDone);
}

engine::PreferenceStore& QuestManager::Prefs() const {
    return GetScene().Prefs();
}

void QuestManager::OnCreate() {
    if (questList) quests = questList->quests;
    // The event is static, so this one connection also hears rows made by later rebuilds.
    claimConnection = QuestContainer::onRewardClaimed.Add(
        [this](int index) { QuestRewardClaimedCallback(index); });
    notationConnection = DoubleUtilities::onNotationChanged.Add([this] { UpdateQuest(); });
}

void QuestManager::OnStart() {
    CreatQuestContainers();
    // The titles follow the language picked in the settings.
    if (engine::Localisation* loc = GetScene().services.localisation) {
        languageSource = loc;
        languageListener = loc->AddLanguageListener([this] { RefreshTitles(); });
    }
}

void QuestManager::OnDestroy() {
    // Both callbacks hold this object and their events are static, so they must not stay connected
    // after it is gone.
    claimConnection.Disconnect();
    notationConnection.Disconnect();
    // Removed from the very object it was added to at start, which is why that pointer is
    // remembered.
    if (languageSource) languageSource->RemoveLanguageListener(languageListener);
    languageSource = nullptr;
}

bool QuestManager::InList(int questIndex) const {
    return questIndex >= 0 && questIndex < static_cast<int>(quests.size());
}

void QuestManager::CreatQuestContainers() {
    StoreUncompletedMissions();
    for (const auto& questData : uncompletedQuestDictionnary) CreatQuestContainer(questData);
    if (allQuestsDone) allQuestsDone->SetActive(uncompletedQuestDictionnary.empty());
}

void QuestManager::StoreUncompletedMissions() {
    uncompletedQuestDictionnary.clear();
    for (int i = 0; i < static_cast<int>(quests.size()); ++i) {
        // Scans from the front, so the lowest open indexes win: with quests 0 and 2 claimed in a
        // list of six, the map gets 1, 3 and 4.
        if (IsQuestComplete(i)) continue;
        Quest copy = quests[static_cast<size_t>(i)];
        copy.progress = SavedProgress(i);
        uncompletedQuestDictionnary[i] = copy;
        if (uncompletedQuestDictionnary.size() >= kShownQuests) break;
    }
}

void QuestManager::CreatQuestContainer(const std::pair<const int, Quest>& questData) {
    // A row needs both the template and the parent. If both are missing, the message names the
    // parent.
    FAIL_IF(!QuestContainerTemplate || !questContainerParent, Error,
            "QuestManager has no {}: no row for quest {}",
            questContainerParent ? "QuestContainerTemplate" : "questContainerParent",
            questData.first);
    engine::SceneObject& row =
        GetScene().Clone(QuestContainerTemplate->Object(), *questContainerParent);
    row.SetName("Quest" + std::to_string(questData.first));
    row.SetActive(true);  // the template is kept hidden
    QuestContainer* container = row.Get<QuestContainer>();
    if (!container) {
        engine::Log::Error("The copy of the quest row \"{}\" has no QuestContainer",
                           QuestContainerTemplate->Object().Path());
        row.SetActive(false);
        return;
    }
    const Quest& quest = questData.second;
    // The reward is gold: idle notation, as every amount of gold.
    container->Configure(GetQuestTitle(quest),
                         DoubleUtilities::ToIdleNotation(quest.reward, GetScene().GetCulture()),
                         GetQuestProgress(questData), questData.first);
    // Configure leaves the count text alone, so it is set here from the same saved progress as the
    // bar.
    container->SetProgressText(ProgressText(quest, GetQuestProgress(questData)));
    engine::Log::Info("KEY{}", container->GetKey());
}

void QuestManager::UpdateQuestProgress(int questIndex, float newProgress) {
    FAIL_IF(!InList(questIndex), Error, "UpdateQuestProgress: no quest {} in a list of {}",
            questIndex, quests.size());
    // Must come before the clamp, which would let a value that is not a number through, since
    // every comparison with it is false.
    FAIL_IF(std::isnan(newProgress), Error,
            "UpdateQuestProgress: the progress of quest {} is not a number; kept", questIndex);
    // A claimed quest is done with: its progress no longer moves, nor does it come back.
    if (IsQuestComplete(questIndex)) return;
    // An infinite progress is cut to the largest float, because SavedProgress would read infinity
    // back as 0 and a complete quest would look untouched.
    constexpr float kLargest = std::numeric_limits<float>::max();
    newProgress = std::clamp(newProgress, -kLargest, kLargest);
    engine::Log::Info("New Progress : {}", newProgress);
    SaveQuestProgress(questIndex, newProgress);
    Quest& quest = quests[static_cast<size_t>(questIndex)];
    quest.progress = newProgress;
    // The tracker counts from the progress held in this map, so without this write the next event
    // would start from the old count.
    uncompletedQuestDictionnary[questIndex] = quest;
    if (!questContainerParent) return;
    for (const auto& child : questContainerParent->Children()) {
        QuestContainer* row = child->Get<QuestContainer>();
        // Rows are matched by key because their position is not the quest index: once quest 0 is
        // claimed, the first row shows quest 1.
        if (row && row->GetKey() == questIndex) {
            row->UpdateProgress(newProgress);
            row->SetProgressText(ProgressText(quest, newProgress));
        }
    }
}

void QuestManager::QuestRewardClaimedCallback(int questIndex) {
    FAIL_IF(!InList(questIndex), Error, "A claim of quest {}, which is not in the list of {}",
            questIndex, quests.size());
    FAIL_IF(IsQuestComplete(questIndex), Warning,
            "Quest {} is claimed already; it pays nothing more", questIndex);
    // Checks the saved progress rather than trusting the row that raised the event.
    FAIL_IF(!(SavedProgress(questIndex) >= 1), Warning,
            "Quest {} is not complete; it cannot be claimed yet", questIndex);
    DataManager* dm = DataManager::instance;
    // Tested before the quest is marked, so that a missing DataManager cannot use up the claim
    // without paying.
    FAIL_IF(!dm, Error, "QuestManager: no DataManager to pay quest {}; it stays open", questIndex);
    // Marked before the payment, so that whatever the payment sets off cannot pay it again.
    SetQuestComplete(questIndex);
    const int reward = quests[static_cast<size_t>(questIndex)].reward;
    // Paid as an exact whole amount: adds, refreshes the gold labels and saves.
    dm->AddGoldDouble(static_cast<double>(reward), GoldSource::Quests);
    // The quest now counts as claimed and is passed over: with 0, 1 and 2 shown and 1 claimed, the
    // rows become 0, 2 and 3. Listeners of the event below therefore find the new rows in place.
    UpdateQuest();
    onQuestRewardPaid.Raise(questIndex, reward);
}

void QuestManager::UpdateQuest() {
    // The old rows go first, or the new ones would be added beside them. No progress is lost, as
    // the new rows read theirs from the store.
    if (questContainerParent) TransformExtensions::Clear(*questContainerParent);
    CreatQuestContainers();
}

std::string QuestManager::GetQuestTitle(const Quest& quest) const {
    const std::string_view typeName = QuestTypeName(quest.Type);
    const std::string key = typeName.empty() ? std::string("quests.title.Blank")
                                             : fmt::format("quests.title.{}", typeName);
    const engine::Localisation* loc = GetScene().services.localisation;
    // Without localisation the key itself serves as the title, followed by the target: a type
    // named Click with target 100 gives "quests.title.Click 100".
    if (!loc) return typeName.empty() ? key : FillTarget(key + " {0}", quest.target);
    if (typeName.empty()) return loc->Get(key);
    return FillTarget(loc->Get(key), quest.target);
}

std::string QuestManager::ProgressText(const Quest& quest, float progress) const {
    const engine::Culture& culture = GetScene().GetCulture();
    // A negative target counts as 0, which keeps the upper bound of the clamp below from falling
    // under its lower one.
    const double target = std::max(0, quest.target);
    // What the bar stands for, never past the target (the bar gives way to the claim there).
    const double reached = std::clamp(static_cast<double>(progress) * target, 0.0, target);
    if (quest.Type == QuestType::Gold)
        return DoubleUtilities::ToIdleNotation(reached, culture) + " / " +
               DoubleUtilities::ToIdleNotation(target, culture);
    // Rounded because a float fraction rarely gives back an exact count: 37 of 50 is held as about
    // 0.74, and 0.74 x 50 can land slightly off 37.
    return culture.FormatNumber(std::round(reached), 0) + " / " + culture.FormatNumber(target, 0);
}

float QuestManager::GetQuestProgress(const std::pair<const int, Quest>& questData) const {
    return SavedProgress(questData.first);
}

const QuestManager::QuestKeys* QuestManager::KeysOf(int questIndex) const {
    if (!InList(questIndex)) return nullptr;
    // Fills the cache up to the index asked for: with two entries made, asking for quest 4 adds 2,
    // 3 and 4. A later call that grows the vector can move its entries, so the returned pointer is
    // for immediate use.
    while (keys.size() <= static_cast<size_t>(questIndex)) {
        const int next = static_cast<int>(keys.size());
        keys.push_back({QuestKey(next), QuestProgressKey(next)});
    }
    return &keys[static_cast<size_t>(questIndex)];
}

float QuestManager::SavedProgress(int questIndex) const {
    const QuestKeys* known = KeysOf(questIndex);
    const std::string key = known ? std::string() : QuestProgressKey(questIndex);
    // Refers to the cached key or to the local one without copying either; the local string is
    // built only for an index outside the list.
    const std::string& progressKey = known ? known->progress : key;
    // Read without bounds first, so that an infinite or invalid saved value is seen and logged
    // before the bounded read.
    const float saved = Prefs().GetFloat(progressKey, 0);
    if (!std::isfinite(saved)) {
        engine::Log::Error("Saved progress {} of quest {} is not a number; it counts as 0", saved,
                           questIndex);
        return 0;
    }
    // Progress only grows from nothing; a negative value reads as none.
    return Prefs().GetFloat(progressKey, 0, 0, FLT_MAX);
}

void QuestManager::SaveQuestProgress(int key, float progress) {
    if (const QuestKeys* known = KeysOf(key)) {
        Prefs().SetFloat(known->progress, progress);
        return;
    }
    Prefs().SetFloat(QuestProgressKey(key), progress);
}

void QuestManager::SetQuestComplete(int questIndex) {
    if (const QuestKeys* known = KeysOf(questIndex)) {
        Prefs().SetInt(known->claimed, 1);
        return;
    }
    Prefs().SetInt(QuestKey(questIndex), 1);
}

bool QuestManager::HasQuestToClaim() const {
    // Looks at the shown quests only, but takes claim and progress from the store rather than from
    // the map's copies.
    for (const auto& entry : uncompletedQuestDictionnary)
        if (!IsQuestComplete(entry.first) && SavedProgress(entry.first) >= 1) return true;
    return false;
}

bool QuestManager::IsQuestComplete(int questIndex) const {
    // A missing key reads as 0, so a quest never claimed is open.
    if (const QuestKeys* known = KeysOf(questIndex)) return Prefs().GetInt(known->claimed, 0) == 1;
    return Prefs().GetInt(QuestKey(questIndex), 0) == 1;
}

void QuestManager::RefreshTitles() {
    if (!questContainerParent) return;
    for (const auto& child : questContainerParent->Children()) {
        QuestContainer* row = child->Get<QuestContainer>();
        // The key is used as an index into the list, so a row whose key lies outside it keeps its
        // title.
        if (row && InList(row->GetKey()))
            row->SetTitle(GetQuestTitle(quests[static_cast<size_t>(row->GetKey())]));
    }
}

}  // namespace game
