/*
 * Ties the name of each league type to its C++ class in the engine's type registry, the teams as
 * assets and the rest as components.
 */
#include "game/league/LeagueRegistration.h"

#include "engine/core/Fields.h"
#include "game/league/EventMatch.h"
#include "game/league/LeagueManager.h"
#include "game/league/LeagueRanks.h"
#include "game/league/MatchManager.h"
#include "game/league/RankRow.h"
#include "game/league/TeamButton.h"
#include "game/league/TeamSO.h"

namespace game {

void RegisterLeagueTypes() {
    auto& registry = engine::TypeRegistry::Get();
    // LeagueManager takes its ladders through asset fields, so TeamSO is registered apart from the
    // components.
    registry.RegisterAsset<TeamSO>("TeamSO");
    registry.RegisterComponent<TeamButton>("TeamButton");
    registry.RegisterComponent<LeagueManager>("LeagueManager");
    registry.RegisterComponent<MatchManager>("MatchManager");
    registry.RegisterComponent<EventMatch>("EventMatch");
    registry.RegisterComponent<RankRow>("RankRow");
    registry.RegisterComponent<LeagueRanks>("LeagueRanks");
}

}  // namespace game
