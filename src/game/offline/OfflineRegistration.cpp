/*
 * Enters the three offline components in the type registry under their class names. The manager
 * and the UI look each other up on their own object, so both belong on one object.
 */
#include "game/offline/OfflineRegistration.h"

#include "engine/core/Fields.h"
#include "game/offline/OfflineEarningsManager.h"
#include "game/offline/OfflineEarningsPopup.h"
#include "game/offline/OfflineEarningsUI.h"

namespace game {

void RegisterOfflineTypes() {
    auto& registry = engine::TypeRegistry::Get();
    registry.RegisterComponent<OfflineEarningsManager>("OfflineEarningsManager");
    registry.RegisterComponent<OfflineEarningsUI>("OfflineEarningsUI");
    registry.RegisterComponent<OfflineEarningsPopup>("OfflineEarningsPopup");
}

}  // namespace game
