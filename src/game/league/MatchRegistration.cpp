/*
 * Ties four component classes to the string names the shared type registry knows them by, so
 * renaming a class in C++ does not change its registered name.
 */
#include "game/league/MatchRegistration.h"

#include "engine/core/Fields.h"
#include "game/league/AnnouncerLine.h"
#include "game/league/MatchDevLauncher.h"
#include "game/league/MatchEngine.h"
#include "game/league/MatchPitchView.h"

namespace game {

void RegisterMatchTypes() {
    auto& registry = engine::TypeRegistry::Get();
    registry.RegisterComponent<AnnouncerLine>("AnnouncerLine");
    registry.RegisterComponent<MatchPitchView>("MatchPitchView");
    registry.RegisterComponent<MatchEngine>("MatchEngine");
    registry.RegisterComponent<MatchDevLauncher>("MatchDevLauncher");
}

}  // namespace game
