#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/economy/FloatingTextPool.h"

namespace engine {
class SceneObject;
}

namespace game {

// Makes every charge of gold felt: the gold counter pulses and the amount spent ("-500", in
// idle notation) floats away from it and fades, from texts recycled through a pool. Quick
// charges never pile up unreadably: a charge that comes while the last amount is still less
// than a line away from where amounts start adds to it, which then shows the total and floats
// again from the start; the amounts that float on are each at least a line apart.
class PurchaseFeedback : public engine::Component {
  public:
    // The gold counter's amount, which pulses (it scales around its pivot).
    engine::SceneObject* goldCounter = nullptr;
    // The floating amount: a UI text carrying a BonusParticle, placed where each one starts.
    engine::SceneObject* spentTextTemplate = nullptr;
    float pulseScale = 1.15f;
    float pulseSeconds = 0.12f;  // each way
    float floatSeconds = 1.0f;

    static void Describe(engine::Fields<PurchaseFeedback>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    // The answer to a charge of `amount` gold.
    void ShowSpent(double amount);

  private:
    void Pulse();
    void FloatAmount(double amount);
    // Whether the newest floating amount is still less than its own height away from where
    // amounts start.
    bool NewestNearStart() const;

    engine::Connection spentConnection;
    std::unique_ptr<FloatingTextPool> spentTexts;
    // The amount that floated out last, while it floats, and the gold it shows.
    engine::SceneObject* newest = nullptr;
    double newestTotal = 0;
};

}  // namespace game
