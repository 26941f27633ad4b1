#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

namespace game {

// The floating "+N" text of a tap: it rises and fades over its life.
class BonusParticle : public engine::Component {
  public:
    engine::Text* bonusText = nullptr;
    float riseDistance = 1.2f;  // world units over the whole life
    float lifetime = 1.0f;

    static void Describe(engine::Fields<BonusParticle>& f);

    // Shows "+" and the number, and starts the rise from where the text now stands.
    void Configure(int carrotMultiplier);
    void OnFrame(float dt) override;

  private:
    engine::Vec3 start;
    float age = 0;
};

}  // namespace game
