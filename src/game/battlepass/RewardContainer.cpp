/*
 * Keeps one reward box in step with the pass, with the claim button's active flag doubling as the
 * claimable state. Configure sets the look, takes the reward of the box's track and binds the
 * button to Claim. Later changes go through Unlock and SetAsClaimed, and Claim reaches the latter
 * only when the pass accepts.
 */
#include "game/battlepass/RewardContainer.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battlepass/BattlePassSystem.h"

namespace game {

void RewardContainer::Describe(engine::Fields<RewardContainer>& f) {
    f.Ref("icon", &RewardContainer::icon);
    f.Ref("amountText", &RewardContainer::amountText);
    f.Ref("claimButton", &RewardContainer::claimButton);
    f.Ref("checkIcon", &RewardContainer::checkIcon);
    f.Ref("lockIcon", &RewardContainer::lockIcon);
    f.Value("IsGolden", &RewardContainer::IsGolden);
    f.Method("Claim", &RewardContainer::Claim);
}

namespace {
void Show(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void RewardContainer::Configure(const Day& day, BattlePassSystem& battlePass, bool isUnlocked,
                                bool isClaimed) {
    // A day that is marked claimed but not unlocked falls through to the last branch and shows as
    // locked.
    if (isUnlocked && !isClaimed) {
        Unlock();
        Show(checkIcon, false);
    } else if (isUnlocked) {
        SetAsClaimed();
    } else {
        Show(claimButton ? &claimButton->Object() : nullptr, false);
        Show(checkIcon, false);
        if (IsGolden) Show(lockIcon, true);
    }
    system = &battlePass;
    Reward = IsGolden ? day.goldenCompoundReward : day.compoundReward;
    RefreshText();
    if (icon) icon->sprite = battlePass.GetRewardSprite(Reward);
    if (claimButton) {
        claimListener = claimButton->onClick.Add([this] { Claim(); });
    }
}

// Does nothing before Configure has set the pass, which supplies the text.
void RewardContainer::RefreshText() {
    if (amountText && system) amountText->SetText(system->RewardText(Reward));
}

void RewardContainer::Unlock() {
    Show(claimButton ? &claimButton->Object() : nullptr, true);
    if (IsGolden) Show(lockIcon, false);
}

void RewardContainer::Claim() {
    if (!system) return;
    // The pass gets the whole box, and on a refusal nothing here changes, so the button can be
    // pressed again.
    if (system->ClaimReward(*this)) SetAsClaimed();
}

void RewardContainer::SetAsClaimed() {
    Show(claimButton ? &claimButton->Object() : nullptr, false);
    Show(checkIcon, true);
    if (IsGolden) Show(lockIcon, false);
}

// A box without a claim button is not claimable, even after Unlock.
bool RewardContainer::IsClaimable() const {
    return claimButton && claimButton->Object().ActiveSelf();
}

}  // namespace game
