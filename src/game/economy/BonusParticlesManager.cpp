#include "game/economy/BonusParticlesManager.h"

#include "engine/core/Scene.h"
#include "game/economy/BonusParticle.h"
#include "game/economy/DataManager.h"
#include "game/economy/DoubleUtilities.h"
#include "game/economy/FloatingTextPool.h"
#include "game/economy/InputManager.h"

namespace game {

void BonusParticlesManager::Describe(engine::Fields<BonusParticlesManager>& f) {
    f.Ref("carrotManager", &BonusParticlesManager::carrotManager);
    f.Ref("bonusParticleTemplate", &BonusParticlesManager::bonusParticleTemplate);
}

void BonusParticlesManager::OnCreate() {
    tapConnection =
        InputManager::onPitchClickedPosition.Add([this](engine::Vec2 p) { ShowBonus(p); });
}

void BonusParticlesManager::OnStart() {
    bonusParticlesPool = MakeFloatingTextPool(Object(), bonusParticleTemplate);
}

void BonusParticlesManager::OnDestroy() {
    tapConnection.Disconnect();
    // The texts are children of this object and go with it; the pool must not touch them.
    bonusParticlesPool.reset();
}

void BonusParticlesManager::ShowBonus(engine::Vec2 point) {
    if (!bonusParticlesPool) return;
    engine::SceneObject* text = bonusParticlesPool->Take();
    if (!text) return;
    text->SetWorldPosition({point.x, point.y, 0});
    if (auto* particle = text->Get<BonusParticle>()) {
        // What the tap paid, in idle notation like every amount of gold.
        const double income = carrotManager ? carrotManager->TapIncome() : 0;
        particle->Show("+" + DoubleUtilities::ToIdleNotation(income, GetScene().GetCulture()));
    }
    GetScene().GetTweens().DelayedCall(
        1.0f,
        [this, text] {
            if (bonusParticlesPool) bonusParticlesPool->Return(text);
        },
        text);
}

}  // namespace game
