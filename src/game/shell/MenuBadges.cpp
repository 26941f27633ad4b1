/*
 * Polls the quests, the menu and the pass on a repeating timer and matches the four dots to their
 * answers. OnStart finds the quest manager, counts reward claims and starts the timer; Refresh
 * does the asking. The claim count feeds the pass check, which keeps its last answer.
 */
#include "game/shell/MenuBadges.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/battlepass/BattlePassSystem.h"
#include "game/quests/QuestManager.h"
#include "game/shell/UIManager.h"

namespace game {
namespace {

// Touches the object only when its state differs, so a repeated Refresh with the same answer
// changes nothing; an unset dot is skipped.
void Show(engine::SceneObject* dot, bool shown) {
    if (dot && dot->ActiveSelf() != shown) dot->SetActive(shown);
}

}  // namespace

void MenuBadges::Describe(engine::Fields<MenuBadges>& f) {
    f.Ref("questDot", &MenuBadges::questDot);
    f.Ref("inboxDot", &MenuBadges::inboxDot);
    f.Ref("passDot", &MenuBadges::passDot);
    f.Ref("sponsorDot", &MenuBadges::sponsorDot);
    f.Value("refreshSeconds", &MenuBadges::refreshSeconds);
}

void MenuBadges::OnStart() {
    for (engine::Component* c : GetScene().ComponentsOfType<QuestManager>())
        quests = static_cast<QuestManager*>(c);
    passClaims = BattlePassSystem::onRewardClaimed.Add(
        [this](BattlePassSystem&, const CompoundReward&) { ++passClaimsSeen; });
    // After every start step, so that the quests and the pass have their lists.
    Repeat(0, refreshSeconds > 0 ? refreshSeconds : 0.25f, [this] { Refresh(); });
}

void MenuBadges::OnDestroy() {
    passClaims.Disconnect();
}

// The claim count is part of the compared state because a claim can change the answer while the
// level stays the same. passAsked forces the first question, whatever the state.
bool MenuBadges::PassNeedsAttention() {
    const BattlePassSystem* pass = BattlePassSystem::instance;
    if (!pass) return false;
    const PassState now{pass->IsBuilt(), pass->SeasonEnded(), pass->GetLevel(), passClaimsSeen};
    if (!passAsked || !(now == passSeen)) {
        passAsked = true;
        passSeen = now;
        passAnswer = pass->NeedsAttention();
    }
    return passAnswer;
}

void MenuBadges::Refresh() {
    const UIManager* menu = UIManager::instance;
    const bool sponsor = menu && menu->SponsorReady();
    Show(questDot, quests && !quests->Destroyed() && quests->HasQuestToClaim());
    Show(inboxDot, menu && (sponsor || menu->UpdateGiftWaiting()));
    Show(sponsorDot, sponsor);
    Show(passDot, PassNeedsAttention());
}

}  // namespace game
