#include "game/battlepass/BattlePassSeasonTimer.h"

#include <algorithm>
#include <string>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/IsoTime.h"
#include "engine/ui/Text.h"
#include "game/battlepass/BattlePassSystem.h"
#include "game/battlepass/BattlePassUtilities.h"
#include "game/battlepass/SaveKeys.h"
#include "game/common/GameClock.h"

namespace game {

void BattlePassSeasonTimer::Describe(engine::Fields<BattlePassSeasonTimer>& f) {
    f.Ref("timerText", &BattlePassSeasonTimer::timerText);
}

engine::PreferenceStore& BattlePassSeasonTimer::Prefs() const {
    return GetScene().Prefs();
}

BattlePassSeasonTimer::TimePoint BattlePassSeasonTimer::Now() const {
    // A device clock outside the sane years counts as their nearest end.
    return SavableNow(GetScene());
}

void BattlePassSeasonTimer::OnPause(bool paused) {
    // Before the pass is built there is no clock to keep.
    if (paused && battlePassSystem) SaveLastPlayedTime();
}

void BattlePassSeasonTimer::Initialize(BattlePassSystem& system) {
    battlePassSystem = &system;
    LoadLastPlayedTime();
    // The time away counts from the first frame: the clock is the wall clock, unless the wall
    // clock is behind it (set back), in which case the clock stays where it was. The test
    // clock goes on from where it stopped.
    if (lastPlayedTime == BattlePassSystem::kMinTime)
        lastPlayedTime = Now();
    else if (!system.TestMode)
        lastPlayedTime = std::max(lastPlayedTime, Now());
    SaveLastPlayedTime();
    ConfigureTimer();
}

BattlePassSeasonTimer::TimePoint BattlePassSeasonTimer::Clock(bool testMode) {
    const TimePoint now = Now();
    if (testMode) return now;
    lastPlayedTime = std::max(now, lastPlayedTime);
    return lastPlayedTime;
}

BattlePassSeasonTimer::TimePoint BattlePassSeasonTimer::PassClock(bool testMode) const {
    const TimePoint now = Now();
    if (testMode) return now;
    TimePoint clock = std::max(now, lastPlayedTime);
    if (const auto saved = engine::ParseIsoUtc(Prefs().GetString(kLastPlayedTimeKey)))
        clock = std::max(clock, *saved);
    return clock;
}

void BattlePassSeasonTimer::LoadLastPlayedTime() {
    const auto parsed = engine::ParseIsoUtc(Prefs().GetString(kLastPlayedTimeKey));
    if (parsed) {
        lastPlayedTime = *parsed;
        return;
    }
    lastPlayedTime = BattlePassSystem::kMinTime;
    engine::Log::Warning("Failed to parse the last played time...");
}

void BattlePassSeasonTimer::SaveLastPlayedTime() {
    // Held as saved, so that the next start reads back the clock this run goes on with.
    lastPlayedTime = BattlePassSystem::Savable(lastPlayedTime);
    // Every tick: written from the stack, so that an idle frame allocates nothing.
    char text[engine::kIsoUtcRoom];
    Prefs().SetString(kLastPlayedTimeKey, engine::FormatIsoUtc(lastPlayedTime, text));
}

void BattlePassSeasonTimer::StartSeason() {
    lastPlayedTime = PassClock(battlePassSystem && battlePassSystem->TestMode);
    SaveLastPlayedTime();
    UpdateTimerText();
    StartTick();
    seasonIsActive = true;
}

void BattlePassSeasonTimer::ConfigureTimer() {
    if (TimeLeft().count() <= 0) {
        StopAllRoutines();
        SeasonHasEnded();
        return;
    }
    seasonIsActive = true;
    UpdateTimerText();
    StartTick();
}

void BattlePassSeasonTimer::StartTick() {
    // One tick at a time, also when a new season starts while the old one runs.
    StopAllRoutines();
    StartRoutine(Tick());
}

engine::Routine BattlePassSeasonTimer::Tick() {
    while (true) {
        co_await engine::Seconds(kTickSeconds);
        const bool testMode = battlePassSystem && battlePassSystem->TestMode;
        if (testMode)
            lastPlayedTime += std::chrono::seconds(static_cast<long long>(kTickSeconds));
        else
            lastPlayedTime = std::max(lastPlayedTime, Now());
        SaveLastPlayedTime();
        if (TimeLeft().count() <= 0) {
            SeasonEnd();
            co_return;
        }
        UpdateTimerText();
    }
}

void BattlePassSeasonTimer::AddHours(int hours) {
    FAIL_IF(!seasonIsActive, Warning, "Season ended, can't add one hour");
    lastPlayedTime += std::chrono::hours(hours);
    SaveLastPlayedTime();
    if (TimeLeft().count() <= 0)
        SeasonEnd();
    else
        UpdateTimerText();
}

void BattlePassSeasonTimer::ResetData() {
    Prefs().DeleteKey(kLastPlayedTimeKey);
}

std::chrono::seconds BattlePassSeasonTimer::TimeLeft() const {
    if (!battlePassSystem) return std::chrono::seconds(0);
    const TimePoint clock = std::max(lastPlayedTime, battlePassSystem->seasonStart);
    return battlePassSystem->seasonEnd - clock;
}

void BattlePassSeasonTimer::SeasonEnd() {
    // The season is marked inactive and the old tick stopped before the controller hears of it. A
    // listener that starts a new season at once then keeps its new tick.
    SeasonHasEnded();
    StopAllRoutines();
    if (battlePassSystem) battlePassSystem->EndSeason();
}

void BattlePassSeasonTimer::SeasonHasEnded() {
    seasonIsActive = false;
    // Holds the clock at the end, so that TimeLeft reads exactly 0 afterwards.
    if (battlePassSystem) lastPlayedTime = battlePassSystem->seasonEnd;
    RefreshText();
}

void BattlePassSeasonTimer::UpdateTimerText() {
    if (!timerText || !battlePassSystem) return;
    const BattlePassSystem& pass = *battlePassSystem;
    const std::string day = pass.Text("pass.unit.day");
    const std::string hour = pass.Text("pass.unit.hour");
    const std::string minute = pass.Text("pass.unit.minute");
    std::string left = BattlePassUtilities::CustomTimeSpanToString(TimeLeft(), {day, hour, minute});
    // Below a day the text begins with a space; the label frames it itself.
    if (!left.empty() && left.front() == ' ') left.erase(0, 1);
    std::string line = pass.Text("pass.timeleft");
    // The placeholder is three characters long, hence the 3. A translation without it gives way to
    // the bare time.
    if (const size_t at = line.find("{0}"); at != std::string::npos)
        line.replace(at, 3, left);
    else
        line = left;
    timerText->SetText(line);
}

void BattlePassSeasonTimer::RefreshText() {
    if (!timerText || !battlePassSystem) return;
    if (seasonIsActive)
        UpdateTimerText();
    else
        timerText->SetText(battlePassSystem->Text("pass.season.ended"));
}

}  // namespace game
