/*
 * Fills one reward box and turns its halo a little further each frame, skipping parts that are not
 * set.
 */
#include "game/battlepass/ClaimedRewardContainer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void ClaimedRewardContainer::Describe(engine::Fields<ClaimedRewardContainer>& f) {
    f.Ref("halo", &ClaimedRewardContainer::halo);
    f.Ref("rewardIcon", &ClaimedRewardContainer::rewardIcon);
    f.Ref("rewardAmountText", &ClaimedRewardContainer::rewardAmountText);
    f.Value("haloRotationSpeed", &ClaimedRewardContainer::haloRotationSpeed);
}

// From 350 degrees, a speed of 90 and a dt of 0.5 give 395, stored as 35. A negative speed turns
// the halo the other way, since fmod keeps the sign.
void ClaimedRewardContainer::OnFrame(float dt) {
    if (!halo) return;
    // Kept within one turn, so that hours on screen lose no precision.
    halo->SetRotation(std::fmod(halo->Rotation() + haloRotationSpeed * dt, 360.0f));
}

void ClaimedRewardContainer::Configure(const std::string& sprite, const std::string& amountText) {
    if (rewardIcon) rewardIcon->sprite = sprite;
    if (rewardAmountText) rewardAmountText->SetText(amountText);
    Object().SetActive(true);
}

}  // namespace game
