/*
 * Plays a match as alternating attack and defence phases, each with a limited number of moves
 * decided by a draw from 0 to 99 against a percentage chance. Team powers go in first, then
 * CalculateRate derives the chances and kicks off. A button or AUTO calls StartMove, which fixes
 * the outcome, and MoveRoutine waits before ApplyMove changes score, phase and clock. Settle runs
 * each frame to change a used-up phase and to end the match. SkipToResult takes the same path
 * through PlayNow without waiting. The moveRunning flag keeps two moves from overlapping, and
 * quiet mutes the commentary while skipping.
 */
#include "game/league/MatchEngine.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localisation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/Screen.h"
#include "game/league/AnnouncerLine.h"
#include "game/league/ClubName.h"
#include "game/league/EventMatch.h"
#include "game/league/MatchManager.h"
#include "game/league/MatchPitchView.h"
#include "game/league/SaveKeys.h"
#include "game/league/TeamSO.h"

namespace game {
namespace {

constexpr std::string_view kAttackStateKey = "match.state.attack";
constexpr std::string_view kDefenceStateKey = "match.state.defence";

// Accepts a missing label, and leaves one alone that already shows the text, since several callers
// write the same value repeatedly.
void SetLabel(engine::Text* label, std::string text) {
    if (label && label->text != text) label->SetText(std::move(text));
}

void Show(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

void Toggle(engine::SceneObject* o) {
    if (o) o->SetActive(!o->ActiveSelf());
}

}  // namespace

// The quoted strings are the names under which members are registered, so a spelling such as
// PassButtonn has to match whatever refers to it by name.
void MatchEngine::Describe(engine::Fields<MatchEngine>& f) {
    f.Enum("matchState", &MatchEngine::matchState,
           {{"attack", MatchState::attack}, {"defence", MatchState::defence}});
    f.Ref("eventMatch", &MatchEngine::eventMatch);
    f.Ref("defenceMoveText", &MatchEngine::defenceMoveText);
    f.Ref("attackMoveText", &MatchEngine::attackMoveText);
    f.Ref("pressRateText", &MatchEngine::pressRateText);
    f.Ref("grabRateText", &MatchEngine::grabRateText);
    f.Ref("passRateText", &MatchEngine::passRateText);
    f.Ref("dribbleRateText", &MatchEngine::dribbleRateText);
    f.Ref("shootRateText", &MatchEngine::shootRateText);
    f.Ref("stateText", &MatchEngine::stateText);
    f.Ref("myScoreText", &MatchEngine::myScoreText);
    f.Ref("opponentScoreText", &MatchEngine::opponentScoreText);
    f.Ref("moveAttackSlider", &MatchEngine::moveAttackSlider);
    f.Ref("moveDefenceSlider", &MatchEngine::moveDefenceSlider);
    f.Ref("attackPanel", &MatchEngine::attackPanel);
    f.Ref("defencePanel", &MatchEngine::defencePanel);
    f.Ref("infoPanels", &MatchEngine::infoPanels);
    f.Ref("announcerTemplate", &MatchEngine::announcerTemplate);
    f.Ref("announcerParents", &MatchEngine::announcerParents);
    f.Ref("AttackTimePanel", &MatchEngine::AttackTimePanel);
    f.Ref("DefenceTimePanel", &MatchEngine::DefenceTimePanel);
    f.Ref("attackButtonPanel", &MatchEngine::attackButtonPanel);
    f.Ref("defenceButtonPanel", &MatchEngine::defenceButtonPanel);
    f.Value("commentaryPrefix", &MatchEngine::commentaryPrefix);
    f.Value("rivalFirstNames", &MatchEngine::rivalFirstNames);
    f.Value("rivalSurnames", &MatchEngine::rivalSurnames);
    f.Ref("myTeamNameText", &MatchEngine::myTeamNameText);
    f.Ref("opponentTeamNameText", &MatchEngine::opponentTeamNameText);
    f.Ref("myCrest", &MatchEngine::myCrest);
    f.Ref("pitchView", &MatchEngine::pitchView);
    f.Ref("moveRefusedPanel", &MatchEngine::moveRefusedPanel);
    f.Ref("leaveHintPanel", &MatchEngine::leaveHintPanel);
    f.Value("announcerOldColor", &MatchEngine::announcerOldColor);
    f.Ref("clockText", &MatchEngine::clockText);
    f.Value("rules", &MatchEngine::rules);
    f.Ref("speedImages", &MatchEngine::speedImages);
    f.Ref("autoImage", &MatchEngine::autoImage);
    f.File("chosenSprite", &MatchEngine::chosenSprite, "sprites");
    f.File("idleSprite", &MatchEngine::idleSprite, "sprites");
    f.Method("SetSpeed", &MatchEngine::SetSpeed);
    f.Method("ToggleAuto", &MatchEngine::ToggleAuto);
    f.Method("SkipToResult", &MatchEngine::SkipToResult);
    f.Method("PassButtonn", &MatchEngine::PassButtonn);
    f.Method("DribbleButtonn", &MatchEngine::DribbleButtonn);
    f.Method("ShootButtonn", &MatchEngine::ShootButtonn);
    f.Method("PressButtonn", &MatchEngine::PressButtonn);
    f.Method("GrabButtonn", &MatchEngine::GrabButtonn);
    f.Method("infoPanelsOpen", &MatchEngine::infoPanelsOpen);
    f.Method("AttackPanelActive", &MatchEngine::AttackPanelActive);
    f.Method("DefencePanelActive", &MatchEngine::DefencePanelActive);
    f.Method("LeaveTheMatch", &MatchEngine::LeaveTheMatch);
}

// ---- life ----

void MatchEngine::OnCreate() {
    attackMove = kMovesPerPhase;
    defenceMove = kMovesPerPhase;
    // Entries are looked up by LineSetIndex, so their order must match that enum and the stems in
    // FillCommentary. The pointers must be set before FillCommentary runs, because it fills the
    // arrays through them.
    lineSets = {{
        {&announcerPressSuccessfulEN, &announcerPressSuccessfulTR, {}},
        {&announcerPressUnsuccessfulEN, &announcerPressUnsuccessfulTR, {}},
        {&announcerGrabSuccessfulEN, &announcerGrabSuccessfulTR, {}},
        {&announcerGrabUnsuccessfulEN, &announcerGrabUnsuccessfulTR, {}},
        {&announcerPassSuccessfulEN, &announcerPassSuccessfulTR, {}},
        {&announcerPassUnsuccessfulEN, &announcerPassUnsuccessfulTR, {}},
        {&announcerDribbleSuccessfulEN, &announcerDribbleSuccessfulTR, {}},
        {&announcerDribbleUnsuccessfulEN, &announcerDribbleUnsuccessfulTR, {}},
        {&announcerShootSuccessfulEN, &announcerShootSuccessfulTR, {}},
        {&announcerShootUnsuccessfulEN, &announcerShootUnsuccessfulTR, {}},
        {&announcerMoveEN, &announcerMoveTR, {}},
        {&announcerBallLostEN, &announcerBallLostTR, {}},
        {&announcerBallWonEN, &announcerBallWonTR, {}},
    }};
    FillCommentary();
    if (engine::Localisation* loc = GetScene().services.localisation)
        languageListener = loc->AddLanguageListener([this] {
            // The phase has not changed, only its wording, so the flag is cleared to make
            // EnumState write the label again.
            stateShown = false;
            EnumState();
            RetranslateFeed();
        });
}

void MatchEngine::OnStart() {
    AttackState();
    if (moveAttackSlider) moveAttackSlider->maxValue = kMovesPerPhase;
    if (moveDefenceSlider) moveDefenceSlider->maxValue = kMovesPerPhase;
    // AttackState already wrote the attack slider, but before its maximum was set, so both values
    // are written again here.
    MoveTextUpdate();
    ShowScores();
    ShowClock();
    Show(attackButtonPanel, true);
    Show(defenceButtonPanel, false);
    Show(moveRefusedPanel, false);
    Show(leaveHintPanel, false);
    LoadSpeed();
}

void MatchEngine::LoadSpeed() {
    if (!GetScene().services.prefs) return;
    const engine::PreferenceStore& prefs = GetScene().Prefs();
    const int saved = prefs.GetInt(kMatchSpeedKey, 1);
    // A saved speed counts only if it is one of kSpeeds. Anything else falls back to 1.
    speed = 1;
    for (const int s : kSpeeds)
        if (s == saved) speed = s;
    autoPlay = prefs.GetInt(kMatchAutoKey, 0) != 0;
    ShowSpeed();
}

void MatchEngine::ShowSpeed() {
    // With either sprite missing the images keep what they were authored with, since a choice
    // could not be told apart from the rest.
    if (chosenSprite.empty() || idleSprite.empty()) return;
    // Images pair with speeds by index. The loop stops at the shorter of the two lists, so extra
    // images are left alone.
    for (size_t i = 0; i < speedImages.size() && i < std::size(kSpeeds); ++i)
        if (speedImages[i])
            speedImages[i]->sprite = kSpeeds[i] == speed ? chosenSprite : idleSprite;
    if (autoImage) autoImage->sprite = autoPlay ? chosenSprite : idleSprite;
}

void MatchEngine::SetSpeed(int times) {
    speed = 1;
    for (const int s : kSpeeds)
        if (s == times) speed = s;
    // The checked value is stored, not the requested one. A move already waiting keeps the delay
    // it started with, while the AUTO pause uses the new speed at once.
    if (GetScene().services.prefs) GetScene().Prefs().SetInt(kMatchSpeedKey, speed);
    ShowSpeed();
}

void MatchEngine::ToggleAuto() {
    autoPlay = !autoPlay;
    // Switching AUTO on starts a full pause, so the first automatic move does not come at once
    // from time gathered earlier.
    autoClock = 0;
    if (GetScene().services.prefs) GetScene().Prefs().SetInt(kMatchAutoKey, autoPlay ? 1 : 0);
    ShowSpeed();
}

// Turns a wait at normal speed into one at the chosen speed: 3 seconds at speed 2 become 1.5. The
// lower bound of 1 rules out a division by zero.
double MatchEngine::Scaled(double seconds) const {
    return seconds / std::max(1, speed);
}

// Plays the rest of the match within one call. Goals and the final whistle are still raised, but
// goals carry false as their second argument and no commentary is added.
void MatchEngine::SkipToResult() {
    if (matchOver) return;
    quiet = true;
    if (moveRunning) {
        // The move under way keeps the outcome it drew.
        StopAllRoutines();
        ApplyMove(pendingMove, pending.success, pending.successLine, pending.failureLine);
        // ApplyMove ran in place of the stopped routine, which would have cleared this flag
        // itself. Left set, it would make PlayNow refuse every move in the loop below.
        moveRunning = false;
    }
    // Each move moves the clock, and stoppage time ends every match: the loop is bounded.
    for (int guard = 0; guard < 1000 && !matchOver; ++guard)
        if (!Settle()) PlayNow(AutoMove());
    quiet = false;
}

void MatchEngine::OnDestroy() {
    // Zero stands for no listener. The callback captures this, so it has to be removed before the
    // engine goes.
    if (languageListener != 0)
        if (engine::Localisation* loc = GetScene().services.localisation)
            loc->RemoveLanguageListener(languageListener);
    languageListener = 0;
}

void MatchEngine::OnFrame(float dt) {
    BalanceButton();

    // The feed keeps its newest lines: one old line goes per frame.
    if (announcerParents && announcerParents->ChildCount() > static_cast<size_t>(kFeedLines))
        announcerParents->Child(0)->Destroy();

    // Read before Settle, because Settle may hand the result to eventMatch, and the test below
    // needs the kind of match that was being played.
    const bool eventKind = IsEventMatch();
    // An event match's end leaves the rest of the frame out.
    if (Settle() && eventKind) return;

    // AUTO plays the club's moves, one after the other, with a pause to watch each.
    if (autoPlay && !matchOver && !moveRunning) {
        // The clock stands still while a move runs, so the pause is counted from the end of one
        // move to the start of the next.
        autoClock += dt;
        if (autoClock >= Scaled(kAutoPauseSeconds)) {
            autoClock = 0;
            const MatchMove move = AutoMove();
            StartMove(move, GetScene().GetRandom().Range(0, 100));
        }
    }

    EnumState();
}

// Changes the phase once its moves are used up, then ends the match if FinalWhistle says so.
// Returns true only on the call that ends it. The phase waits for a running move, but a decisive
// score ends the match even then.
bool MatchEngine::Settle() {
    if (!moveRunning) {
        // The used-up counter stays at 0 until its own phase starts again, so the state is tested
        // too. Otherwise the phase would be entered again on every frame.
        if (attackMove <= 0 && matchState != MatchState::defence) {
            DefenceState();
            ShowPhaseBanner();
            SayPhaseChange(kBallLost, 0);
            ShowPhaseButtons();
        } else if (defenceMove <= 0 && matchState != MatchState::attack) {
            AttackState();
            ShowPhaseBanner();
            SayPhaseChange(kBallWon, 1);
            ShowPhaseButtons();
        }
    }
    if (!FinalWhistle()) return false;
    // The scores are passed by value, so EndMatch can reset the fields and still report the real
    // result.
    EndMatch(myScore, opponentScore);
    return true;
}

// Decides whether the match is over, and is more than a query: when it comes to a shoot-out it
// adds the deciding goal itself. The caller must therefore end the match on true, as Settle does
// through EndMatch, which sets matchOver and makes later calls return false.
bool MatchEngine::FinalWhistle() {
    if (matchOver) return false;
    if (myScore >= kGoalsToWin || opponentScore >= kGoalsToWin) return true;
    // The clock ends a match between moves only.
    if (moveRunning) return false;
    // From full time on, any lead ends the match. A level score plays on, so a goal in stoppage
    // time decides it at the next check.
    if (minute >= rules.fullTime && myScore != opponentScore) return true;
    if (minute < rules.fullTime + rules.maxStoppage) return false;
    // Still level when stoppage time is over: a shoot-out, won by the club with its share of
    // the two teams' power (within the chances' bounds); the winner's penalty counts as the
    // deciding goal.
    const float chance =
        MatchRules::Clamp(100 * MatchRules::Share(myTeamTotalGen, opponentTotalGen));
    // The draw runs from 0 to 99, so a chance of 50 wins on 0 to 49 and loses from 50 up.
    const bool won = GetScene().GetRandom().Range(0, 100) < chance;
    engine::Log::Info("MatchEngine: level after stoppage time, the shoot-out is {}",
                      won ? "won" : "lost");
    (won ? myScore : opponentScore) += 1;
    ShowScores();
    onGoal.Raise(won, !quiet);
    return true;
}

// ---- set-up ----

void MatchEngine::MyTeamConfig(float DefGen, float MidGen, float ForGen) {
    myTeamDefGen = DefGen;
    myTeamMidGen = MidGen;
    myTeamForGen = ForGen;
    // The total is used for the shoot-out, while the chances of the moves come from the three
    // separate lines.
    myTeamTotalGen = DefGen + ForGen + MidGen;
}

void MatchEngine::OpponentTeamConfig(float DefGen, float MidGen, float ForGen) {
    opponentDefGen = DefGen;
    opponentMidGen = MidGen;
    opponentForGen = ForGen;
    opponentTotalGen = DefGen + ForGen + MidGen;
}

// Both team set-ups must be done before this call. It works out the chances, keeps a second copy
// of each as the value every new phase returns to, and starts the match.
void MatchEngine::CalculateRate() {
    const MatchRules::Chances c = rules.SetUp(myTeamDefGen, myTeamMidGen, myTeamForGen,
                                              opponentDefGen, opponentMidGen, opponentForGen);
    pass = firstPassRate = c.pass;
    dribble = firstDribbleRate = c.dribble;
    shoot = firstShootRate = c.shoot;
    press = firstPressRate = c.press;
    grab = firstGrabRate = c.grab;
    // Forces the labels to be written even if the new chances equal those of the last match.
    ratesShown = false;
    engine::Log::Info("{}", pass);
    engine::Log::Info("{}", dribble);
    engine::Log::Info("{}", shoot);
    engine::Log::Info("{}", press);
    engine::Log::Info("{}", grab);
    KickOff();
}

// Puts everything that changes during a match back to its start. The chances from CalculateRate
// must already be stored, because the two phase calls below copy from them.
void MatchEngine::KickOff() {
    // Comes first so that a move left from an earlier match cannot land in the new one.
    CancelMove();
    ClearFeed();
    myScore = 0;
    opponentScore = 0;
    minute = MatchRules::kKickOffMinute;
    matchOver = false;
    leftMatch = false;
    ShowScores();
    ShowClock();
    // Each phase call refills only its own moves and chances, so both are needed. Attack comes
    // second because the last one called is the phase the match opens in.
    DefenceState();
    AttackState();
    HideBanners();
    ShowPhaseButtons();
    MoveTextUpdate();
    RateTextUpdate();
    stateShown = false;
    EnumState();
}

void MatchEngine::TeamNames(const std::string& myName, const std::string& opponentName) {
    SetLabel(myTeamNameText, myName);
    SetLabel(opponentTeamNameText, opponentName);
    ShowCrest(myCrest, ClubCrest());
}

void MatchEngine::PlayerNames(LineNames mine, uint64_t rivalSeed) {
    myNames = std::move(mine);
    // The generator is seeded before the rivals are named, so the same seed and name lists give
    // the same rivals. It then carries on as the source for the names in the commentary and for
    // phase change lines.
    nameRandom = engine::Random(rivalSeed);
    rivalNames = GeneratedNames(rivalFirstNames, rivalSurnames, nameRandom);
}

// Replaces every occurrence of the three marks. The search goes on behind the inserted name: a
// name of 5 letters put in at position 0 continues at 5, so a name that itself contained the mark
// could not loop forever.
std::string MatchEngine::WithNames(std::string text, const AnnouncerLine::Source& names) {
    for (const auto& [mark, name] :
         {std::pair<std::string_view, const std::string*>{"{player}", &names.player},
          {"{mate}", &names.mate},
          {"{rival}", &names.rival}})
        for (size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + name->size()))
            text.replace(at, mark.size(), *name);
    return text;
}

// ---- labels ----

std::string MatchEngine::RateText(float rate) {
    // NaN and infinities have no whole number to show, and converting them to an integer would be
    // undefined.
    if (!std::isfinite(rate)) return "0";
    // As a float the largest int becomes 2147483648, one more than an int holds, so the
    // comparisons include equality and return the exact integer limits.
    const float limit = static_cast<float>(std::numeric_limits<int>::max());
    if (rate >= limit) return std::to_string(std::numeric_limits<int>::max());
    if (rate <= -limit) return std::to_string(std::numeric_limits<int>::min());
    // std::round takes halves away from zero.
    return std::to_string(static_cast<long long>(std::round(rate)));
}

void MatchEngine::RateTextUpdate() {
    const std::array<float, 5> now{pass, dribble, shoot, press, grab};
    // This runs every frame through BalanceButton, so the texts are built only when one of the
    // five chances moved.
    if (ratesShown && now == shownRates) return;
    shownRates = now;
    ratesShown = true;
    SetLabel(passRateText, RateText(pass));
    SetLabel(dribbleRateText, RateText(dribble));
    SetLabel(shootRateText, RateText(shoot));
    SetLabel(pressRateText, RateText(press));
    SetLabel(grabRateText, RateText(grab));
}

void MatchEngine::MoveTextUpdate() {
    SetLabel(attackMoveText, std::to_string(attackMove));
    SetLabel(defenceMoveText, std::to_string(defenceMove));
    if (moveAttackSlider) moveAttackSlider->SetValue(static_cast<float>(attackMove));
    if (moveDefenceSlider) moveDefenceSlider->SetValue(static_cast<float>(defenceMove));
}

void MatchEngine::ShowScores() {
    SetLabel(myScoreText, std::to_string(myScore));
    SetLabel(opponentScoreText, std::to_string(opponentScore));
}

void MatchEngine::BalanceButton() {
    // Keeps the stored chances themselves within the bounds, not just their labels, so the next
    // draw uses the number the player sees.
    for (float* rate : {&pass, &dribble, &shoot, &grab, &press}) *rate = MatchRules::Clamp(*rate);
    RateTextUpdate();
}

void MatchEngine::ShowClock() {
    SetLabel(clockText, rules.ClockText(minute));
}

// ---- phases ----

void MatchEngine::EnumState() {
    if (!stateShown || shownState != matchState) {
        shownState = matchState;
        stateShown = true;
        const std::string_view key =
            matchState == MatchState::attack ? kAttackStateKey : kDefenceStateKey;
        engine::Localisation* loc = GetScene().services.localisation;
        // The phase's name in the player's language; its value name where no sheet is loaded.
        SetLabel(stateText,
                 loc && loc->HasKey(key) ? loc->Get(key) : std::string(MatchStateName(matchState)));
    }
    if (matchState == MatchState::attack)
        onAttack.Raise();
    else
        onDefence.Raise();
}

// Enters the attack with full moves and gives up what earlier build-up added: a shot raised from
// 30 to 45 is back at 30. The defence chances are not touched. EnumState runs before the refill,
// so listeners to onAttack still see the old counter.
void MatchEngine::AttackState() {
    matchState = MatchState::attack;
    EnumState();
    Show(attackPanel, true);
    Show(defencePanel, false);
    attackMove = kMovesPerPhase;
    // Every attack starts from the set-up chances.
    pass = firstPassRate;
    dribble = firstDribbleRate;
    shoot = firstShootRate;
    SetLabel(attackMoveText, std::to_string(attackMove));
    if (moveAttackSlider) moveAttackSlider->SetValue(static_cast<float>(attackMove));
    engine::Log::Info("deneme1");
}

// The mirror of AttackState: it refills the defence moves and drops what earlier presses added to
// press and grab, and leaves the attack values as they are.
void MatchEngine::DefenceState() {
    matchState = MatchState::defence;
    EnumState();
    Show(defencePanel, true);
    Show(attackPanel, false);
    defenceMove = kMovesPerPhase;
    // Every defence starts from the set-up chances.
    press = firstPressRate;
    grab = firstGrabRate;
    SetLabel(defenceMoveText, std::to_string(defenceMove));
    if (moveDefenceSlider) moveDefenceSlider->SetValue(static_cast<float>(defenceMove));
    engine::Log::Info("deneme2");
}

void MatchEngine::StartPanelTime(engine::SceneObject* panel) {
    ShowBanner(panel, Scaled(kBannerSeconds));
}

void MatchEngine::ShowBanner(engine::SceneObject* banner, double seconds) {
    if (!banner) return;
    // One banner at a time: the other phase's goes at once.
    for (engine::SceneObject* other : {AttackTimePanel, DefenceTimePanel})
        if (other && other != banner) {
            GetScene().GetTweens().Kill(*other);
            other->SetActive(false);
        }
    banner->SetActive(true);
    // An earlier timer on the same banner would hide it too soon. The kill must come before the
    // new call is set up, or it would remove that one as well.
    GetScene().GetTweens().Kill(*banner);
    GetScene().GetTweens().DelayedCall(
        static_cast<float>(seconds), [banner] { banner->SetActive(false); }, banner);
}

void MatchEngine::ShowPhaseBanner() {
    ShowBanner(matchState == MatchState::attack ? AttackTimePanel : DefenceTimePanel,
               Scaled(kBannerSeconds));
}

// The pending timers go along with the banners, so none of them can fire into the next match.
void MatchEngine::HideBanners() {
    for (engine::SceneObject* banner : {AttackTimePanel, DefenceTimePanel})
        if (banner) {
            GetScene().GetTweens().Kill(*banner);
            banner->SetActive(false);
        }
}

// Unlike StartPanelTime this waits the full time whatever the speed, and it needs a panel that is
// not null.
engine::Routine MatchEngine::PanelTime(engine::SceneObject* panel) {
    panel->SetActive(true);
    co_await engine::Seconds(kBannerSeconds);
    panel->SetActive(false);
}

// Sets both panels from the phase instead of toggling them, so it gives the right result whatever
// state the toggles left behind.
void MatchEngine::ShowPhaseButtons() {
    Show(attackButtonPanel, matchState == MatchState::attack);
    Show(defenceButtonPanel, matchState == MatchState::defence);
}

void MatchEngine::AttackPanelActive() {
    Toggle(attackButtonPanel);
}

void MatchEngine::DefencePanelActive() {
    Toggle(defenceButtonPanel);
}

void MatchEngine::infoPanelsOpen(int number) {
    // The negative case is tested before the cast, which would turn -1 into a huge index.
    FAIL_IF(number < 0 || static_cast<size_t>(number) >= infoPanels.size(), Warning,
            "MatchEngine: no info panel {}", number);
    Toggle(infoPanels[static_cast<size_t>(number)]);
}

// ---- commentary ----

void MatchEngine::FillCommentary() {
    // One stem for each line set, in the order of LineSetIndex. A key is the prefix, the stem and
    // a number from 1, such as pressSuccessful.1 behind the prefix.
    static constexpr std::array<std::string_view, kLineSetCount> kStems = {"pressSuccessful",
                                                                           "pressUnsuccessful",
                                                                           "grabSuccessful",
                                                                           "grabUnsuccessful",
                                                                           "passSuccessful",
                                                                           "passUnsuccessful",
                                                                           "dribbleSuccessful",
                                                                           "dribbleUnsuccessful",
                                                                           "shootSuccessful",
                                                                           "shootUnsuccessful",
                                                                           "move",
                                                                           "ballLost",
                                                                           "ballWon"};
    const engine::Localisation* loc = GetScene().services.localisation;
    // Without localisation the arrays keep what they already hold.
    if (!loc) return;
    for (size_t s = 0; s < kLineSetCount; ++s) {
        LineSet& set = lineSets[s];
        // The keys and both languages grow together below, so one index means the same line in all
        // three.
        set.keys.clear();
        set.english->clear();
        set.turkish->clear();
        for (int n = 1;; ++n) {
            std::string key = commentaryPrefix + std::string(kStems[s]) + "." + std::to_string(n);
            // Numbering must have no gaps: with 1, 2 and 4 in the sheets, only 1 and 2 are loaded.
            if (!loc->HasKey(key)) break;
            set.english->push_back(loc->Get(key, engine::Localisation::kEnglish));
            set.turkish->push_back(loc->Get(key, engine::Localisation::kTurkish));
            set.keys.push_back(std::move(key));
        }
        // Move lines need two entries because SayPhaseChange uses index 0 for a lost ball and 1
        // for a won one. The ball lost and ball won sets may be empty since they fall back on
        // those. The comparison relies on these two sets being last.
        const size_t needed = s == kMoveLines ? 2 : s >= kBallLost ? 0 : 1;
        if (set.keys.size() < needed)
            engine::Log::Warning("MatchEngine: the commentary \"{}{}\" has {} lines, {} needed",
                                 commentaryPrefix, kStems[s], set.keys.size(), needed);
    }
}

// Returns an index into the set, or -1 when either language has no lines. A null generator means
// the scene's own random numbers, which also decide the match.
int MatchEngine::DrawLine(LineSetIndex set, engine::Random* random) {
    // Both languages' arrays are drawn from alike; the shorter one bounds the draw.
    const size_t count = std::min(lineSets[set].english->size(), lineSets[set].turkish->size());
    if (count == 0) return -1;
    // A line said within the last few is not drawn again while others are left.
    std::vector<int> fresh;
    for (int i = 0; i < static_cast<int>(count); ++i)
        if (std::find(recentLines.begin(), recentLines.end(), std::pair<int, int>{set, i}) ==
            recentLines.end())
            fresh.push_back(i);
    // When every line was said recently, all of them are allowed again, so a short set still gets
    // a line.
    if (fresh.empty())
        for (int i = 0; i < static_cast<int>(count); ++i) fresh.push_back(i);
    engine::Random& r = random ? *random : GetScene().GetRandom();
    return fresh[static_cast<size_t>(r.Range(0, static_cast<int>(fresh.size())))];
}

// Picks the line in the current language. An index of -1, a language other than these two or an
// index past the end gives false, and the caller then says nothing.
bool MatchEngine::LineText(LineSetIndex set, int index, std::string& out) const {
    if (index < 0) return false;
    const std::string language = GetScene().services.localisation
                                     ? GetScene().services.localisation->CurrentLanguage()
                                     : std::string();
    const std::vector<std::string>* lines = nullptr;
    if (language == engine::Localisation::kTurkish)
        lines = lineSets[set].turkish;
    else if (language == engine::Localisation::kEnglish)
        lines = lineSets[set].english;
    if (!lines || static_cast<size_t>(index) >= lines->size()) return false;
    out = (*lines)[static_cast<size_t>(index)];
    return true;
}

// Prefers a line from the set made for this change, and falls back on the given move line when
// that set is empty.
void MatchEngine::SayPhaseChange(LineSetIndex variants, int moveLine) {
    if (quiet) return;
    // Drawn from the names' random numbers: a phase change's words change no draw of the match.
    const int variant = DrawLine(variants, &nameRandom);
    if (variant >= 0)
        SayLine(variants, variant);
    else
        SayLine(kMoveLines, moveLine);
}

void MatchEngine::SayLine(LineSetIndex set, int index) {
    if (quiet) return;
    std::string text;
    if (!LineText(set, index, text)) return;
    // Only lines that are really said are remembered, and the oldest drops out beyond
    // kNoRepeatLines. DrawLine reads this list.
    recentLines.emplace_back(static_cast<int>(set), index);
    while (recentLines.size() > kNoRepeatLines) recentLines.pop_front();
    // Who the line is about: the club's line making the move and the opponents' line against
    // it (0 defence, 1 midfield, 2 attack).
    struct Roles {
        size_t player, mate, rival;
    };
    // On a pass, for example, a midfielder plays to an attacker against a rival midfielder. A shot
    // comes from the attack and faces the rivals' defence.
    Roles roles{1, 2, 1};
    switch (set) {
        case kPassOk:
        case kPassFail:
        case kMoveLines:
        case kBallLost:
        case kBallWon:
            roles = {1, 2, 1};
            break;
        case kDribbleOk:
        case kDribbleFail:
        case kShootOk:
        case kShootFail:
            roles = {2, 1, 0};
            break;
        case kPressOk:
        case kPressFail:
            roles = {1, 0, 1};
            break;
        case kGrabOk:
        case kGrabFail:
            roles = {0, 1, 2};
            break;
        default:
            break;
    }
    // The names come from random numbers of their own, so that naming the players changes no
    // draw of the match.
    engine::Random& random = nameRandom;
    // Picks a random name from one line of a side, leaving out the name in except. The sides are
    // compared by text, so a namesake of that player is left out too.
    auto pick = [&](const LineNames& side, size_t line, const std::string& except,
                    engine::Text* team) {
        // The line's own players first, then anyone of the side, then the side's name.
        for (const size_t l : {line, size_t{1}, size_t{2}, size_t{0}}) {
            std::vector<const std::string*> options;
            for (const std::string& n : side[l])
                if (n != except) options.push_back(&n);
            if (!options.empty())
                return *options[static_cast<size_t>(
                    random.Range(0, static_cast<int>(options.size())))];
        }
        return team ? team->text : std::string();
    };
    AnnouncerLine::Source source{static_cast<int>(set), index, {}, {}, {}};
    source.player = pick(myNames, roles.player, {}, myTeamNameText);
    // The player is excluded, so that nobody passes to himself.
    source.mate = pick(myNames, roles.mate, source.player, myTeamNameText);
    source.rival = pick(rivalNames, roles.rival, {}, opponentTeamNameText);
    AnnouncerText(WithNames(text, source));
    // The line remembers where it came from, so that a change of language rewrites it.
    if (announcerParents && announcerParents->ChildCount() > 0)
        if (auto* line =
                announcerParents->Child(announcerParents->ChildCount() - 1)->Get<AnnouncerLine>())
            line->source = std::move(source);
}

void MatchEngine::AnnouncerText(const std::string& text) {
    FAIL_IF(!announcerTemplate || !announcerParents, Warning,
            "MatchEngine: no commentary feed for \"{}\"", text);
    // Runs before the clone is made, so the new line keeps the template's colour and stands out
    // from the older ones.
    for (const auto& older : announcerParents->Children())
        if (auto* announcer = older->Get<AnnouncerLine>(); announcer && announcer->announcerText)
            announcer->announcerText->color = announcerOldColor;
    engine::SceneObject& line = GetScene().Clone(*announcerTemplate, *announcerParents);
    line.SetActive(true);
    line.SetRotation(180);
    if (auto* announcer = line.Get<AnnouncerLine>()) announcer->Config(text);
}

// Rewrites the lines on show from their stored set, index and names. The same players stay in each
// line, and no random number is drawn.
void MatchEngine::RetranslateFeed() {
    if (!announcerParents) return;
    for (const auto& child : announcerParents->Children()) {
        auto* line = child->Get<AnnouncerLine>();
        // A negative set marks a line that did not come from the sets, and it keeps its text.
        if (!line || line->source.set < 0) continue;
        std::string text;
        if (LineText(static_cast<LineSetIndex>(line->source.set), line->source.index, text))
            line->Config(WithNames(text, line->source));
    }
}

void MatchEngine::ClearFeed() {
    if (!announcerParents) return;
    while (announcerParents->ChildCount() > 0) announcerParents->Child(0)->Destroy();
}

// ---- moves ----

void MatchEngine::PassButtonn() {
    // The draw is taken before StartMove checks for a running move, so even a refused press uses
    // up one random number. The other buttons work the same way.
    StartMove(MatchMove::pass, GetScene().GetRandom().Range(0, 100));
}
void MatchEngine::DribbleButtonn() {
    StartMove(MatchMove::dribble, GetScene().GetRandom().Range(0, 100));
}
void MatchEngine::ShootButtonn() {
    StartMove(MatchMove::shoot, GetScene().GetRandom().Range(0, 100));
}
void MatchEngine::PressButtonn() {
    StartMove(MatchMove::press, GetScene().GetRandom().Range(0, 100));
}
void MatchEngine::GrabButtonn() {
    StartMove(MatchMove::grab, GetScene().GetRandom().Range(0, 100));
}

// Returns a reference to the live chance, so the caller sees the value as the phase has changed
// it. Grab is returned after the switch, which leaves no path without a result.
float& MatchEngine::RateOf(MatchMove move) {
    switch (move) {
        case MatchMove::pass:
            return pass;
        case MatchMove::dribble:
            return dribble;
        case MatchMove::shoot:
            return shoot;
        case MatchMove::press:
            return press;
        case MatchMove::grab:
            break;
    }
    return grab;
}

float MatchEngine::ChanceOf(MatchMove move) const {
    // The cast only reuses the switch in RateOf. The value is read and copied, and nothing is
    // written.
    return const_cast<MatchEngine*>(this)->RateOf(move);
}

// The choice follows the phase, so AUTO never plays an attack move in defence. The rules also get
// the number of moves left.
MatchMove MatchEngine::AutoMove() const {
    if (matchState == MatchState::attack) return rules.BestAttack(pass, dribble, shoot, attackMove);
    return rules.BestDefence(press, grab, defenceMove);
}

// Settles all of a move's chance before it is shown, without changing score or phase. Both lines
// are drawn, as ApplyMove chooses between them later.
MatchEngine::Draws MatchEngine::DrawMove(MatchMove move, int draw) {
    // Indexed by the value of MatchMove, so the pairs must stay in the order of that enum.
    static constexpr std::array<std::pair<LineSetIndex, LineSetIndex>, 5> kLines = {{
        {kPassOk, kPassFail},
        {kDribbleOk, kDribbleFail},
        {kShootOk, kShootFail},
        {kPressOk, kPressFail},
        {kGrabOk, kGrabFail},
    }};
    const auto [okSet, failSet] = kLines[static_cast<size_t>(move)];
    Draws d;
    d.successLine = DrawLine(okSet);
    d.failureLine = DrawLine(failSet);
    engine::Log::Info("{}", draw);
    // The outcome is fixed now: a chance that changes during the wait does not alter it.
    d.success = static_cast<float>(draw) < RateOf(move);
    return d;
}

// Starts a move that takes time. Returns false when another is still running, and that move is not
// disturbed.
bool MatchEngine::StartMove(MatchMove move, int draw) {
    if (moveRunning) {
        // Two presses in one frame (two fingers, a key and a tap) must not both change the
        // match: the second is refused.
        engine::Log::Info("MatchEngine: a move is resolving, the next one is refused");
        ShowRefused();
        return false;
    }
    const Draws d = DrawMove(move, draw);
    moveRunning = true;
    pendingMove = move;
    // The copy is for SkipToResult, which stops the routine and applies this outcome itself.
    pending = d;
    StartRoutine(MoveRoutine(move, d.success, d.successLine, d.failureLine));
    return true;
}

// Plays a move in one step, with no wait and no pitch animation, under the same rules as
// StartMove. Settle is called here because no frame passes between two moves while skipping.
bool MatchEngine::PlayNow(MatchMove move) {
    if (moveRunning) return false;
    const Draws d = DrawMove(move, GetScene().GetRandom().Range(0, 100));
    ApplyMove(move, d.success, d.successLine, d.failureLine);
    ShowPhaseButtons();
    Settle();
    return true;
}

engine::Routine MatchEngine::MoveRoutine(MatchMove move, bool success, int successLine,
                                         int failureLine) {
    // Picks which button panel to toggle. It is showing at this point, so the toggle hides it for
    // the length of the move, and ShowPhaseButtons brings back the right one afterwards.
    const bool attacking =
        move == MatchMove::pass || move == MatchMove::dribble || move == MatchMove::shoot;
    if (attacking)
        AttackPanelActive();
    else
        DefencePanelActive();
    if (pitchView) pitchView->PlayMove(move, success, static_cast<float>(Scaled(kMoveSeconds)));
    // The pitch view and this wait get the same length, so the result appears as the animation
    // ends.
    co_await engine::Seconds(Scaled(kMoveSeconds));
    ApplyMove(move, success, successLine, failureLine);
    // Cleared only after the outcome is applied. Until then Settle changes no phase and StartMove
    // refuses other moves.
    moveRunning = false;
    ShowPhaseButtons();
}

// The one place where a move changes the match, used by the timed, the instant and the skipped
// path alike.
void MatchEngine::ApplyMove(MatchMove move, bool success, int successLine, int failureLine) {
    switch (move) {
        case MatchMove::pass:
        case MatchMove::dribble:
            ApplyBuildUp(move, success, success ? successLine : failureLine);
            break;
        case MatchMove::shoot:
            ApplyShoot(success, success ? successLine : failureLine);
            break;
        case MatchMove::press:
            // Press gets both lines, because a failed last press says a different one from a
            // failed earlier press.
            ApplyPress(success, successLine, failureLine);
            break;
        case MatchMove::grab:
            ApplyGrab(success, success ? successLine : failureLine);
            break;
    }
    // Each move advances the clock once, whatever it was and however it ended. This is what brings
    // the match to its end.
    minute = rules.NextMinute(minute);
    ShowClock();
    // The moves may push a chance past its bounds, so it is clamped before the next draw.
    BalanceButton();
    MoveTextUpdate();
}

void MatchEngine::ApplyBuildUp(MatchMove move, bool success, int line) {
    const bool pass_ = move == MatchMove::pass;
    if (success) {
        // A completed build-up move makes the shot likelier; it uses one of the phase's moves.
        shoot = rules.ShootAfter(move, shoot);
        // At 1 this reaches 0 and nothing more happens here: Settle sees the empty counter and
        // hands the ball over.
        --attackMove;
        SayLine(pass_ ? kPassOk : kDribbleOk, line);
        return;
    }
    // A failed pass or dribble ends the attack at once, however many moves were left.
    DefenceState();
    SayLine(pass_ ? kPassFail : kDribbleFail, line);
    ShowPhaseBanner();
}

void MatchEngine::ApplyShoot(bool success, int line) {
    if (success) {
        ++myScore;
        ShowScores();
        // Raised after the score is updated, so listeners can read the new one. The second
        // argument is false while skipping.
        onGoal.Raise(true, !quiet);
    }
    SayLine(success ? kShootOk : kShootFail, line);
    // Scored or not, the ball goes to the rivals.
    DefenceState();
    ShowPhaseBanner();
}

// A press always costs a move. With two left, one failure leaves 1 and the defence goes on, while
// a second failure leaves 0 and concedes a goal.
void MatchEngine::ApplyPress(bool success, int successLine, int failureLine) {
    --defenceMove;
    if (success) {
        // A successful press improves both defence chances until the phase ends. A failed one
        // changes only the grab chance.
        press = MatchRules::Clamp(press + rules.pressSuccessPress);
        grab = MatchRules::Clamp(grab + rules.pressSuccessGrab);
        SayLine(kPressOk, successLine);
        // The last press held: the frame loop wins the ball back.
        return;
    }
    grab = MatchRules::Clamp(grab + rules.pressFailureGrab);
    if (defenceMove > 0) {
        SayLine(kPressFail, failureLine);
        return;
    }
    // The last press was beaten: the rivals score.
    ++opponentScore;
    ShowScores();
    onGoal.Raise(false, !quiet);
    AttackState();
    // The line passed in belongs to the failed presses, but a goal was conceded, so a line from
    // the failed grabs is drawn on the spot.
    SayLine(kGrabFail, DrawLine(kGrabFail));
    ShowPhaseBanner();
}

// A grab ends the defence either way: success wins the ball, failure costs a goal, and the club
// attacks next in both cases.
void MatchEngine::ApplyGrab(bool success, int line) {
    if (!success) {
        ++opponentScore;
        ShowScores();
        onGoal.Raise(false, !quiet);
    }
    AttackState();
    SayLine(success ? kGrabOk : kGrabFail, line);
    // A ball won back hurries into the attack: its banner is shorter.
    ShowBanner(AttackTimePanel, success ? Scaled(kGrabBannerSeconds) : Scaled(kBannerSeconds));
}

void MatchEngine::ShowRefused() {
    Screen::NoteRefusal();
    // The note stays for its full time at any match speed, as no scaling is applied.
    ShowBriefly(moveRefusedPanel, kRefusedSeconds);
}

void MatchEngine::ShowBriefly(engine::SceneObject* note, double seconds) {
    if (!note) return;
    // One note at a time, where both sit.
    for (engine::SceneObject* other : {moveRefusedPanel, leaveHintPanel})
        if (other && other != note) Show(other, false);
    note->SetActive(true);
    // Pressing again while the note is up restarts its time, because the earlier timer is removed
    // first.
    GetScene().GetTweens().Kill(*note);
    GetScene().GetTweens().DelayedCall(
        static_cast<float>(seconds), [note] { note->SetActive(false); }, note);
}

// Closes one open info panel per press, the first in the list. Only with none open does the hint
// appear, and the match itself is not left from here.
void MatchEngine::BackKeyPressed() {
    for (engine::SceneObject* info : infoPanels) {
        if (info && info->ActiveSelf()) {
            info->SetActive(false);
            return;
        }
    }
    ShowBriefly(leaveHintPanel, kLeaveHintSeconds);
}

// ---- the end of a match ----

void MatchEngine::CancelMove() {
    // A move still waiting, and the banners, end with the match.
    StopAllRoutines();
    // Stopping the routine skips its last steps, so they are done here. Otherwise every later move
    // would be refused and the buttons would stay hidden.
    moveRunning = false;
    HideBanners();
    if (pitchView) pitchView->Reset();
    ShowPhaseButtons();
}

bool MatchEngine::IsEventMatch() const {
    return eventMatch && eventMatch->isEventMatch;
}

// Needs eventMatch to be set, so it is called only after IsEventMatch returned true.
void MatchEngine::ReportEventResult(int mine, int theirs) {
    eventMatch->EventMatchOver(mine, theirs);
}

void MatchEngine::ReportLeagueResult(int mine, int theirs) {
    if (MatchManager* manager = MatchManager::instance) {
        // The match screen is hidden before the result is handed over, so whatever MatchEnd opens
        // is not covered by it.
        if (manager->matchScene) manager->matchScene->SetActive(false);
        manager->MatchEnd(mine, theirs);
        return;
    }
    engine::Log::Info("MatchEngine: no MatchManager to take the score {} to {}", mine, theirs);
}

// Ends a match with the given score. The running move is cancelled first, so it cannot change
// anything once the result is out.
void MatchEngine::EndMatch(int mine, int theirs, bool left) {
    CancelMove();
    // Set before anyone is told, so listeners already find the match over and FinalWhistle cannot
    // report it twice.
    matchOver = true;
    leftMatch = left;
    onFinalWhistle.Raise(mine, theirs);
    if (IsEventMatch()) {
        // An event match clears its feed before reporting, while a league match keeps it until the
        // report is done.
        ClearFeed();
        ReportEventResult(mine, theirs);
        myScore = 0;
        opponentScore = 0;
        ShowScores();
        return;
    }
    ReportLeagueResult(mine, theirs);
    myScore = 0;
    opponentScore = 0;
    ShowScores();
    ClearFeed();
}

// Leaving counts as a defeat by 0 to kGoalsToWin, whatever the score was.
void MatchEngine::LeaveTheMatch() {
    if (IsEventMatch()) {
        // On the event path the screen is cleared completely before the result is reported, and
        // onFinalWhistle is not raised. A league match goes through EndMatch, which does raise it.
        CancelMove();
        matchOver = true;
        leftMatch = true;
        myScore = 0;
        opponentScore = 0;
        ShowScores();
        ClearFeed();
        ReportEventResult(0, kGoalsToWin);
        return;
    }
    EndMatch(0, kGoalsToWin, true);
}

}  // namespace game
