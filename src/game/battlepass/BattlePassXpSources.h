#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace game {

// Pass XP earned by play over time: each day played, each match played to its end (more for a
// win; a match left earns nothing) and each quest claimed grant their authored amount of XP
// to the running season, or keep it for the next one after a season's end. Purchases earn
// none. The pass itself holds a day to its daily limit of levels.
class BattlePassXpSources : public engine::Component {
  public:
    enum class MatchKind { League, Event };
    enum class MatchOutcome { Won, Lost, Left };

    // The first frame of each calendar day (the player's local date) with a season.
    int dayPlayedXp = 0;
    // A league or event match played to its end, won or lost.
    int matchPlayedXp = 0;
    // On top of matchPlayedXp for a win.
    int matchWonXp = 0;
    // A quest's reward claimed.
    int questClaimXp = 0;

    static void Describe(engine::Fields<BattlePassXpSources>& f);

    void OnCreate() override;
    void OnFrame(float dt) override;
    void OnDestroy() override;

    // The XP a match's end is worth.
    int MatchXp(MatchOutcome outcome) const;
    // Grants a match's XP; returns what the pass counted of it (what the result card shows).
    int MatchPlayed(MatchKind kind, MatchOutcome outcome);

  private:
    void DayPlayed();

    engine::Connection questPaid;
    engine::Connection matchPlayed;
};

}  // namespace game
