/*
 * Enters the squad components in the engine's type registry, each under a string spelled like its
 * class; the string is separate from the class, so renaming one does not rename the other.
 */
#include "game/squad/SquadRegistration.h"

#include "engine/core/Fields.h"
#include "game/squad/ElevenManager.h"
#include "game/squad/ListCulling.h"
#include "game/squad/ShopManager.h"
#include "game/squad/SlotPicker.h"
#include "game/squad/UpgradeButton.h"

namespace game {

void RegisterSquadTypes() {
    auto& registry = engine::TypeRegistry::Get();
    registry.RegisterComponent<UpgradeButton>("UpgradeButton");
    registry.RegisterComponent<ShopManager>("ShopManager");
    registry.RegisterComponent<ElevenManager>("ElevenManager");
    registry.RegisterComponent<SlotPicker>("SlotPicker");
    registry.RegisterComponent<ListCulling>("ListCulling");
}

}  // namespace game
