/*
 * Gathers the registration of the engine's input components and of the separate game areas into
 * one call, so that a program needs no knowledge of the areas.
 */
#include "game/GameRegistration.h"

#include "engine/input/UiPointer.h"
#include "game/battlepass/BattlePassRegistration.h"
#include "game/economy/EconomyRegistration.h"
#include "game/league/LeagueRegistration.h"
#include "game/league/MatchRegistration.h"
#include "game/offline/OfflineRegistration.h"
#include "game/onboarding/OnboardingRegistration.h"
#include "game/profile/ProfileRegistration.h"
#include "game/quests/QuestsRegistration.h"
#include "game/shell/ShellRegistration.h"
#include "game/squad/SquadRegistration.h"

namespace game {

void RegisterGameComponents() {
    // The scene files name the engine's widgets and input components as well.
    engine::RegisterInputComponents();
    // Each area lists its own types in its own function. A new area has to be added here, or
    // content that names its types will not load.
    RegisterEconomyTypes();
    RegisterLeagueTypes();
    RegisterMatchTypes();
    RegisterOfflineTypes();
    RegisterOnboardingTypes();
    RegisterProfileTypes();
    RegisterQuestTypes();
    RegisterShellTypes();
    RegisterSquadTypes();
    RegisterBattlePassTypes();
}

}  // namespace game
