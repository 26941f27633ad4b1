#include "game/economy/BonusParticle.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/PlayerOptions.h"

namespace game {

void BonusParticle::Describe(engine::Fields<BonusParticle>& f) {
    f.Ref("bonusText", &BonusParticle::bonusText);
    f.Value("riseDistance", &BonusParticle::riseDistance);
    f.Value("lifetime", &BonusParticle::lifetime);
    f.Value("steady", &BonusParticle::steady);
}

void BonusParticle::Configure(int carrotMultiplier) {
    Show("+" + std::to_string(carrotMultiplier));
}

void BonusParticle::Show(std::string text) {
    if (bonusText) {
        bonusText->SetText(std::move(text));
        bonusText->color.a = 1;
    }
    start = Object().Position();
    if (const engine::RectTransform* rect = Object().Rect())
        startAnchored = rect->AnchoredPosition();
    age = 0;
    // With reduced motion the text stays where it appears and only fades.
    still = ReducedMotion(Object().GetScene());
}

void BonusParticle::OnFrame(float dt) {
    age += dt;
    const float t = lifetime > 0 ? std::min(1.0f, age / lifetime) : 1.0f;
    // Quick at first, slowing down at the top (or evenly, when steady); the fade speeds up
    // towards the end.
    const float rise = still ? 0 : steady ? t : 1 - (1 - t) * (1 - t);
    if (engine::RectTransform* rect = Object().Rect()) {
        // The screen's y grows downwards.
        rect->SetAnchoredPosition({startAnchored.x, startAnchored.y - riseDistance * rise});
    } else {
        Object().SetPosition({start.x, start.y + riseDistance * rise, start.z});
    }
    if (bonusText) bonusText->color.a = 1 - t * t;
}

}  // namespace game
