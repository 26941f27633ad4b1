#pragma once

namespace game {

// Registers the onboarding components (the first-run tutorial) with the type registry.
void RegisterOnboardingTypes();

}  // namespace game
