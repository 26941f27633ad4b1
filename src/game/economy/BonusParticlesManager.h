#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/economy/FloatingTextPool.h"

namespace game {

class DataManager;

// Shows "+" and the tap income where each tap hit the pitch, for one second, with texts
// recycled through a pool.
class BonusParticlesManager : public engine::Component {
  public:
    DataManager* carrotManager = nullptr;
    engine::SceneObject* bonusParticleTemplate = nullptr;
    std::unique_ptr<FloatingTextPool> bonusParticlesPool;

    static void Describe(engine::Fields<BonusParticlesManager>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void ShowBonus(engine::Vec2 point);

  private:
    engine::Connection tapConnection;
};

}  // namespace game
