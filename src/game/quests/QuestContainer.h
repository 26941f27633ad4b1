#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace game {

// One row of the quest panel: the quest's title, its reward, a progress bar while it counts
// and a claim button once it is complete. The row holds no game state beyond the quest index
// it shows; its claim button raises onRewardClaimed and the quest book pays.
class QuestContainer : public engine::Component {
  public:
    engine::Text* titleText = nullptr;
    engine::Text* coinText = nullptr;
    engine::Slider* progressBar = nullptr;
    // The count on the bar ("37 / 50"), hidden with it.
    engine::Text* progressText = nullptr;
    engine::Button* claimButton = nullptr;
    int key = 0;
    // A row's claim button was pressed, with the row's quest index.
    static inline engine::Event<int> onRewardClaimed;

    static void Describe(engine::Fields<QuestContainer>& f);

    // Stores the quest index, sets the title, reward and progress, then shows the claim
    // button if the quest is already complete.
    void Configure(const std::string& title, const std::string& rewardString, float progress,
                   int key);
    // Moves the progress bar, then shows the claim button once the quest is complete.
    void UpdateProgress(float value);
    // At a progress of 1 or more: the claim button shows and the progress bar hides. Below,
    // nothing changes; a claimable row never goes back to counting.
    void CheckIfCanClaim(float progress);
    // The claim button's press: raises onRewardClaimed with the row's key, once. A row that
    // is being destroyed, whose quest is not complete, or that has claimed already raises
    // nothing, so that a second press in the same frame cannot pay twice.
    void Claim();
    int GetKey() const { return key; }
    void SetTitle(const std::string& title);
    void SetProgressText(const std::string& text);
    bool CanClaim() const { return claimable; }

  private:
    bool claimable = false;
    bool claimed = false;
};

}  // namespace game
