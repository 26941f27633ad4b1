#include "game/economy/BonusParticle.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

void BonusParticle::Describe(engine::Fields<BonusParticle>& f) {
    f.Ref("bonusText", &BonusParticle::bonusText);
    f.Value("riseDistance", &BonusParticle::riseDistance);
    f.Value("lifetime", &BonusParticle::lifetime);
}

void BonusParticle::Configure(int carrotMultiplier) {
    if (bonusText) {
        bonusText->SetText("+" + std::to_string(carrotMultiplier));
        bonusText->color.a = 1;
    }
    start = Object().position;
    age = 0;
}

void BonusParticle::OnFrame(float dt) {
    age += dt;
    const float t = lifetime > 0 ? std::min(1.0f, age / lifetime) : 1.0f;
    // Quick at first, slowing down at the top; the fade speeds up towards the end.
    const float rise = 1 - (1 - t) * (1 - t);
    Object().position = {start.x, start.y + riseDistance * rise, start.z};
    if (bonusText) bonusText->color.a = 1 - t * t;
}

}  // namespace game
