/*
 * Runs the event match from its panel to its reward, and keeps the trophy count with its league
 * bars. OpenMatchPanel draws an opponent near the club's power and configures the match engine,
 * EventMatchPlay shows the match and saves a marker that one is underway, and EventMatchOver
 * clears the marker, settles trophies and gold and reports the result. The trophy member is the
 * working count: AddTrophy changes and saves it, and LeagueControl must follow to redraw the bars.
 */
#include "game/league/EventMatch.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/economy/DataManager.h"
#include "game/economy/SupporterManager.h"
#include "game/league/ClubName.h"
#include "game/league/MatchEngine.h"
#include "game/league/MatchNames.h"
#include "game/league/PaidLine.h"
#include "game/league/SaveKeys.h"
#include "game/league/TeamSO.h"
#include "game/onboarding/TutorialManager.h"

namespace game {
namespace {

void Show(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Without a DataManager the power is 0, which the callers treat as a club that cannot play.
int ClubPower() {
    return DataManager::instance ? DataManager::instance->totalTeamGen : 0;
}

}  // namespace

void TrophyGoldBand::Describe(engine::Fields<TrophyGoldBand>& f) {
    f.Value("minTrophies", &TrophyGoldBand::minTrophies);
    f.Value("gold", &TrophyGoldBand::gold);
}

// Listed by rising minTrophies, as WinGold needs. The last band ends the payments: from 5000
// trophies on, a win pays no gold.
std::vector<TrophyGoldBand> EventMatch::DefaultGoldBands() {
    return {{0, 3000},     {50, 5000},    {200, 8000}, {500, 10000},
            {1000, 15000}, {2000, 20000}, {5000, 0}};
}

void EventMatch::Describe(engine::Fields<EventMatch>& f) {
    f.Ref("matchPanel", &EventMatch::matchPanel);
    f.Ref("eventPlayMatchError", &EventMatch::eventPlayMatchError);
    f.Ref("eventMatchSlider", &EventMatch::eventMatchSlider);
    f.Ref("trophyText", &EventMatch::trophyText);
    f.Ref("myTeamLogo", &EventMatch::myTeamLogo);
    f.Ref("myGenText", &EventMatch::myGenText);
    f.Ref("oppenentGenText", &EventMatch::oppenentGenText);
    f.Ref("myTeamNameText", &EventMatch::myTeamNameText);
    f.Ref("oppenentTeamNameText", &EventMatch::oppenentTeamNameText);
    f.Ref("myGoalText", &EventMatch::myGoalText);
    f.Ref("opponentGoalText", &EventMatch::opponentGoalText);
    f.Ref("resultText", &EventMatch::resultText);
    f.Ref("paidText", &EventMatch::paidText);
    f.Ref("timeText", &EventMatch::timeText);
    f.Ref("startButton", &EventMatch::startButton);
    f.Value("opponentTeamNames", &EventMatch::opponentTeamNames);
    f.Ref("leaguesSlider", &EventMatch::leaguesSlider);
    f.Ref("leaguesCompletedImage", &EventMatch::leaguesCompletedImage);
    f.Ref("leaguesThresholdText", &EventMatch::leaguesThresholdText);
    f.Ref("matchEngine", &EventMatch::matchEngine);
    f.Ref("matchScene", &EventMatch::matchScene);
    f.Ref("matchEngineScene", &EventMatch::matchEngineScene);
    f.Ref("menuBar", &EventMatch::menuBar);
    f.Value("trophyGoldBands", &EventMatch::trophyGoldBands);
    f.Value("opponentPowerBand", &EventMatch::opponentPowerBand);
    f.Method("OpenMatchPanel", &EventMatch::OpenMatchPanel);
    f.Method("EventMatchPlay", &EventMatch::EventMatchPlay);
    f.Method("CloseMatchPanel", &EventMatch::CloseMatchPanel);
}

engine::PreferenceStore& EventMatch::Prefs() const {
    return GetScene().Prefs();
}

void EventMatch::OnCreate() {
    texts.Attach(GetScene());
    // The paid line is composed once and set as plain text, so it has to be composed again in the
    // new language. The flag keeps it off a panel that has no result yet.
    texts.OnLanguageChanged([this] {
        if (resultShown) ShowPaid();
    });
    if (opponentTeamNames.empty())
        engine::Log::Warning("EventMatch has no opponent names: opponents play unnamed");
    if (leaguesSlider.size() < kTrophyLeagueCount ||
        leaguesCompletedImage.size() < kTrophyLeagueCount)
        engine::Log::Warning("EventMatch shows {} trophy league sliders and {} markers of {}",
                             leaguesSlider.size(), leaguesCompletedImage.size(),
                             kTrophyLeagueCount);
}

void EventMatch::OnStart() {
    // Comes first because AddTrophy works from the trophy member and saves the outcome; before
    // loading, it would overwrite the saved count.
    LoadTrophy();
    if (Prefs().GetInt(kMatchUnderwayKey, 0) == kEventMatchUnderway) {
        // The game ended during an event match: it counts as left, the defeat leaving is.
        engine::Log::Info("The event match the game ended in counts as left: {} trophies",
                          kLossTrophies);
        // Removed before the trophies change, so the same match is not settled again at the next
        // start.
        Prefs().DeleteKey(kMatchUnderwayKey);
        AddTrophy(kLossTrophies);
        // LoadTrophy drew the bars from the count before this change.
        LeagueControl();
    }
}

void EventMatch::OnDestroy() {
    texts.Detach();
}

void EventMatch::ShowNoPowerError() {
    if (eventPlayMatchError) {
        eventPlayMatchError->SetActive(true);
        return;
    }
    engine::Log::Warning("A club without team power cannot play an event match");
}

// Draws each line separately, so an opponent can be stronger in defence and weaker in attack. The
// draws are made in the order defence, midfield, forwards; changing it gives other opponents from
// the same random sequence.
EventOpponent EventMatch::GenerateOpponent(int defGen, int midGen, int forGen, float band,
                                           engine::Random& random) {
    const double b = std::clamp(static_cast<double>(band), 0.0, 1.0);
    auto line = [&](int clubLine) {
        // Maps a draw from 0 to 1 onto 1 - b to 1 + b. With a band of 0.1, a draw of 0.25 gives
        // 0.95 and one of 0.75 gives 1.05.
        const double factor = 1 + b * (2 * static_cast<double>(random.Value()) - 1);
        const double power = std::max(0, clubLine) * factor;
        // Rounded towards the club's line, the line stays inside the band.
        const double rounded = factor >= 1 ? std::floor(power) : std::ceil(power);
        // A factor can reach 2, so a large line may pass the int range, where the conversion would
        // be undefined.
        return static_cast<int>(std::clamp(rounded, 0.0, static_cast<double>(INT_MAX)));
    };
    EventOpponent o;
    o.defGen = line(defGen);
    o.midGen = line(midGen);
    o.forGen = line(forGen);
    return o;
}

void EventMatch::OpenMatchPanel() {
    // This check also covers a missing DataManager, which is dereferenced below.
    if (ClubPower() < 1) {
        ShowNoPowerError();
        return;
    }
    // The club has power again: an earlier refusal no longer applies.
    Show(eventPlayMatchError, false);
    Show(matchPanel, true);
    Show(startButton, true);
    const DataManager& dm = *DataManager::instance;
    const EventOpponent opponent = GenerateOpponent(dm.defGen, dm.midGen, dm.forGen,
                                                    opponentPowerBand, GetScene().GetRandom());
    texts.SetPlain(myGenText, std::to_string(dm.totalTeamGen));
    // Added in 64 bits, since each line alone may be as large as an int can hold.
    texts.SetPlain(oppenentGenText,
                   std::to_string(int64_t{opponent.defGen} + opponent.midGen + opponent.forGen));
    if (matchEngine) {
        matchEngine->OpponentTeamConfig(static_cast<float>(opponent.defGen),
                                        static_cast<float>(opponent.midGen),
                                        static_cast<float>(opponent.forGen));
        matchEngine->MyTeamConfig(static_cast<float>(dm.defGen), static_cast<float>(dm.midGen),
                                  static_cast<float>(dm.forGen));
        // Follows both team configurations, so that the rate is worked out from this match's two
        // teams.
        matchEngine->CalculateRate();
    }
    texts.SetPlain(myGoalText, "0");
    texts.SetPlain(opponentGoalText, "0");
    // The result and the minute of an earlier match do not belong on a new match's panel.
    texts.SetPlain(resultText, "");
    texts.SetPlain(paidText, "");
    // Otherwise a language change would write the last match's paid line back onto this panel.
    resultShown = false;
    texts.SetPlain(timeText, "1'");
    ShowClubName(texts, myTeamNameText, GetScene());
    ShowCrest(myTeamLogo, ClubCrest());
    if (opponentTeamNames.empty()) {
        texts.Set(oppenentTeamNameText, "events.opponent");
    } else {
        const int pick =
            GetScene().GetRandom().Range(0, static_cast<int>(opponentTeamNames.size()));
        texts.SetPlain(oppenentTeamNameText, opponentTeamNames[pick]);
    }
    // The opponent's name is read back from its label, so this must come after the label is set.
    // Without a label the name is empty.
    if (matchEngine)
        matchEngine->TeamNames(ClubNameText(texts, GetScene()),
                               oppenentTeamNameText ? oppenentTeamNameText->text : std::string());
    // The seed joins the opponent's name and total power, so the same pair gives the same seed.
    if (matchEngine)
        matchEngine->PlayerNames(
            FieldedNames(GetScene()),
            NameSeed((oppenentTeamNameText ? oppenentTeamNameText->text : std::string()) +
                     std::to_string(opponent.Total())));
}

void EventMatch::EventMatchPlay() {
    // Checked again, since the power may have changed since the panel opened.
    if (ClubPower() < 1) {
        ShowNoPowerError();
        return;
    }
    if (!TutorialManager::MatchTutorialSeen(Prefs()) && TutorialManager::instance)
        TutorialManager::instance->TutorailPanel5();
    onMatchShown.Raise();
    Show(matchScene, true);
    Show(matchEngineScene, true);
    Show(startButton, false);
    Show(menuBar, false);
    isEventMatch = true;
    // Stays in the store until EventMatchOver removes it. Finding it in OnStart means the game
    // ended in the middle of the match.
    Prefs().SetInt(kMatchUnderwayKey, kEventMatchUnderway);
}

// The marker goes first, so a game that ends from here on does not have this match settled by
// OnStart as well. The outcome is decided after the screens are switched back.
void EventMatch::EventMatchOver(int myGoal, int opponentGoal) {
    Prefs().DeleteKey(kMatchUnderwayKey);
    Show(menuBar, true);
    Show(matchScene, false);
    Show(matchEngineScene, false);
    onMatchHidden.Raise();
    // Raised while isEventMatch is still true and before the trophies and the result are settled.
    onPlayMatch.Raise();
    isEventMatch = false;
    texts.SetPlain(myGoalText, std::to_string(myGoal));
    texts.SetPlain(opponentGoalText, std::to_string(opponentGoal));
    texts.SetPlain(timeText,
                   matchEngine ? matchEngine->rules.ClockText(matchEngine->minute) : "90'");
    MatchResult result;
    result.kind = MatchKind::event;
    // Kept so that the result reports the change that really happened: a defeat at 0 trophies
    // reports 0, not kLossTrophies.
    const int before = trophy;
    // Asked before the goals are compared, since a match can be left while the club is ahead.
    if (matchEngine && matchEngine->LeftTheMatch()) {
        // Leaving is no match played out: it wins nothing and loses no trophies.
        result.outcome = MatchOutcome::left;
        texts.Set(resultText, "league.result.lost");
    } else if (opponentGoal >= myGoal) {
        result.outcome = MatchOutcome::lost;
        texts.Set(resultText, "league.result.lost");
        AddTrophy(kLossTrophies);
    } else {
        result.outcome = MatchOutcome::won;
        texts.Set(resultText, "league.result.won");
        AddTrophy(kWinTrophies);
        // Uses the count with this win's trophies already added, so with the default bands a win
        // that lifts the club from below 50 into the next band pays 5000, not 3000.
        result.gold = WinGold(trophy);
        if (result.gold > 0 && DataManager::instance)
            DataManager::instance->AddGoldDouble(result.gold, GoldSource::Events);
        SupporterManager::CountWin(Prefs());
    }
    result.trophies = trophy - before;
    LeagueControl();
    // CountWin changed only the saved counter; reloading puts the new number on the fans panel.
    if (result.outcome == MatchOutcome::won && SupporterManager::instance)
        SupporterManager::instance->LoadFans();
    // Listeners get the result only after the trophies, gold and league bars are up to date.
    MatchResults::Report(result);
    // ShowPaid reads lastResult, now and at later language changes, so it is stored before the
    // line is shown.
    lastResult = result;
    resultShown = true;
    ShowPaid();
}

void EventMatch::ShowPaid() {
    texts.SetPlain(paidText, PaidLine(texts, GetScene(), lastResult));
}

void EventMatch::CloseMatchPanel() {
    Show(matchPanel, false);
    isEventMatch = false;
}

// Adds in 64 bits before clamping, so a count near the top cannot wrap. It leaves the league bars
// alone; callers run LeagueControl afterwards.
void EventMatch::AddTrophy(int trophyy) {
    // The count never goes below 0 (a defeat at 0 trophies takes none) nor past its range.
    trophy = static_cast<int>(std::clamp<int64_t>(int64_t{trophy} + trophyy, 0, INT_MAX));
    texts.SetPlain(trophyText, std::to_string(trophy));
    if (eventMatchSlider) {
        // The range is set before the value, so the value is applied to the right scale.
        eventMatchSlider->maxValue = kEventSliderMax;
        eventMatchSlider->SetValue(static_cast<float>(trophy));
    }
    Prefs().SetInt(kTrophyKey, trophy);
}

// Writes nothing to the store; it only fills the member and the displays.
void EventMatch::LoadTrophy() {
    // A count saved below 0 by an earlier version shows, and is kept, as 0 from its next change.
    trophy = std::max(0, Prefs().GetInt(kTrophyKey, 0));
    texts.SetPlain(trophyText, std::to_string(trophy));
    if (eventMatchSlider) {
        eventMatchSlider->maxValue = kEventSliderMax;
        eventMatchSlider->SetValue(static_cast<float>(trophy));
    }
    LeagueControl();
}

// A count equal to a league's top still belongs to that league. Past the last top the answer is
// kTrophyLeagueCount, which is not a valid index, so callers must check before indexing.
int EventMatch::TrophyLeagueOf(int trophies) {
    for (int k = 0; k < kTrophyLeagueCount; ++k)
        if (trophies <= kTrophyLeagueTops[k]) return k;
    return kTrophyLeagueCount;
}

// The last band reached wins, so the list must rise by minTrophies. With the default bands 600
// trophies pass 0, 50, 200 and 500 and pay 10000. A count below every band, or an empty list, pays
// 0.
double EventMatch::WinGold(int trophies) const {
    double gold = 0;
    for (const TrophyGoldBand& band : trophyGoldBands)
        if (trophies >= band.minTrophies) gold = band.gold;
    return gold;
}

// Passed leagues get a full bar and their marker, the current one gets the count, and for later
// ones just the text is written. The count is the whole trophy count, not the part above the
// league before. The authored lists may be shorter than the number of leagues, so each index is
// checked against its own list.
void EventMatch::LeagueControl() {
    const int current = TrophyLeagueOf(trophy);
    for (int k = 0; k < kTrophyLeagueCount; ++k) {
        const size_t i = static_cast<size_t>(k);
        // "37 / 50": the count within the league's bar, full once the league is passed.
        const int top = static_cast<int>(kTrophyLeagueMaxima[k]);
        const int shown = k < current ? top : std::clamp(trophy, 0, top);
        if (i < leaguesThresholdText.size())
            texts.SetPlain(leaguesThresholdText[i],
                           std::to_string(shown) + " / " + std::to_string(top));
        if (k < current) {
            if (i < leaguesCompletedImage.size()) Show(leaguesCompletedImage[i], true);
            // A completed league's bar is full.
            if (i < leaguesSlider.size() && leaguesSlider[i]) {
                leaguesSlider[i]->maxValue = kTrophyLeagueMaxima[k];
                leaguesSlider[i]->SetValue(kTrophyLeagueMaxima[k]);
            }
        }
    }
    // With every league passed there is no current bar to set, and current would point past the
    // end of the leagues.
    if (current >= kTrophyLeagueCount || current >= static_cast<int>(leaguesSlider.size())) return;
    if (engine::Slider* slider = leaguesSlider[current]) {
        slider->maxValue = kTrophyLeagueMaxima[current];
        slider->SetValue(static_cast<float>(trophy));
    }
}

}  // namespace game
