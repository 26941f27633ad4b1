#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "game/league/AnnouncerLine.h"
#include "game/league/MatchNames.h"
#include "game/league/MatchRules.h"
#include "game/league/MatchState.h"

namespace engine {
class Image;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class EventMatch;
class MatchPitchView;

// Plays one interactive match between the club and an opponent. The controllers of league and
// event matches set it up before each match (MyTeamConfig and OpponentTeamConfig, then
// CalculateRate, which also kicks off: the club attacks first, the clock at 1') and show the
// match screen; the player's moves draw against five chances (MatchRules) until the final
// whistle, and the final score goes back to the controller of the kind of match played
// (EventMatch while its isEventMatch is set, MatchManager otherwise). Every attack and every
// defence starts from the chances computed at set-up.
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
    // More ways of saying the two phase changes ("ballLost", "ballWon"), drawn from when the
    // sheets have them, so that a phase change is not said in the same words each time.
    std::vector<std::string> announcerBallLostEN, announcerBallLostTR;
    std::vector<std::string> announcerBallWonEN, announcerBallWonTR;
    std::string commentaryPrefix = "match.line.";
    // The commentary names the players: "{player}" the club's player making the move,
    // "{mate}" another of the club's, "{rival}" an opponent's. The opponents' names are
    // generated from these.
    std::vector<std::string> rivalFirstNames;
    std::vector<std::string> rivalSurnames;

    // The match screen's further parts: the team names over the score, the club's crest
    // beside its score, the pitch picture that draws each move, and the note shown when a
    // move is refused.
    engine::Text* myTeamNameText = nullptr;
    engine::Text* opponentTeamNameText = nullptr;
    engine::Image* myCrest = nullptr;
    MatchPitchView* pitchView = nullptr;
    engine::SceneObject* moveRefusedPanel = nullptr;
    // The note that the back key does not leave the match, and which button does.
    engine::SceneObject* leaveHintPanel = nullptr;
    // The colour older commentary lines fade to, so that the newest one stands out.
    engine::Color announcerOldColor{0.72f, 0.77f, 0.87f, 1};
    // The match clock.
    engine::Text* clockText = nullptr;
    // The chances, what the moves do to them, and the clock.
    MatchRules rules;
    // The minute of the running match, from 1 at the kick-off.
    int minute = MatchRules::kKickOffMinute;
    // How fast a match plays (1, 2 or 4: every wait divided by it) and whether the club picks
    // its moves itself; both are saved and kept from one match to the next.
    int speed = 1;
    bool autoPlay = false;
    // The speed buttons' pictures (for 1, 2 and 4) and the AUTO button's: `chosenSprite`
    // while chosen, `idleSprite` otherwise.
    std::vector<engine::Image*> speedImages;
    engine::Image* autoImage = nullptr;
    std::string chosenSprite;
    std::string idleSprite;

    static inline engine::Event<> onAttack;
    static inline engine::Event<> onDefence;

    // At every goal of a match, whatever its kind: true for the club's, false for the rivals';
    // then whether it was watched (false for the goals of a match skipped to its result).
    static inline engine::Event<bool, bool> onGoal;
    // At the end of every match, whatever its kind: the final score.
    static inline engine::Event<int, int> onFinalWhistle;

    static constexpr int kMovesPerPhase = MatchRules::kMovesPerPhase;
    static constexpr int kGoalsToWin = 3;
    static constexpr int kFeedLines = 3;  // a fourth line pushes the oldest out
    static constexpr double kMoveSeconds = 1;
    static constexpr double kGrabBannerSeconds = 1.2;
    static constexpr double kBannerSeconds = 2;
    static constexpr double kRefusedSeconds = 1;
    static constexpr double kLeaveHintSeconds = 2;
    // AUTO's pause between two moves, at speed 1, so that its match can be watched.
    static constexpr double kAutoPauseSeconds = 0.8;
    static constexpr int kSpeeds[3] = {1, 2, 4};

    static void Describe(engine::Fields<MatchEngine>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame(float dt) override;
    void OnDestroy() override;

    // Set-up, before each match: both teams' line powers, then the rates.
    void MyTeamConfig(float DefGen, float MidGen, float ForGen);
    void OpponentTeamConfig(float DefGen, float MidGen, float ForGen);
    // Computes the five chances and their set-up copies from the line powers, shows and logs
    // them, and kicks off: no goals, the clock at 1', the club in attack. A chance whose
    // lines have no power on either side counts as between equal lines.
    void CalculateRate();
    // A new match: no goals, the clock at 1', the club in attack with every chance at its
    // set-up value, an empty feed and no banner.
    void KickOff();
    // Shows the team names over the score (the controllers call it with the set-up).
    // Shows both names over the score and the club's crest, as the profile has it.
    void TeamNames(const std::string& myName, const std::string& opponentName);
    // The players the commentary names: the club's fielded ones, and the opponents' generated
    // from the seed (the same seed, the same players).
    void PlayerNames(LineNames mine, uint64_t rivalSeed);
    // A line's text with its players' names put in.
    static std::string WithNames(std::string text, const AnnouncerLine::Source& names);
    // No line of the feed is said again within this many lines.
    static constexpr size_t kNoRepeatLines = 5;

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
    // Whether the match just reported ended by the player leaving it (not by the whistle).
    bool LeftTheMatch() const { return leftMatch; }
    // Resolves a move at once, with a draw of the scene's random numbers, then what follows
    // it (a phase change, the final whistle). False while another move is resolving.
    bool PlayNow(MatchMove move);
    // Changes the phase when its moves have run out, then blows the final whistle when the
    // match is over (ending it). True when the match ended.
    bool Settle();
    // The move the club's own sound choice makes now (MatchRules::BestAttack/BestDefence).
    MatchMove AutoMove() const;
    // The current chance of a move, in percent.
    float ChanceOf(MatchMove move) const;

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
    // Keeps every chance within MatchRules::kMinChance and kMaxChance.
    void BalanceButton();
    // Shows the phase's banner for that many seconds (scaled by nothing), hiding the other
    // phase's banner at once.
    void ShowBanner(engine::SceneObject* banner, double seconds);

    // Screen operations.
    void infoPanelsOpen(int number);
    void AttackPanelActive();
    void DefencePanelActive();
    // The player leaves the running match: it ends as a 0 to 3 defeat.
    void LeaveTheMatch();
    // The speed buttons: 1, 2 or 4 times as fast (any other number plays at 1).
    void SetSpeed(int times);
    // The AUTO button: the club picks its moves itself, or the player does again.
    void ToggleAuto();
    // The SKIP TO RESULT button: the move under way and the rest of the match resolve at once,
    // the club's moves picked as AUTO picks them, with the same chances and draws as when
    // played one by one.
    void SkipToResult();
    // The back key (Escape) during the match: closes an open move explanation, otherwise
    // shows how to leave. Leaving loses the match, so only its own button does it.
    void BackKeyPressed();

    // The rate's label text: the nearest whole number, halves away from zero; a rate that is
    // not a finite number shows as 0.
    static std::string RateText(float rate);

  private:
    // The draws of the first step of a move: its outcome and the commentary of both outcomes.
    struct Draws {
        bool success = false;
        int successLine = -1;
        int failureLine = -1;
    };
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
        kBallLost,
        kBallWon,
        kLineSetCount
    };

    engine::Routine MoveRoutine(MatchMove move, bool success, int successLine, int failureLine);
    // The outcome of a move, then a tick of the clock.
    void ApplyMove(MatchMove move, bool success, int successLine, int failureLine);
    void ApplyBuildUp(MatchMove move, bool success, int line);
    void ApplyShoot(bool success, int line);
    void ApplyPress(bool success, int successLine, int failureLine);
    void ApplyGrab(bool success, int line);
    // The phase's banner and the other phase's taken down.
    void ShowPhaseBanner();
    void HideBanners();
    void ShowClock();
    // Whether the match is over now (three goals; a side ahead from full time on; still level
    // at the end of stoppage time, which a shoot-out settles first).
    bool FinalWhistle();

    void FillCommentary();
    // A uniformly drawn line index of the set, -1 when it has none.
    int DrawLine(LineSetIndex set, engine::Random* random = nullptr);
    // The set's line at the index in the current language; false for any other language.
    bool LineText(LineSetIndex set, int index, std::string& out) const;
    void SayLine(LineSetIndex set, int index);
    // A phase change: one of its variants, or its announcerMove line where there are none.
    void SayPhaseChange(LineSetIndex variants, int moveLine);
    void RetranslateFeed();

    // The end of a match (three goals, or leaving): the result to its controller.
    void EndMatch(int mine, int theirs, bool left = false);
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
    Draws DrawMove(MatchMove move, int draw);
    double Scaled(double seconds) const;
    void LoadSpeed();
    void ShowSpeed();

    std::array<LineSet, kLineSetCount> lineSets{};
    bool moveRunning = false;
    // The move under way: what SKIP TO RESULT finishes at once.
    MatchMove pendingMove = MatchMove::pass;
    Draws pending;
    // Set while SKIP TO RESULT resolves the rest: no commentary and no pitch drawing.
    bool quiet = false;
    // Game time since AUTO's last move ended.
    double autoClock = 0;
    // Set at the final whistle (or on leaving) until the next kick-off: an ended match is
    // not ended again.
    bool matchOver = false;
    bool leftMatch = false;
    // What the labels show now, so that an unchanged frame writes nothing.
    std::array<float, 5> shownRates{};
    bool ratesShown = false;
    MatchState shownState = MatchState::attack;
    bool stateShown = false;
    int languageListener = 0;
    LineNames myNames;
    LineNames rivalNames;
    // The last lines said, newest last: (set, index).
    std::deque<std::pair<int, int>> recentLines;
    engine::Random nameRandom{1};
};

}  // namespace game
