/*
 * Turns the play counters and the gold ledger into label texts. OnFrame gathers frame time and
 * calls Refresh about once a second, and Refresh reads everything afresh from PlayStatistics and
 * DataManager, so the panel keeps no figures of its own. Refresh can also be called by name, and
 * either way the wait for the next one starts over.
 */
#include "game/shell/StatisticsPanel.h"

#include <chrono>
#include <string>

#include "engine/core/Scene.h"
#include "engine/text/Culture.h"
#include "engine/text/Localisation.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/economy/DataManager.h"
#include "game/economy/DoubleUtilities.h"
#include "game/league/MatchResult.h"
#include "game/offline/OfflineEarningsUI.h"
#include "game/shell/PlayStatistics.h"

namespace game {

void StatisticsPanel::Describe(engine::Fields<StatisticsPanel>& f) {
    f.Ref("statistics", &StatisticsPanel::statistics);
    f.Ref("timeText", &StatisticsPanel::timeText);
    f.Ref("tapsText", &StatisticsPanel::tapsText);
    f.Ref("goldText", &StatisticsPanel::goldText);
    f.Ref("goldTapsText", &StatisticsPanel::goldTapsText);
    f.Ref("goldIncomeText", &StatisticsPanel::goldIncomeText);
    f.Ref("goldOfflineText", &StatisticsPanel::goldOfflineText);
    f.Ref("goldPrizesText", &StatisticsPanel::goldPrizesText);
    f.Ref("goldQuestsText", &StatisticsPanel::goldQuestsText);
    f.Ref("goldPassText", &StatisticsPanel::goldPassText);
    f.Ref("goldGiftsText", &StatisticsPanel::goldGiftsText);
    f.Ref("leagueText", &StatisticsPanel::leagueText);
    f.Ref("eventsText", &StatisticsPanel::eventsText);
    f.Ref("goalsText", &StatisticsPanel::goalsText);
    f.Ref("powerText", &StatisticsPanel::powerText);
    f.Ref("daysText", &StatisticsPanel::daysText);
    f.Ref("startLabel", &StatisticsPanel::startLabel);
    f.Ref("startText", &StatisticsPanel::startText);
    f.Method("Refresh", &StatisticsPanel::Refresh);
}

void StatisticsPanel::OnFrame(float dt) {
    // The time played goes on while the panel shows.
    sinceRefresh += dt;
    // Refresh sets the sum to zero and drops what went past the second, so a long frame causes one
    // refresh, not several.
    if (sinceRefresh < 1) return;
    Refresh();
}

void StatisticsPanel::Refresh() {
    // Reset ahead of the check below, so that a panel without statistics tries again after a
    // second and not at every frame.
    sinceRefresh = 0;
    if (!statistics) return;
    const engine::Culture& culture = GetScene().GetCulture();
    const auto number = [&](double value) {
        return DoubleUtilities::ToIdleNotation(value, culture);
    };
    // A label left unset is skipped, so a scene may leave out rows.
    const auto set = [](engine::Text* label, const std::string& text) {
        if (label) engine::ShowPlain(*label, text);
    };
    // Written again at every opening, so in the language of the moment.
    if (GetScene().services.localisation)
        set(timeText, OfflineEarningsUI::DurationText(statistics->PlaySeconds(),
                                                      GetScene().GetLocalisation()));
    set(tapsText, number(statistics->Taps()));
    // With no DataManager the gold labels keep their last text, while the other values are still
    // written.
    if (const DataManager* dm = DataManager::instance) {
        // Two rows join two sources each: prizes add league and event gold, and the pass adds its
        // gold and energy entries. The total comes from the ledger, not from adding the rows shown
        // here.
        const GoldLedger& ledger = dm->Ledger();
        set(goldText, number(ledger.Total()));
        set(goldTapsText, number(ledger.Earned(GoldSource::Taps)));
        set(goldIncomeText, number(ledger.Earned(GoldSource::Passive)));
        set(goldOfflineText, number(ledger.Earned(GoldSource::Offline)));
        set(goldPrizesText,
            number(ledger.Earned(GoldSource::League) + ledger.Earned(GoldSource::Events)));
        set(goldQuestsText, number(ledger.Earned(GoldSource::Quests)));
        set(goldPassText,
            number(ledger.Earned(GoldSource::PassGold) + ledger.Earned(GoldSource::PassEnergy)));
        set(goldGiftsText, number(ledger.Earned(GoldSource::Gifts)));
    }
    // Fills one text with played, won and lost: 3 won and 2 lost give 5, 3 and 2. The sum is made
    // in double, so two large counts cannot overflow int.
    const auto matches = [&](engine::Text* label, MatchKind kind) {
        const int won = statistics->Won(kind), lost = statistics->Lost(kind);
        engine::ShowLocalized(label, "stats.matches.value",
                              {number(static_cast<double>(won) + lost), number(won), number(lost)});
    };
    matches(leagueText, MatchKind::league);
    matches(eventsText, MatchKind::event);
    engine::ShowLocalized(goalsText, "stats.goals.value",
                          {number(statistics->GoalsFor()), number(statistics->GoalsAgainst())});
    set(powerText, number(statistics->BestPower()));
    set(daysText, number(statistics->DaysPlayed()));
    // The start day is a count of days from 1 January 1970, taken as a local calendar date without
    // time zone conversion: 0 is that day itself, 31 is 1 February 1970.
    engine::ShowLocalized(startLabel, statistics->FromOldSave() ? "stats.since" : "stats.first");
    set(startText,
        culture.FormatDate(std::chrono::local_days{std::chrono::days{statistics->StartDay()}}));
}

}  // namespace game
