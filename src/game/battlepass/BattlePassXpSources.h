#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace game {

// Pass XP earned by play: each of these moments of the game grants its authored amount of XP
// to the running season (none while no season runs, as with any XP).
class BattlePassXpSources : public engine::Component {
  public:
    // A club house level bought.
    int clubHouseUpgradeXp = 0;
    // A player level bought in the shop.
    int playerLevelXp = 0;
    // An event match played to its end.
    int eventMatchXp = 0;
    // A league team beaten for the first time.
    int leagueWinXp = 0;
    // A quest's reward claimed.
    int questClaimXp = 0;

    static void Describe(engine::Fields<BattlePassXpSources>& f);

    void OnCreate() override;
    void OnDestroy() override;

  private:
    engine::Connection clubHouseUpgraded;
    engine::Connection playerLevelBought;
    engine::Connection questPaid;
    engine::Connection eventMatchPlayed;
    engine::Connection leagueWon;
};

}  // namespace game
