#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/league/LocalizedLabels.h"
#include "game/league/MatchResult.h"

namespace engine {
class PreferenceStore;
class Random;
class SceneObject;
class Slider;
class Image;
class Text;
}  // namespace engine

namespace game {

class MatchEngine;

// The gold a won event match pays when it brings the trophy count to at least
// `minTrophies` (and below the next band's).
struct TrophyGoldBand {
    int minTrophies = 0;
    double gold = 0;

    static void Describe(engine::Fields<TrophyGoldBand>& f);
};

// The line powers of a generated event opponent.
struct EventOpponent {
    int defGen = 0;
    int midGen = 0;
    int forGen = 0;
    int Total() const { return defGen + midGen + forGen; }
};

// Free event matches against a generated opponent whose power follows the club's own. A win
// adds 5 trophies and pays gold by the trophy count, a defeat takes 2; the trophy count places
// the club in one of six trophy leagues, shown as a row of sliders with a completed marker for
// each league passed.
class EventMatch : public engine::Component {
  public:
    engine::SceneObject* matchPanel = nullptr;
    // The notice that an event match cannot be played: shown to a club without team power.
    engine::SceneObject* eventPlayMatchError = nullptr;
    // The trophy count on a 0 to 1000 scale.
    engine::Slider* eventMatchSlider = nullptr;
    int trophy = 0;
    engine::Text* trophyText = nullptr;
    engine::Image* myTeamLogo = nullptr;  // the club's crest on the match card
    engine::Text* myGenText = nullptr;
    engine::Text* oppenentGenText = nullptr;
    engine::Text* myTeamNameText = nullptr;
    engine::Text* oppenentTeamNameText = nullptr;
    engine::Text* myGoalText = nullptr;
    engine::Text* opponentGoalText = nullptr;
    engine::Text* resultText = nullptr;
    // What the match paid (PaidLine), under the result.
    engine::Text* paidText = nullptr;
    engine::Text* timeText = nullptr;
    engine::SceneObject* startButton = nullptr;
    // The names generated opponents are drawn from.
    std::vector<std::string> opponentTeamNames;
    // Progress inside trophy league 0 to 5, and the marker of each league passed.
    std::vector<engine::Slider*> leaguesSlider;
    std::vector<engine::SceneObject*> leaguesCompletedImage;
    // Each trophy league's threshold: the count that completes it.
    std::vector<engine::Text*> leaguesThresholdText;
    MatchEngine* matchEngine = nullptr;
    engine::SceneObject* matchScene = nullptr;
    engine::SceneObject* matchEngineScene = nullptr;
    // True from the start of an event match until its end; the engine routes the score by it.
    bool isEventMatch = false;
    engine::SceneObject* menuBar = nullptr;
    // The gold a win pays by the trophy count it reaches, in rising order of minTrophies;
    // a count below the first band pays nothing.
    std::vector<TrophyGoldBand> trophyGoldBands = DefaultGoldBands();
    // How far a generated opponent's power may lie from the club's, as a share of it.
    float opponentPowerBand = 0.2f;

    // As an event match's screen opens: the bottom menu shows the league sheet under it.
    static inline engine::Event<> onMatchShown;
    // As an event match's screen closes, before onPlayMatch: the bottom menu goes back to the
    // events sheet.
    static inline engine::Event<> onMatchHidden;
    // At the end of every event match: won, lost or left.
    static inline engine::Event<> onPlayMatch;

    // Trophies won and lost per match.
    static constexpr int kWinTrophies = 5;
    static constexpr int kLossTrophies = -2;
    // The six trophy leagues by their highest count; above the last, all are complete.
    static constexpr int kTrophyLeagueTops[6] = {49, 199, 499, 999, 2000, 5000};
    static constexpr float kTrophyLeagueMaxima[6] = {50, 200, 500, 1000, 2000, 5000};
    static constexpr int kTrophyLeagueCount = 6;
    static constexpr float kEventSliderMax = 1000;

    static void Describe(engine::Fields<EventMatch>& f);
    static std::vector<TrophyGoldBand> DefaultGoldBands();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Prepares an event match: a new opponent, both teams on the panel, the engine set up.
    void OpenMatchPanel();
    // The start button: plays the match on the engine. Event matches cost nothing.
    void EventMatchPlay();
    // The engine's final score of an event match (a left match arrives as 0 to 3).
    void EventMatchOver(int myGoal, int opponentGoal);
    void CloseMatchPanel();
    // Adds a signed number of trophies, shows and saves the count.
    void AddTrophy(int trophyy);
    void LoadTrophy();
    // Shows the trophy leagues for the count.
    void LeagueControl();

    // The trophy league (0 to 5) a count stands in; 6 once every league is complete.
    static int TrophyLeagueOf(int trophies);
    // The gold a win that brings the count to `trophies` pays.
    double WinGold(int trophies) const;
    // An opponent for a club of these line powers: each line the club's times a factor drawn
    // uniformly within 1 ± `band`, in the order defence, midfield, forward, and rounded
    // towards the club's line, so that every line and the total stay within the band of the
    // club's (a club line of 0 gives 0).
    static EventOpponent GenerateOpponent(int defGen, int midGen, int forGen, float band,
                                          engine::Random& random);

  private:
    engine::PreferenceStore& Prefs() const;
    void ShowNoPowerError();

    void ShowPaid();

    LocalizedLabels texts;
    MatchResult lastResult;
    bool resultShown = false;
};

}  // namespace game
