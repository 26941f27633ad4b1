/*
 * Enters the battle pass's types in the engine's type registry, each under a string name, when
 * RegisterBattlePassTypes is called. Data assets and components take separate paths: Season and
 * SpriteCorrespondance go through RegisterAsset, the components through RegisterComponent.
 */
#include "game/battlepass/BattlePassRegistration.h"

#include "engine/core/Fields.h"
#include "game/battlepass/BattlePassBadger.h"
#include "game/battlepass/BattlePassSeasonTimer.h"
#include "game/battlepass/BattlePassSlider.h"
#include "game/battlepass/BattlePassSystem.h"
#include "game/battlepass/BattlePassTester.h"
#include "game/battlepass/BattlePassUI.h"
#include "game/battlepass/BattlePassXpSources.h"
#include "game/battlepass/ClaimedRewardContainer.h"
#include "game/battlepass/LevelContainer.h"
#include "game/battlepass/NextSeasonOffer.h"
#include "game/battlepass/RewardClaimedPanel.h"
#include "game/battlepass/RewardContainer.h"
#include "game/battlepass/SeasonData.h"

namespace game {

void RegisterBattlePassTypes() {
    auto& registry = engine::TypeRegistry::Get();
    // The string is the registered name and does not follow the C++ name: renaming a class leaves
    // it as it was, while changing the string changes the name under which the type is known.
    registry.RegisterAsset<Season>("Season");
    registry.RegisterAsset<SpriteCorrespondance>("SpriteCorrespondance");
    // A new battle pass component needs its own line here and its header included above.
    registry.RegisterComponent<BattlePassSystem>("BattlePassSystem");
    registry.RegisterComponent<BattlePassSeasonTimer>("BattlePassSeasonTimer");
    registry.RegisterComponent<BattlePassSlider>("BattlePassSlider");
    registry.RegisterComponent<BattlePassBadger>("BattlePassBadger");
    registry.RegisterComponent<BattlePassUI>("BattlePassUI");
    registry.RegisterComponent<RewardContainer>("RewardContainer");
    registry.RegisterComponent<LevelContainer>("LevelContainer");
    registry.RegisterComponent<ClaimedRewardContainer>("ClaimedRewardContainer");
    registry.RegisterComponent<RewardClaimedPanel>("RewardClaimedPanel");
    registry.RegisterComponent<NextSeasonOffer>("NextSeasonOffer");
    registry.RegisterComponent<BattlePassXpSources>("BattlePassXpSources");
    registry.RegisterComponent<BattlePassTester>("BattlePassTester");
}

}  // namespace game
