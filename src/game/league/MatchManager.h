#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/league/LocalizedLabels.h"
#include "game/league/MatchResult.h"

namespace engine {
class Image;
class PreferenceStore;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class MatchEngine;
struct TeamSO;

// A league match from the choice of an opponent to the pay-out: the match panel with both
// teams' power, the entry price charged by the start button, and the result, where the first
// win against a team pays its prize, moves the club one step up the ladder and counts for the
// fans. Replaying a beaten team is allowed and pays nothing.
class MatchManager : public engine::Component {
  public:
    static inline MatchManager* instance = nullptr;

    engine::SceneObject* matchPanel = nullptr;
    engine::SceneObject* startButton = nullptr;
    engine::Text* myGenText = nullptr;
    engine::Text* oppenentGenText = nullptr;
    engine::Text* myTeamNameText = nullptr;
    engine::Text* oppenentTeamNameText = nullptr;
    engine::Text* timeText = nullptr;
    engine::Text* myGoalText = nullptr;
    engine::Text* opponentGoalText = nullptr;
    engine::Text* resultText = nullptr;
    // What the match paid (PaidLine), under the result.
    engine::Text* paidText = nullptr;
    engine::Image* myTeamLogo = nullptr;
    engine::Image* opponentTeamLogo = nullptr;
    engine::SceneObject* menuBar = nullptr;
    int myGoal = 0;
    int opponentGoal = 0;
    // Ladder index of the opponent of the running or last match.
    int opponentIndex = 0;
    // The engine the match is played on: the one on this object, else the scene's.
    MatchEngine* matchEngine = nullptr;
    // The match screen, hidden by the engine before it reports the score.
    engine::SceneObject* matchScene = nullptr;

    // When a league match starts, after its price is paid.
    static inline engine::Event<> onPlayMatch;
    // After every first win against a league team, once it is paid.
    static inline engine::Event<> onLeagueWin;

    static void Describe(engine::Fields<MatchManager>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // A team of the current ladder was chosen: shows the match panel for it.
    void PlayMatch(int oppenentIndex);
    // Fills the match panel for the team and sets the engine up.
    void MatchPanel(int index);
    // The start button: charges the team's price and shows the match screen.
    void StartButton(int index);
    // The engine's final score of a league match (a left match arrives as 0 to 3).
    void MatchEnd(int myScore, int opponentScore);
    // Hides the panel and rebuilds the league list, so that a newly unlocked team is playable.
    void CloseMatchPanel();
    // Writes 1 under the key.
    void SaveWinTeam(const std::string& text);

  private:
    engine::PreferenceStore& Prefs() const;
    // The team at the index of the current ladder, or null (logged) when there is none.
    const TeamSO* Team(int index) const;

    // Records and pays a league win (the first against its team); the news line's key when
    // it moved the club into the next league or made it champion.
    std::string PayWin(MatchResult& result);
    void ShowPaid();

    LocalizedLabels texts;
    engine::Connection startPress;
    // The last result and its news line, written again in a new language.
    MatchResult lastResult;
    std::string lastNews;
    bool resultShown = false;
};

}  // namespace game
