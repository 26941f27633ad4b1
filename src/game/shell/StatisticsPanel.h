#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Text;
}

namespace game {

class PlayStatistics;

// The statistics panel (opened from the settings): writes what PlayStatistics counted and the
// ledger's gold by source into its value labels, in the chosen number style, when it opens and
// every second while it shows.
class StatisticsPanel : public engine::Component {
  public:
    PlayStatistics* statistics = nullptr;
    engine::Text* timeText = nullptr;
    engine::Text* tapsText = nullptr;
    engine::Text* goldText = nullptr;
    engine::Text* goldTapsText = nullptr;
    engine::Text* goldIncomeText = nullptr;
    engine::Text* goldOfflineText = nullptr;
    engine::Text* goldPrizesText = nullptr;
    engine::Text* goldQuestsText = nullptr;
    engine::Text* goldPassText = nullptr;
    engine::Text* goldGiftsText = nullptr;
    engine::Text* leagueText = nullptr;
    engine::Text* eventsText = nullptr;
    engine::Text* goalsText = nullptr;
    engine::Text* powerText = nullptr;
    engine::Text* daysText = nullptr;
    // The label of the first day: "first played", or "counted since" for a club older than
    // the statistics.
    engine::Text* startLabel = nullptr;
    engine::Text* startText = nullptr;

    static void Describe(engine::Fields<StatisticsPanel>& f);

    void OnFrame(float dt) override;
    // Writes every value anew.
    void Refresh();

  private:
    double sinceRefresh = 0;
};

}  // namespace game
