#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/quests/Quest.h"

namespace game {

class QuestManager;

// Turns game events into quest progress: taps, paid player levels, club house upgrades and
// finished event matches each move the shown quests of their kind on by one; a tap also sets
// the gold quests from the gold held. The tracker only hands new progress to its quest book,
// which saves it and shows the claim button once a quest is complete.
class QuestTracker : public engine::Component {
  public:
    // The quest book on the tracker's own object, taken at creation.
    QuestManager* questManager = nullptr;

    static void Describe(engine::Fields<QuestTracker>&) {}

    void OnCreate() override;
    void OnDestroy() override;

    void ClickCallback();
    void BuyPlayersCallback();
    void PlayerUpgradesCallback();
    void PlayMatchCallback();
    void ClubHouseUpgradeCallback();
    // Sets every shown gold quest to the gold held divided by its target.
    void GoldCallBack();

    // The progress after one more counted event, for a quest at `progress` of `target`: the
    // count reached so far is progress x target rounded to a whole number.
    static float ProgressAfterOneMore(float progress, int target);
    // The gold quest's progress: gold / target, at least 1 however much gold is held past the
    // range of a float, and never endless.
    static float GoldProgress(double gold, int target);

  private:
    // Counts one event for every shown quest of the type.
    void CountOne(QuestType type);

    engine::Connection clickConnection;
    engine::Connection goldConnection;
    engine::Connection playMatchConnection;
    engine::Connection buyPlayersConnection;
    engine::Connection playerUpgradeConnection;
    engine::Connection clubHouseConnection;
    // The shown quests a count reaches, as they stood before it: kept to be reused.
    struct Counted {
        int index;
        float progress;
        int target;
    };
    std::vector<Counted> counted;
};

}  // namespace game
