/*
 * Turns developer button presses into calls on the battle pass and reports the pass's events in
 * the log. Control goes out through static calls on BattlePassSystem, so no pointer to the pass is
 * kept here. News comes back through two connections made at creation and cut at destruction. The
 * handlers capture this object, so those connections must not outlive it.
 */
#include "game/battlepass/BattlePassTester.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/battlepass/BattlePassSystem.h"

namespace game {

void BattlePassTester::Describe(engine::Fields<BattlePassTester>& f) {
    f.Ref("buttonsPanel", &BattlePassTester::buttonsPanel);
    f.Method("TogglePanel", &BattlePassTester::TogglePanel);
    f.Method("Show", &BattlePassTester::Show);
    f.Method("Hide", &BattlePassTester::Hide);
    f.Method("StartNextSeason", &BattlePassTester::StartNextSeason);
    f.Method("AddOneXp", &BattlePassTester::AddOneXp);
    f.Method("AddFiveXp", &BattlePassTester::AddFiveXp);
    f.Method("AddOneHour", &BattlePassTester::AddOneHour);
    f.Method("AddOneDay", &BattlePassTester::AddOneDay);
    f.Method("ResetData", &BattlePassTester::ResetData);
}

void BattlePassTester::OnCreate() {
    // Destroy() does not leave this function. The return keeps an object that is going away from
    // subscribing to the pass's events.
    if (!GetScene().DevMode()) {
        Object().Destroy();
        return;
    }
    claimed = BattlePassSystem::onRewardClaimed.Add(
        [this](BattlePassSystem& system, const CompoundReward& reward) {
            RewardClaimedCallback(system, reward);
        });
    ended = BattlePassSystem::onSeasonEnded.Add(
        [this](BattlePassSystem& system) { SeasonEndedCallback(system); });
}

void BattlePassTester::OnDestroy() {
    claimed.Disconnect();
    ended.Disconnect();
}

void BattlePassTester::TogglePanel() {
    // This flips the tester's own button panel, while Show and Hide below act on the pass itself.
    if (buttonsPanel) buttonsPanel->SetActive(!buttonsPanel->ActiveSelf());
}

void BattlePassTester::Show() {
    BattlePassSystem::Show();
}
void BattlePassTester::Hide() {
    BattlePassSystem::Hide();
}
void BattlePassTester::StartNextSeason() {
    BattlePassSystem::StartNextSeason();
}
void BattlePassTester::AddOneXp() {
    BattlePassSystem::AddXp(1);
}
void BattlePassTester::AddFiveXp() {
    BattlePassSystem::AddXp(5);
}
void BattlePassTester::AddOneHour() {
    BattlePassSystem::AddTime(1);
}
void BattlePassTester::AddOneDay() {
    // AddTime counts in hours, so a day is 24 of the steps that AddOneHour takes.
    BattlePassSystem::AddTime(24);
}
void BattlePassTester::ResetData() {
    BattlePassSystem::ResetData();
}

void BattlePassTester::RewardClaimedCallback(BattlePassSystem& system,
                                             const CompoundReward& compoundReward) {
    // A gift of three rewards writes three lines, and an entry with an empty list writes none.
    for (const Reward& reward : compoundReward.rewards)
        engine::Log::Info("<color=#ff7500><b>[Test]</b> {} of {} has been claimed.</color>",
                          system.AmountText(reward), RewardTypeName(reward.rewardType));
}

void BattlePassTester::SeasonEndedCallback(BattlePassSystem&) {
    engine::Log::Info("<color=#ff7500>[Test] Season has ended.</color>");
}

}  // namespace game
