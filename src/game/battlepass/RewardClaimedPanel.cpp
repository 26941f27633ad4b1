/*
 * Listens for claimed rewards and shows each claim in a panel. The claim event picks the gift or
 * the simple path, both end in Configure, which sets the title and fills the boxes, and then the
 * opening animation plays. The connection lasts from creation to destruction because its handler
 * captures this object.
 */
#include "game/battlepass/RewardClaimedPanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/battlepass/BattlePassSystem.h"
#include "game/battlepass/ClaimedRewardContainer.h"

namespace game {

void RewardClaimedPanel::Describe(engine::Fields<RewardClaimedPanel>& f) {
    f.Ref("rewardNameText", &RewardClaimedPanel::rewardNameText);
    f.Ref("claimedRewardContainersParent", &RewardClaimedPanel::claimedRewardContainersParent);
    f.Ref("rewardClaimedAnimator", &RewardClaimedPanel::rewardClaimedAnimator);
    f.Method("ClosePanel", &RewardClaimedPanel::ClosePanel);
}

void RewardClaimedPanel::OnCreate() {
    claimed = BattlePassSystem::onRewardClaimed.Add(
        [this](BattlePassSystem& system, const CompoundReward& reward) {
            RewardClaimedCallback(system, reward);
        });
}

void RewardClaimedPanel::OnDestroy() {
    claimed.Disconnect();
}

void RewardClaimedPanel::RewardClaimedCallback(BattlePassSystem& system,
                                               const CompoundReward& reward) {
    // A gift shows its whole reward list under the gift title, while any other entry shows one
    // reward under the name of its kind. Both fill the panel before "Open" plays, so it opens with
    // the new contents.
    if (reward.isGift)
        GiftClaimedCallback(system, reward);
    else
        SimpleRewardClaimedCallback(system, reward);
    if (rewardClaimedAnimator) rewardClaimedAnimator->Play("Open");
}

void RewardClaimedPanel::GiftClaimedCallback(BattlePassSystem& system,
                                             const CompoundReward& reward) {
    Configure(system, reward.rewards, system.GiftText());
}

void RewardClaimedPanel::SimpleRewardClaimedCallback(BattlePassSystem& system,
                                                     const CompoundReward& reward) {
    // An empty entry is refused before a claim gets here; shown as nothing all the same.
    if (reward.rewards.empty()) {
        Configure(system, {}, system.RewardKindName(RewardType::Null));
        return;
    }
    // The title names a single kind, so just the first reward is passed on, as a list of one.
    const Reward& first = reward.rewards.front();
    Configure(system, {first}, system.RewardKindName(first.rewardType));
}

void RewardClaimedPanel::Configure(BattlePassSystem& system, const std::vector<Reward>& rewards,
                                   const std::string& rewardNameString) {
    if (rewardNameText) rewardNameText->SetText(rewardNameString);
    if (!claimedRewardContainersParent) return;
    const auto& boxes = claimedRewardContainersParent->Children();
    // All boxes are hidden first, so a claim of one reward after a gift of three does not leave
    // two old boxes on screen.
    for (const auto& child : boxes) child->SetActive(false);
    if (rewards.size() > boxes.size())
        engine::Log::Error(
            "The reward-claimed panel has {} boxes for {} rewards; the rest are "
            "paid but not shown",
            boxes.size(), rewards.size());
    // Reward i goes to child i, and the loop ends at the shorter list: five rewards with three
    // children fill boxes 0 to 2. Configure on a box also makes it visible again.
    for (size_t i = 0; i < rewards.size() && i < boxes.size(); ++i) {
        auto* box = boxes[i]->Get<ClaimedRewardContainer>();
        if (!box) continue;
        box->Configure(system.GetRewardTypeSprite(rewards[i].rewardType),
                       system.AmountText(rewards[i]));
    }
}

void RewardClaimedPanel::ClosePanel() {
    // The boxes keep their contents while the panel closes; the next claim replaces them.
    if (rewardClaimedAnimator) rewardClaimedAnimator->Play("Close");
}

}  // namespace game
