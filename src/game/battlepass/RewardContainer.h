#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/battlepass/SeasonData.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class BattlePassSystem;

// One reward box of one day on one track: locked (no claim button; a golden box shows its
// lock), unlocked (the claim button) or claimed (the check mark).
class RewardContainer : public engine::Component {
  public:
    engine::Image* icon = nullptr;
    engine::Text* amountText = nullptr;
    engine::Button* claimButton = nullptr;
    engine::SceneObject* checkIcon = nullptr;
    engine::SceneObject* lockIcon = nullptr;
    BattlePassSystem* system = nullptr;
    // Set in the template of the golden track.
    bool IsGolden = false;
    CompoundReward Reward;

    static void Describe(engine::Fields<RewardContainer>& f);

    // Sets the box up for a day: its state, its reward of the box's track, the text and the
    // picture, and the claim button's action.
    void Configure(const Day& day, BattlePassSystem& system, bool isUnlocked, bool isClaimed);
    // Makes the box claimable.
    void Unlock();
    // The claim button's action: the pass records and pays the reward, then the box shows it
    // as claimed. A refused claim leaves the box claimable.
    void Claim();
    void SetAsClaimed();
    // Writes the reward's text again (after a change of language).
    void RefreshText();

    bool IsClaimable() const;

  private:
    engine::Connection claimListener;
};

}  // namespace game
