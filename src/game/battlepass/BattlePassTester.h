#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/battlepass/SeasonData.h"

namespace engine {
class SceneObject;
}

namespace game {

class BattlePassSystem;

// The developers' panel for the battle pass: buttons that show and hide the pass, add XP,
// move the season clock, start the next season and reset the pass, and a log line for every
// claimed reward and for the end of a season. A player never sees it: without the --dev option
// it removes itself as the scene is created.
class BattlePassTester : public engine::Component {
  public:
    // The panel of buttons that the panel's toggle shows and hides.
    engine::SceneObject* buttonsPanel = nullptr;

    static void Describe(engine::Fields<BattlePassTester>& f);

    void OnCreate() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void StartNextSeason();
    void AddOneXp();
    void AddFiveXp();
    void AddOneHour();
    void AddOneDay();
    void ResetData();
    void TogglePanel();

    // One line per reward of the entry, gift or not.
    void RewardClaimedCallback(BattlePassSystem& system, const CompoundReward& compoundReward);
    void SeasonEndedCallback(BattlePassSystem& system);

  private:
    engine::Connection claimed;
    engine::Connection ended;
};

}  // namespace game
