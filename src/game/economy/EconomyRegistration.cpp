/*
 * Ties economy classes to text names in the engine's one shared type registry, through a single
 * function that keeps no state of its own. Components and the asset type go in by separate calls,
 * so a type must be registered as the kind it is.
 */
#include "game/economy/EconomyRegistration.h"

#include "engine/core/Fields.h"
#include "game/economy/BonusParticle.h"
#include "game/economy/BonusParticlesManager.h"
#include "game/economy/BuyAmount.h"
#include "game/economy/DataManager.h"
#include "game/economy/GoldDoublingCountdown.h"
#include "game/economy/InputManager.h"
#include "game/economy/Pitch.h"
#include "game/economy/PurchaseFeedback.h"
#include "game/economy/SupporterManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/UpgradeSO.h"

namespace game {

void RegisterEconomyTypes() {
    auto& registry = engine::TypeRegistry::Get();
    // The name is a string of its own and does not follow a renamed class: whatever looks the type
    // up by this text needs it unchanged.
    registry.RegisterAsset<UpgradeSO>("UpgradeSO");
    registry.RegisterComponent<DataManager>("DataManager");
    registry.RegisterComponent<InputManager>("InputManager");
    registry.RegisterComponent<Pitch>("Pitch");
    registry.RegisterComponent<BonusParticle>("BonusParticle");
    registry.RegisterComponent<BonusParticlesManager>("BonusParticlesManager");
    registry.RegisterComponent<UpgradeManager>("UpgradeManager");
    registry.RegisterComponent<SupporterManager>("SupporterManager");
    registry.RegisterComponent<PurchaseFeedback>("PurchaseFeedback");
    registry.RegisterComponent<GoldDoublingCountdown>("GoldDoublingCountdown");
    registry.RegisterComponent<BuyAmountSwitch>("BuyAmountSwitch");
}

}  // namespace game
