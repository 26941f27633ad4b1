/*
 * Takes a league match from the opponent's panel to its paid result. PlayMatch opens the panel and
 * has MatchPanel set up the MatchEngine, StartButton charges the entry price and shows the match
 * scene, and MatchEnd takes the final score, has PayWin settle a win and shows the outcome. The
 * opponent's index is stored when the match is started and used again when a win is paid, so the
 * two must refer to the same ladder. A saved marker spans the time from payment to result, so that
 * a match cut short by the game closing is noticed at the next start.
 */
#include "game/league/MatchManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/Screen.h"
#include "game/common/Singleton.h"
#include "game/economy/DataManager.h"
#include "game/economy/SupporterManager.h"
#include "game/league/ClubName.h"
#include "game/league/LeagueManager.h"
#include "game/league/MatchEngine.h"
#include "game/league/MatchNames.h"
#include "game/league/PaidLine.h"
#include "game/league/SaveKeys.h"
#include "game/league/TeamSO.h"
#include "game/onboarding/TutorialManager.h"

namespace game {
namespace {

// Accepts null, so a panel that is not assigned is skipped and the flow around it still runs.
void Show(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

// The strings are the names the fields and methods are registered under, so a spelling such as
// "oppenentGenText" has to stay in step with whatever refers to it by name.
void MatchManager::Describe(engine::Fields<MatchManager>& f) {
    f.Ref("matchPanel", &MatchManager::matchPanel);
    f.Ref("startButton", &MatchManager::startButton);
    f.Ref("myGenText", &MatchManager::myGenText);
    f.Ref("oppenentGenText", &MatchManager::oppenentGenText);
    f.Ref("myTeamNameText", &MatchManager::myTeamNameText);
    f.Ref("oppenentTeamNameText", &MatchManager::oppenentTeamNameText);
    f.Ref("timeText", &MatchManager::timeText);
    f.Ref("myGoalText", &MatchManager::myGoalText);
    f.Ref("opponentGoalText", &MatchManager::opponentGoalText);
    f.Ref("resultText", &MatchManager::resultText);
    f.Ref("paidText", &MatchManager::paidText);
    f.Ref("myTeamLogo", &MatchManager::myTeamLogo);
    f.Ref("opponentTeamLogo", &MatchManager::opponentTeamLogo);
    f.Ref("menuBar", &MatchManager::menuBar);
    f.Ref("matchScene", &MatchManager::matchScene);
    f.Method("PlayMatch", &MatchManager::PlayMatch);
    f.Method("StartButton", &MatchManager::StartButton);
    f.Method("CloseMatchPanel", &MatchManager::CloseMatchPanel);
}

engine::PreferenceStore& MatchManager::Prefs() const {
    return GetScene().Prefs();
}

// An object that fails to claim the instance stops here with its texts unattached; OnStart repeats
// the test for the same reason.
void MatchManager::OnCreate() {
    if (!ClaimInstance(*this)) return;
    texts.Attach(GetScene());
    texts.OnLanguageChanged([this] {
        // The paid line is composed and set as plain text, so a language change has to build it
        // again from the stored result. While a new match's panel is open the flag is false, which
        // keeps the earlier result off it.
        if (resultShown) ShowPaid();
    });
}

// Looks for the engine on its own object first, then takes the first one in the scene. It may
// still be null afterwards, so later uses test it.
void MatchManager::OnStart() {
    if (instance != this) return;
    matchEngine = Object().Get<MatchEngine>();
    // The engine may live on an object of its own.
    if (!matchEngine) {
        const auto& engines = GetScene().ComponentsOfType<MatchEngine>();
        if (!engines.empty()) matchEngine = static_cast<MatchEngine*>(engines.front());
    }
    if (!matchEngine)
        engine::Log::Warning("MatchManager: no MatchEngine, league matches cannot play");
    // Any other value of the marker is left in place, since it does not stand for a league match.
    if (Prefs().GetInt(kMatchUnderwayKey, 0) == kLeagueMatchUnderway) {
        // The game ended during a league match: it was left, a defeat that pays nothing (its
        // entry was paid as it started).
        engine::Log::Info("The league match the game ended in counts as left");
        Prefs().DeleteKey(kMatchUnderwayKey);
    }
}

void MatchManager::OnDestroy() {
    texts.Detach();
    ReleaseInstance(*this);
}

// Returns null, with an error logged, for a missing ladder, an index outside it or an empty entry.
// With 10 teams, 0 to 9 pass the range test and 10 fails. Callers test for null before they touch
// the screen or the save.
const TeamSO* MatchManager::Team(int index) const {
    FAIL_IF_V(!LeagueManager::instance, nullptr, Error,
              "No LeagueManager: there is no ladder to play team {} of", index);
    const auto& teams = LeagueManager::instance->GetTeams();
    FAIL_IF_V(index < 0 || index >= static_cast<int>(teams.size()) || !teams[index], nullptr, Error,
              "The ladder has no team {}", index);
    return teams[index];
}

void MatchManager::PlayMatch(int oppenentIndex) {
    // Tested before the panel is shown, so that a bad index does not open a panel with no opponent
    // on it.
    if (!Team(oppenentIndex)) return;
    Show(matchPanel, true);
    MatchPanel(oppenentIndex);
}

void MatchManager::MatchPanel(int index) {
    const TeamSO* team = Team(index);
    if (!team) return;
    const DataManager* dm = DataManager::instance;
    texts.SetPlain(myGenText, std::to_string(dm ? dm->totalTeamGen : 0));
    texts.SetPlain(oppenentGenText, std::to_string(team->TotalGen()));
    if (matchEngine) {
        // Both teams' powers have to be in place before CalculateRate, which derives the chances
        // from them and kicks off.
        matchEngine->OpponentTeamConfig(static_cast<float>(team->teamDefGen),
                                        static_cast<float>(team->teamMidGen),
                                        static_cast<float>(team->teamForGen));
        if (dm)
            matchEngine->MyTeamConfig(static_cast<float>(dm->defGen),
                                      static_cast<float>(dm->midGen),
                                      static_cast<float>(dm->forGen));
        matchEngine->CalculateRate();
    }
    texts.SetPlain(myGoalText, "0");
    texts.SetPlain(opponentGoalText, "0");
    texts.SetPlain(timeText, "1'");
    // The result of an earlier match does not belong on a new match's panel.
    texts.SetPlain(resultText, "");
    texts.SetPlain(paidText, "");
    // Cleared along with the paid text; otherwise the next language change would write the old
    // line back.
    resultShown = false;
    ShowClubName(texts, myTeamNameText, GetScene());
    texts.SetPlain(oppenentTeamNameText, team->teamName);
    if (matchEngine) {
        matchEngine->TeamNames(ClubNameText(texts, GetScene()), team->teamName);
        // A team keeps its players from one match to the next.
        matchEngine->PlayerNames(FieldedNames(GetScene()), NameSeed(team->teamName));
    }
    ShowCrest(myTeamLogo, ClubCrest());
    ShowCrest(opponentTeamLogo, team->teamLogo);
    Show(startButton, true);
    // The handler captures the index, so the press starts the match against the team this panel
    // was filled for.
    if (auto* button = startButton ? startButton->Get<engine::Button>() : nullptr)
        startPress = button->onClick.Add([this, index] { StartButton(index); });
}

void MatchManager::StartButton(int index) {
    const TeamSO* team = Team(index);
    if (!team) return;
    // Kept for PayWin, which looks up both the win record and the prize by it.
    opponentIndex = index;
    // Clamping comes before the cast because converting a double outside the range of int is
    // undefined. A prize of 3,000,000,000 is recorded as 2,147,483,647, and a negative one as 0.
    engine::PreferenceStore& prefs = Prefs();
    // The saved prize is a 32-bit count: a larger prize is recorded at its most. The prize
    // paid is the team's own (PayWin), so that no prize is ever cut short.
    prefs.SetInt(kVictoryTrophyKey,
                 static_cast<int>(std::clamp(team->victoryTrophy, 0.0, double{INT32_MAX})));
    engine::Log::Info("WinPRice{}", prefs.GetInt(kVictoryTrophyKey, 0));
    DataManager* dm = DataManager::instance;
    FAIL_IF(!dm, Error, "No DataManager: the match against {} cannot be paid for", team->teamName);
    // The entry is charged here, before anything of the match is shown; a refusal returns with the
    // start button still in place and no marker saved.
    if (!dm->TryPurchaseGold(team->teamPrice)) {
        Screen::Refuse("NOT ENOUGH GOLD");
        return;
    }
    // Set once the gold is spent and removed in MatchEnd. If the game closes in between, OnStart
    // finds it and counts the match as left.
    prefs.SetInt(kMatchUnderwayKey, kLeagueMatchUnderway);
    // The match tutorial explains a match that starts, never over a refusal.
    if (!TutorialManager::MatchTutorialSeen(Prefs()) && TutorialManager::instance)
        TutorialManager::instance->TutorailPanel5();
    Show(startButton, false);
    Show(matchScene, true);
    // Raised after the match scene is shown, so listeners find it already active.
    onPlayMatch.Raise();
    Show(menuBar, false);
}

// Called with the final score, the club's goals first. The marker goes first, as the match now has
// a result and must not count as left at the next start.
void MatchManager::MatchEnd(int myScore, int opponentScore) {
    Prefs().DeleteKey(kMatchUnderwayKey);
    Show(menuBar, true);
    myGoal = myScore;
    opponentGoal = opponentScore;
    texts.SetPlain(myGoalText, std::to_string(myScore));
    texts.SetPlain(opponentGoalText, std::to_string(opponentScore));
    texts.SetPlain(timeText,
                   matchEngine ? matchEngine->rules.ClockText(matchEngine->minute) : "90'");
    MatchResult result;
    result.kind = MatchKind::league;
    const bool left = matchEngine && matchEngine->LeftTheMatch();
    // Leaving is tested before the score, because it ends as 0 to 3 and would otherwise read as an
    // ordinary defeat. A level score counts as lost: 2 to 2 gives lost, 3 to 2 gives won.
    result.outcome = left                       ? MatchOutcome::left
                     : opponentScore >= myScore ? MatchOutcome::lost
                                                : MatchOutcome::won;
    std::string news;
    if (result.outcome != MatchOutcome::won) {
        texts.Set(resultText, "league.result.lost");
    } else {
        texts.Set(resultText, "league.result.won");
        // PayWin fills in the prize and the first-win flag, so it has to run before the result is
        // reported and stored.
        news = PayWin(result);
    }
    MatchResults::Report(result);
    lastResult = result;
    lastNews = news;
    resultShown = true;
    ShowPaid();
}

// Pays the first win against a team in a given league and returns the text key of the news it
// brings, or an empty string. A repeated win finds its key already saved and returns with the
// result untouched, no gold and no level change.
std::string MatchManager::PayWin(MatchResult& result) {
    LeagueManager* league = LeagueManager::instance;
    FAIL_IF_V(!league, {}, Error, "No LeagueManager: the win against team {} is not recorded",
              opponentIndex);
    // The record belongs to the league the match was played in, taken before a first win
    // can move the club into the next one.
    const int played = league->PlayedLeague();
    const std::string key = WonKey(played, opponentIndex);
    engine::PreferenceStore& prefs = Prefs();
    if (prefs.HasKey(key)) return {};
    const TeamSO* team = Team(opponentIndex);
    if (!team) return {};
    // The prize and the champion state are read before SetLevel, which can change the club's
    // standing.
    const double prize = team->victoryTrophy;
    const bool wasChampion = league->IsChampion();
    league->SetLevel();
    SaveWinTeam(key);
    if (DataManager::instance) DataManager::instance->AddGoldDouble(prize, GoldSource::League);
    // The win is counted in the save first, then a present SupporterManager reloads its fans.
    SupporterManager::CountWin(prefs);
    if (SupporterManager::instance) SupporterManager::instance->LoadFans();
    onLeagueWin.Raise();
    result.firstWin = true;
    result.gold = prize;
    // Becoming champion is tested before promotion, so a win that brings both is announced as the
    // crown. Otherwise a win played in league 2 that leaves the club in league 3 gives
    // "league.promoted.3".
    if (!wasChampion && league->IsChampion())
        return "league.crowned." + std::to_string(league->PlayedLeague());
    if (league->PlayedLeague() > played)
        return "league.promoted." + std::to_string(league->PlayedLeague());
    return {};
}

// Works from the stored result and news alone, so it can be repeated at any time without paying
// again.
void MatchManager::ShowPaid() {
    texts.SetPlain(paidText, PaidLine(texts, GetScene(), lastResult, lastNews));
}

// The teams are fetched afresh on closing, after PayWin may have moved the club to another league.
void MatchManager::CloseMatchPanel() {
    Show(matchPanel, false);
    if (LeagueManager::instance)
        LeagueManager::instance->SpawnTeams(LeagueManager::instance->GetTeams());
}

// PayWin tests whether the key exists, not its value, so writing it is what stops a second
// payment.
void MatchManager::SaveWinTeam(const std::string& text) {
    Prefs().SetInt(text, 1);
}

}  // namespace game
