/*
 * Turns game events into sound effects and keeps the main theme playing outside the match screen.
 * The start step connects each event to Play, and the frame step picks the music from whether the
 * match screen is active. The connections are kept together so that they can be dropped at once
 * when the object is destroyed.
 */
#include "game/shell/GameSounds.h"

#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/battlepass/BattlePassSystem.h"
#include "game/common/Screen.h"
#include "game/economy/DataManager.h"
#include "game/economy/InputManager.h"
#include "game/league/MatchEngine.h"
#include "game/league/MatchManager.h"
#include "game/quests/QuestManager.h"

namespace game {

void GameSounds::Describe(engine::Fields<GameSounds>& f) {
    f.Ref("matchScreen", &GameSounds::matchScreen);
}

void GameSounds::OnStart() {
    connections.push_back(InputManager::onPitchClicked.Add([this] { Play(kTap); }));
    connections.push_back(DataManager::onGoldSpent.Add([this](double) { Play(kPurchase); }));
    connections.push_back(DataManager::onGemsSpent.Add([this](int) { Play(kPurchase); }));
    connections.push_back(Screen::onRefusal.Add([this] { Play(kRefusal); }));
    // A claim: a quest's reward, a pass box, and the gifts and time-away earnings the player
    // collects (a match's prize has the match's own sounds).
    connections.push_back(QuestManager::onQuestRewardPaid.Add([this](int, int) { Play(kClaim); }));
    connections.push_back(BattlePassSystem::onRewardClaimed.Add(
        [this](BattlePassSystem&, const CompoundReward&) { Play(kClaim); }));
    connections.push_back(DataManager::onGoldPaid.Add([this](double, GoldSource source) {
        // Other sources stay silent here. Quest gold is one of them, as the quest connection above
        // already plays its sound.
        if (source == GoldSource::Offline || source == GoldSource::Gifts) Play(kClaim);
    }));
    connections.push_back(MatchEngine::onGoal.Add([this](bool ours, bool watched) {
        // A match skipped to its result has the final whistle's sound only.
        if (watched) Play(ours ? kGoalFor : kGoalAgainst);
    }));
    connections.push_back(
        MatchEngine::onFinalWhistle.Add([this](int, int) { Play(kFinalWhistle); }));
    connections.push_back(MatchManager::onLeagueWin.Add([this] { Play(kLeagueWon); }));
}

void GameSounds::OnFrame(float) {
    engine::Audio* audio = GetScene().services.audio;
    if (!audio) return;
    // Without a match screen set, this counts as being outside a match and the theme is chosen.
    const bool inMatch = matchScreen && matchScreen->ActiveInHierarchy();
    audio->PlayMusic(inMatch ? std::string_view() : kMainTheme);
}

void GameSounds::OnDestroy() {
    connections.clear();
    if (engine::Audio* audio = GetScene().services.audio) audio->PlayMusic({});
}

void GameSounds::Play(std::string_view effect) {
    // The audio service is looked up at each call; when there is none, the effect is dropped.
    if (engine::Audio* audio = GetScene().services.audio) audio->PlayEffect(effect);
}

}  // namespace game
