#include "game/battlepass/BattlePassXpSources.h"

#include <algorithm>
#include <climits>

#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "game/battlepass/BattlePassSystem.h"
#include "game/battlepass/SaveKeys.h"
#include "game/league/MatchResult.h"
#include "game/quests/QuestManager.h"

namespace game {

void BattlePassXpSources::Describe(engine::Fields<BattlePassXpSources>& f) {
    f.Value("dayPlayedXp", &BattlePassXpSources::dayPlayedXp);
    f.Value("matchPlayedXp", &BattlePassXpSources::matchPlayedXp);
    f.Value("matchWonXp", &BattlePassXpSources::matchWonXp);
    f.Value("questClaimXp", &BattlePassXpSources::questClaimXp);
}

void BattlePassXpSources::OnCreate() {
    // Raised once per quest whose reward was paid (a refused press raises nothing).
    questPaid = QuestManager::onQuestRewardPaid.Add(
        [this](int, int) { BattlePassSystem::AddXp(questClaimXp); });
    // Every league and event match's end, with its kind and outcome; the card shows the XP.
    matchPlayed = MatchResults::onResult.Add([this](MatchResult& result) {
        const MatchOutcome outcome = result.outcome == game::MatchOutcome::won ? MatchOutcome::Won
                                     : result.outcome == game::MatchOutcome::lost
                                         ? MatchOutcome::Lost
                                         : MatchOutcome::Left;
        result.xp += MatchPlayed(
            result.kind == game::MatchKind::league ? MatchKind::League : MatchKind::Event, outcome);
    });
}

void BattlePassXpSources::OnFrame(float) {
    DayPlayed();
}

void BattlePassXpSources::OnDestroy() {
    questPaid.Disconnect();
    matchPlayed.Disconnect();
}

int BattlePassXpSources::MatchXp(MatchOutcome outcome) const {
    switch (outcome) {
        case MatchOutcome::Won:
            return matchPlayedXp + matchWonXp;
        case MatchOutcome::Lost:
            return matchPlayedXp;
        case MatchOutcome::Left:
            return 0;
    }
    return 0;
}

int BattlePassXpSources::MatchPlayed(MatchKind, MatchOutcome outcome) {
    const int amount = MatchXp(outcome);
    BattlePassSystem* pass = BattlePassSystem::instance;
    if (amount <= 0 || !pass) return 0;
    // What the pass counted: nothing with no season, less at the day's limit, and kept for the
    // next season after an end.
    const long long before = static_cast<long long>(pass->GetXp()) + pass->CarriedXp();
    BattlePassSystem::AddXp(amount);
    const long long after = static_cast<long long>(pass->GetXp()) + pass->CarriedXp();
    return static_cast<int>(std::max(0LL, after - before));
}

void BattlePassXpSources::DayPlayed() {
    const BattlePassSystem* pass = BattlePassSystem::instance;
    // Before the first season there is nothing to earn for; the day counts once one runs.
    if (!pass || !(pass->SeasonRunning() || pass->SeasonEnded())) return;
    engine::PreferenceStore& prefs = GetScene().Prefs();
    const int today = pass->LocalDay();
    // The pass's day never goes back (a clock set back leaves it), so a saved day before today
    // is an older one: today has not been counted.
    const int saved = prefs.GetInt(kDayPlayedKey, INT_MIN);
    if (saved == today) return;
    // A later day or an unreadable one is a damaged value, taken for today alone: no XP that
    // may have been paid already.
    if (saved > today || prefs.IsUnreadable(kDayPlayedKey)) {
        prefs.SetInt(kDayPlayedKey, today);
        return;
    }
    prefs.SetInt(kDayPlayedKey, today);
    BattlePassSystem::AddXp(dayPlayedXp);
}

}  // namespace game
