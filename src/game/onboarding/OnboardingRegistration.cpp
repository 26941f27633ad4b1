/*
 * Enters the tutorial component in the shared type registry under its class name.
 */
#include "game/onboarding/OnboardingRegistration.h"

#include "engine/core/Fields.h"
#include "game/onboarding/TutorialManager.h"

namespace game {

void RegisterOnboardingTypes() {
    engine::TypeRegistry::Get().RegisterComponent<TutorialManager>("TutorialManager");
}

}  // namespace game
