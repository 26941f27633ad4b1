#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/league/MatchState.h"

namespace engine {
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class EventMatch;
class MatchPitchView;

// The five moves of a match: pass, dribble and shoot while attacking, press and grab while
// defending.
enum class MatchMove { pass, dribble, shoot, press, grab };

// Plays one interactive match between the club and an opponent. The controllers of league and
// event matches set it up before each match (MyTeamConfig and OpponentTeamConfig, then
// CalculateRate) and show the match screen; the player's moves draw against five success
// rates until a side has three goals, and the final score goes back to the controller of the
// kind of match played (EventMatch while its isEventMatch is set, MatchManager otherwise).
// The engine keeps its phase and move counts from one match to the next.
//
// It runs its frame loop while its object is active. One move resolves at a time, and a match
// that ends cancels a move still waiting, so that no move reaches into the next match.
class MatchEngine : public engine::Component {
  public:
    MatchState matchState = MatchState::attack;
    EventMatch* eventMatch = nullptr;

    int32_t myScore = 0;
    int32_t opponentScore = 0;

    float myTeamDefGen = 0, myTeamMidGen = 0, myTeamForGen = 0;
    float myTeamTotalGen = 0;
    float opponentDefGen = 0, opponentMidGen = 0, opponentForGen = 0;
    float opponentTotalGen = 0;

    // Success rates in percent, and their values as computed at set-up.
    float pass = 0, dribble = 0, shoot = 0;
    float firstPassRate = 0, firstDribbleRate = 0, firstShootRate = 0;
    int32_t attackMove = 3;
    float press = 0, grab = 0;
    float firstPressRate = 0, firstGrabRate = 0;
    int32_t defenceMove = 3;

    engine::Text* defenceMoveText = nullptr;
    engine::Text* attackMoveText = nullptr;
    engine::Text* pressRateText = nullptr;
    engine::Text* grabRateText = nullptr;
    engine::Text* passRateText = nullptr;
    engine::Text* dribbleRateText = nullptr;
    engine::Text* shootRateText = nullptr;
    engine::Text* stateText = nullptr;
    engine::Text* myScoreText = nullptr;
    engine::Text* opponentScoreText = nullptr;
    engine::Slider* moveAttackSlider = nullptr;
    engine::Slider* moveDefenceSlider = nullptr;
    engine::SceneObject* attackPanel = nullptr;
    engine::SceneObject* defencePanel = nullptr;
    std::vector<engine::SceneObject*> infoPanels;
    engine::SceneObject* announcerTemplate = nullptr;
    engine::SceneObject* announcerParents = nullptr;
    engine::SceneObject* AttackTimePanel = nullptr;
    engine::SceneObject* DefenceTimePanel = nullptr;
    engine::SceneObject* attackButtonPanel = nullptr;
    engine::SceneObject* defenceButtonPanel = nullptr;

    // Commentary, one array per move and outcome and language. Filled at creation from the
    // localisation sheets: the keys `commentaryPrefix` + stem + "." + 1, 2, ... (stems
    // "passSuccessful", ..., "move") give the English and the Turkish arrays line for line.
    // The two `announcerMove` arrays: entry 0 when the attack runs out of moves and the ball
    // is lost, entry 1 when the defence runs out and the ball is won back.
    std::vector<std::string> announcerPressSuccessfulTR, announcerPressUnsuccessfulTR;
    std::vector<std::string> announcerGrabSuccessfulTR, announcerGrabUnsuccessfulTR;
    std::vector<std::string> announcerPassSuccessfulTR, announcerPassUnsuccessfulTR;
    std::vector<std::string> announcerDribbleSuccessfulTR, announcerDribbleUnsuccessfulTR;
    std::vector<std::string> announcerShootSuccessfulTR, announcerShootUnsuccessfulTR;
    std::vector<std::string> announcerMoveTR;
    std::vector<std::string> announcerPressSuccessfulEN, announcerPressUnsuccessfulEN;
    std::vector<std::string> announcerGrabSuccessfulEN, announcerGrabUnsuccessfulEN;
    std::vector<std::string> announcerPassSuccessfulEN, announcerPassUnsuccessfulEN;
    std::vector<std::string> announcerDribbleSuccessfulEN, announcerDribbleUnsuccessfulEN;
    std::vector<std::string> announcerShootSuccessfulEN, announcerShootUnsuccessfulEN;
    std::vector<std::string> announcerMoveEN;
    std::string commentaryPrefix = "match.line.";

    // The match screen's further parts: the team names over the score, the pitch picture
    // that draws each move, and the note shown when a move is refused.
    engine::Text* myTeamNameText = nullptr;
    engine::Text* opponentTeamNameText = nullptr;
    MatchPitchView* pitchView = nullptr;
    engine::SceneObject* moveRefusedPanel = nullptr;
    // The note that the back key does not leave the match, and which button does.
    engine::SceneObject* leaveHintPanel = nullptr;
    // The colour older commentary lines fade to, so that the newest one stands out.
    engine::Color announcerOldColor{0.72f, 0.77f, 0.87f, 1};

    static inline engine::Event<> onAttack;
    static inline engine::Event<> onDefence;

    static constexpr int kMovesPerPhase = 3;
    static constexpr int kGoalsToWin = 3;
    static constexpr int kFeedLines = 3;  // a fourth line pushes the oldest out
    static constexpr double kMoveSeconds = 1;
    static constexpr double kGrabBannerSeconds = 1.2;
    static constexpr double kBannerSeconds = 2;
    static constexpr double kRefusedSeconds = 1;
    static constexpr double kLeaveHintSeconds = 2;

    static void Describe(engine::Fields<MatchEngine>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame(float dt) override;
    void OnDestroy() override;

    // Set-up, before each match: both teams' line powers, then the rates.
    void MyTeamConfig(float DefGen, float MidGen, float ForGen);
    void OpponentTeamConfig(float DefGen, float MidGen, float ForGen);
    // Computes the five rates and their set-up copies from the line powers, shows and logs
    // them. A rate whose teams have no power at all in the lines it compares counts as
    // between equal teams (60).
    void CalculateRate();
    // Shows the team names over the score (the controllers call it with the set-up).
    void TeamNames(const std::string& myName, const std::string& opponentName);

    // The move buttons: each starts its move, drawn against its rate.
    void PassButtonn();
    void DribbleButtonn();
    void ShootButtonn();
    void PressButtonn();
    void GrabButtonn();
    // Starts the move with the given draw (0 to 99; the move succeeds when it is below the
    // rate). Refused, with a note on the screen, while another move is resolving. Returns
    // whether the move started.
    bool StartMove(MatchMove move, int draw);
    // Whether a move is resolving now.
    bool MoveRunning() const { return moveRunning; }

    // Phases.
    void AttackState();
    void DefenceState();
    void EnumState();
    // Shows the banner for two seconds.
    void StartPanelTime(engine::SceneObject* panel);
    engine::Routine PanelTime(engine::SceneObject* panel);
    void AnnouncerText(const std::string& text);
    void RateTextUpdate();
    void MoveTextUpdate();
    // Brings each rate at or above 100 down to 100.
    void BalanceButton();

    // Screen operations.
    void infoPanelsOpen(int number);
    void AttackPanelActive();
    void DefencePanelActive();
    // The player leaves the running match: it ends as a 0 to 3 defeat.
    void LeaveTheMatch();
    // The back key (Escape) during the match: closes an open move explanation, otherwise
    // shows how to leave. Leaving loses the match, so only its own button does it.
    void BackKeyPressed();

    // The rate's label text: the nearest whole number, halves away from zero; a rate that is
    // not a finite number shows as 0.
    static std::string RateText(float rate);
    // 100 × mine ÷ (mine + theirs) + 10, and 60 when both are 0 (or the sum is no number).
    static float Rate(float mine, float theirs);

  private:
    // The arrays of one move and outcome (or of the phase changes) in both languages, and
    // the sheet keys they were read from.
    struct LineSet {
        std::vector<std::string>* english;
        std::vector<std::string>* turkish;
        std::vector<std::string> keys;
    };
    enum LineSetIndex {
        kPressOk,
        kPressFail,
        kGrabOk,
        kGrabFail,
        kPassOk,
        kPassFail,
        kDribbleOk,
        kDribbleFail,
        kShootOk,
        kShootFail,
        kMoveLines,
        kLineSetCount
    };

    engine::Routine MoveRoutine(MatchMove move, int draw, int successLine, int failureLine);
    void ApplyPass(bool success, int line);
    void ApplyDribble(bool success, int line);
    void ApplyShoot(bool success, int line);
    void ApplyPress(bool success, int successLine, int failureLine);
    // Grab failure; a grab success has a wait of its own inside the routine.
    void ApplyGrabFailure(int line);

    void FillCommentary();
    // A uniformly drawn line index of the set, -1 when it has none.
    int DrawLine(LineSetIndex set);
    // The set's line at the index in the current language; false for any other language.
    bool LineText(LineSetIndex set, int index, std::string& out) const;
    void SayLine(LineSetIndex set, int index);
    void RetranslateFeed();

    // The end of a match (three goals, or leaving): the result to its controller.
    void EndMatch(int mine, int theirs);
    bool IsEventMatch() const;
    void ReportEventResult(int mine, int theirs);
    void ReportLeagueResult(int mine, int theirs);
    void CancelMove();
    void ClearFeed();
    void ShowScores();
    // Shows the button group of the current phase and hides the other one.
    void ShowPhaseButtons();
    void ShowRefused();
    // Shows the note for that many seconds.
    void ShowBriefly(engine::SceneObject* note, double seconds);
    float& RateOf(MatchMove move);

    std::array<LineSet, kLineSetCount> lineSets{};
    bool moveRunning = false;
    // What the labels show now, so that an unchanged frame writes nothing.
    std::array<float, 5> shownRates{};
    bool ratesShown = false;
    MatchState shownState = MatchState::attack;
    bool stateShown = false;
    int languageListener = 0;
};

}  // namespace game
