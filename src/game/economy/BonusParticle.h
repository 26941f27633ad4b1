#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

namespace game {

// A floating text, such as the "+N" of a tap: it rises and fades over its life. In the world
// it rises in world units; on a UI object it moves its rectangle, in reference pixels (a
// negative distance drifts down).
class BonusParticle : public engine::Component {
  public:
    engine::Text* bonusText = nullptr;
    float riseDistance = 1.2f;  // over the whole life
    float lifetime = 1.0f;
    // Moves at an even speed instead of slowing down at the end: texts that follow one another
    // out of the same place then keep the distance they started apart.
    bool steady = false;

    static void Describe(engine::Fields<BonusParticle>& f);

    // Shows "+" and the number, and starts the rise from where the text now stands.
    void Configure(int carrotMultiplier);
    // Shows the text, and starts the rise from where the text now stands.
    void Show(std::string text);
    void OnFrame(float dt) override;

  private:
    engine::Vec3 start;
    engine::Vec2 startAnchored;
    float age = 0;
    // Fades where it appeared, without rising (reduced motion).
    bool still = false;
};

}  // namespace game
