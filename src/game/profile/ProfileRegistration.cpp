/*
 * Enters the club profile component in the shared type registry under its class name.
 */
#include "game/profile/ProfileRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "game/profile/TeamLogoController.h"

namespace game {

void RegisterProfileTypes() {
    engine::TypeRegistry::Get().RegisterComponent<TeamLogoController>("TeamLogoController");
}

}  // namespace game
