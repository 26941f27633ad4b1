#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/battlepass/SeasonData.h"

namespace engine {
class Animator;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class BattlePassSystem;

// The panel that opens on every claim and shows what was received: a title ("Gift" or the
// reward kind's name in the player's language) and one box per reward.
class RewardClaimedPanel : public engine::Component {
  public:
    engine::Text* rewardNameText = nullptr;
    // Its children's ClaimedRewardContainer boxes are used in child order.
    engine::SceneObject* claimedRewardContainersParent = nullptr;
    // "Open" and "Close" show and hide the panel.
    engine::Animator* rewardClaimedAnimator = nullptr;

    static void Describe(engine::Fields<RewardClaimedPanel>& f);

    void OnCreate() override;
    void OnDestroy() override;

    void RewardClaimedCallback(BattlePassSystem& system, const CompoundReward& reward);
    // Fills the title and one box per reward; the boxes beyond them are hidden.
    void Configure(BattlePassSystem& system, const std::vector<Reward>& rewards,
                   const std::string& rewardNameString);
    // The panel's close button.
    void ClosePanel();

  private:
    void GiftClaimedCallback(BattlePassSystem& system, const CompoundReward& reward);
    void SimpleRewardClaimedCallback(BattlePassSystem& system, const CompoundReward& reward);

    engine::Connection claimed;
};

}  // namespace game
