/*
 * Turns five game events into battle pass XP. Creation subscribes one handler per event, and each
 * handler passes its own amount to the static BattlePassSystem::AddXp. Destruction cuts the same
 * five connections, because the handlers read their amounts through this object.
 */
#include "game/battlepass/BattlePassXpSources.h"

#include "game/battlepass/BattlePassSystem.h"
#include "game/economy/DataManager.h"
#include "game/league/EventMatch.h"
#include "game/league/MatchManager.h"
#include "game/quests/QuestManager.h"
#include "game/squad/ShopManager.h"

namespace game {

void BattlePassXpSources::Describe(engine::Fields<BattlePassXpSources>& f) {
    f.Value("clubHouseUpgradeXp", &BattlePassXpSources::clubHouseUpgradeXp);
    f.Value("playerLevelXp", &BattlePassXpSources::playerLevelXp);
    f.Value("eventMatchXp", &BattlePassXpSources::eventMatchXp);
    f.Value("leagueWinXp", &BattlePassXpSources::leagueWinXp);
    f.Value("questClaimXp", &BattlePassXpSources::questClaimXp);
}

void BattlePassXpSources::OnCreate() {
    // The handlers capture this object and not the number, so the amount is read when the event
    // fires and a value changed after creation counts from the next event.
    clubHouseUpgraded = DataManager::onUpgradeClubHouse.Add(
        [this] { BattlePassSystem::AddXp(clubHouseUpgradeXp); });
    playerLevelBought =
        ShopManager::onPlayerUpgrade.Add([this] { BattlePassSystem::AddXp(playerLevelXp); });
    // Raised once per quest whose reward was paid (a refused press raises nothing).
    questPaid = QuestManager::onQuestRewardPaid.Add(
        [this](int, int) { BattlePassSystem::AddXp(questClaimXp); });
    eventMatchPlayed =
        EventMatch::onPlayMatch.Add([this] { BattlePassSystem::AddXp(eventMatchXp); });
    // Only the first win against a team counts: beating it again opens nothing new.
    leagueWon = MatchManager::onLeagueWin.Add([this] { BattlePassSystem::AddXp(leagueWinXp); });
}

void BattlePassXpSources::OnDestroy() {
    clubHouseUpgraded.Disconnect();
    playerLevelBought.Disconnect();
    questPaid.Disconnect();
    eventMatchPlayed.Disconnect();
    leagueWon.Disconnect();
}

}  // namespace game
