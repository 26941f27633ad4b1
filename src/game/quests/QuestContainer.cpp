/*
 * Fills one quest row and turns its claim press into an event carrying the quest's key. Configure
 * and UpdateProgress both feed CheckIfCanClaim, which opens the row to Claim once the progress
 * reaches 1. A widget that is null is passed over, while the key and the claim state are kept all
 * the same.
 */
#include "game/quests/QuestContainer.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

void QuestContainer::Describe(engine::Fields<QuestContainer>& f) {
    f.Ref("titleText", &QuestContainer::titleText);
    f.Ref("coinText", &QuestContainer::coinText);
    f.Ref("progressBar", &QuestContainer::progressBar);
    f.Ref("progressText", &QuestContainer::progressText);
    f.Ref("claimButton", &QuestContainer::claimButton);
    f.Value("key", &QuestContainer::key);
    f.Method("Claim", &QuestContainer::Claim);
}

void QuestContainer::Configure(const std::string& title, const std::string& rewardString,
                               float progress, int questKey) {
    key = questKey;
    SetTitle(title);
    if (coinText) coinText->SetText(rewardString);
    if (progressBar) progressBar->SetValue(progress);
    CheckIfCanClaim(progress);
}

void QuestContainer::UpdateProgress(float value) {
    if (progressBar) progressBar->SetValue(value);
    CheckIfCanClaim(value);
}

void QuestContainer::CheckIfCanClaim(float progress) {
    // Negated so that a progress that is not a number also returns: 0.99 stops here, 1 goes on.
    if (!(progress >= 1)) return;
    claimable = true;
    if (claimButton) claimButton->Object().SetActive(true);
    if (progressBar) progressBar->Object().SetActive(false);
}

void QuestContainer::Claim() {
    if (claimed || !claimable || Destroyed()) return;
    // Set before the raise, because the quest book clears and rebuilds its rows inside it.
    claimed = true;
    if (claimButton) claimButton->interactable = false;
    onRewardClaimed.Raise(key);
}

void QuestContainer::SetTitle(const std::string& title) {
    if (titleText) titleText->SetText(title);
}

void QuestContainer::SetProgressText(const std::string& text) {
    if (progressText) progressText->SetText(text);
}

}  // namespace game
