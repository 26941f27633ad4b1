/*
 * Counts play into the preference store and reads the totals back. OnStart prepares the keys,
 * loads the saved time and connects to the tap, result and goal events, whose handlers write
 * through Add at once. Time is different: it gathers in memory frame by frame, and SaveTime moves
 * its whole seconds to the store now and then. The day count and the best power are checked at the
 * start and again while playing.
 */
#include "game/shell/PlayStatistics.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "game/economy/DataManager.h"
#include "game/economy/InputManager.h"
#include "game/league/MatchEngine.h"
#include "game/league/MatchResult.h"
#include "game/shell/SaveKeys.h"

namespace game {

namespace {

// Floors the local time to whole days, so two moments on the same local date give the same number;
// any hour of 2 January 1970 gives 1.
int Today(const engine::Scene& scene) {
    const auto day = std::chrono::floor<std::chrono::days>(scene.FrameLocal());
    return static_cast<int>(day.time_since_epoch().count());
}

}  // namespace

void PlayStatistics::Describe(engine::Fields<PlayStatistics>&) {}

engine::PreferenceStore& PlayStatistics::Store() const {
    return GetScene().Prefs();
}

int PlayStatistics::Read(std::string_view key) const {
    return Store().GetInt(key, 0, 0, INT_MAX);
}

// Stops at INT_MAX instead of wrapping. The test subtracts rather than adds so that it cannot
// overflow itself, which needs by to be 0 or more: at 2147483647 with by 1, the limit is
// 2147483646 and the total stays where it is.
void PlayStatistics::Add(std::string_view key, int by) {
    const int now = Read(key);
    Store().SetInt(key, now > INT_MAX - by ? INT_MAX : now + by);
}

void PlayStatistics::OnStart() {
    engine::PreferenceStore& prefs = Store();
    // The start day's key marks that counting has begun, so this block is skipped on later starts.
    if (!prefs.HasKey(kStatsStartDayKey)) {
        // The first start that counts: a club that was there already is counted from today.
        const DataManager* dm = DataManager::instance;
        // Without a data manager the club counts as a new one.
        const bool oldClub = dm && !dm->FoundedThisRun();
        prefs.SetInt(kStatsStartDayKey, Today(GetScene()));
        prefs.SetInt(kStatsFromOldSaveKey, oldClub ? 1 : 0);
        // Every key written once now, so that the writes while playing only change them.
        for (std::string_view key :
             {kStatsPlaySecondsKey, kStatsTapsKey, kStatsDaysKey, kStatsLastDayKey,
              kStatsLeagueWonKey, kStatsLeagueLostKey, kStatsEventWonKey, kStatsEventLostKey,
              kStatsGoalsForKey, kStatsGoalsAgainstKey, kStatsBestPowerKey})
            if (!prefs.HasKey(key)) prefs.SetInt(key, 0);
    }
    savedSeconds = Read(kStatsPlaySecondsKey);
    CountToday();
    WatchPower();
    connections.push_back(InputManager::onPitchClicked.Add([this] { Add(kStatsTapsKey); }));
    // Any outcome but won goes to the lost count, and any kind but league to the event counts.
    connections.push_back(MatchResults::onResult.Add([this](MatchResult& result) {
        const bool league = result.kind == MatchKind::league;
        if (result.outcome == MatchOutcome::won)
            Add(league ? kStatsLeagueWonKey : kStatsEventWonKey);
        else
            Add(league ? kStatsLeagueLostKey : kStatsEventLostKey);
    }));
    connections.push_back(MatchEngine::onGoal.Add(
        [this](bool ours, bool) { Add(ours ? kStatsGoalsForKey : kStatsGoalsAgainstKey); }));
}

void PlayStatistics::OnFrame(float dt) {
    // A frame of 5 seconds adds 1, and a negative one adds nothing.
    unsavedSeconds += std::clamp(static_cast<double>(dt), 0.0, kLongestFrameSeconds);
    WatchPower();
    // The save timer takes the unclamped time, so one very long frame brings the next save
    // forward.
    sinceSave += dt;
    if (sinceSave < kSaveSeconds) return;
    sinceSave = 0;
    SaveTime();
    // Midnight may have passed while playing.
    CountToday();
}

void PlayStatistics::OnPause(bool paused) {
    if (paused) SaveTime();
}

void PlayStatistics::OnFocus(bool hasFocus) {
    if (!hasFocus) SaveTime();
}

void PlayStatistics::OnDestroy() {
    connections.clear();
    SaveTime();
}

// Saves whole seconds and keeps the fraction for the next time: 10.4 unsaved seconds save 10 and
// leave 0.4. With less than one second gathered nothing is written.
void PlayStatistics::SaveTime() {
    const auto whole = static_cast<long long>(std::floor(unsavedSeconds));
    if (whole <= 0) return;
    unsavedSeconds -= static_cast<double>(whole);
    savedSeconds = std::min<long long>(savedSeconds + whole, INT_MAX);
    Store().SetInt(kStatsPlaySecondsKey, static_cast<int>(savedSeconds));
}

void PlayStatistics::CountToday() {
    const int today = Today(GetScene());
    // With no day counted yet, the last day is only the 0 written at the first start, so it is not
    // compared and today counts as the first day.
    if (Read(kStatsDaysKey) > 0) {
        const int last = Store().GetInt(kStatsLastDayKey, INT_MIN);
        if (last == today) return;
        // A last day that is no day, or one after today (the clock was turned back), cannot
        // tell a new day: it becomes today, and counts none.
        if (last == INT_MIN || last > today) {
            Store().SetInt(kStatsLastDayKey, today);
            return;
        }
    }
    // A gap adds one day, however long: last played on day 20000 and now on day 20003, the count
    // rises by 1.
    Add(kStatsDaysKey);
    Store().SetInt(kStatsLastDayKey, today);
}

// Runs every frame but writes only when the power passes the saved best, so a later drop leaves
// the record alone.
void PlayStatistics::WatchPower() {
    const DataManager* dm = DataManager::instance;
    if (!dm || dm->GetTotalGen() <= Read(kStatsBestPowerKey)) return;
    Store().SetInt(kStatsBestPowerKey, dm->GetTotalGen());
}

// Includes the time not saved yet, in whole seconds: 120 saved and 3.7 unsaved give 123.
long long PlayStatistics::PlaySeconds() const {
    return savedSeconds + static_cast<long long>(unsavedSeconds);
}

int PlayStatistics::Taps() const {
    return Read(kStatsTapsKey);
}

int PlayStatistics::Won(MatchKind kind) const {
    return Read(kind == MatchKind::league ? kStatsLeagueWonKey : kStatsEventWonKey);
}

int PlayStatistics::Lost(MatchKind kind) const {
    return Read(kind == MatchKind::league ? kStatsLeagueLostKey : kStatsEventLostKey);
}

int PlayStatistics::GoalsFor() const {
    return Read(kStatsGoalsForKey);
}

int PlayStatistics::GoalsAgainst() const {
    return Read(kStatsGoalsAgainstKey);
}

int PlayStatistics::BestPower() const {
    return Read(kStatsBestPowerKey);
}

int PlayStatistics::DaysPlayed() const {
    return Read(kStatsDaysKey);
}

int PlayStatistics::StartDay() const {
    // A day that cannot be the start (unreadable, before 1970 or after today) reads as today.
    const int today = Today(GetScene());
    // A missing key falls back to today as well.
    const int saved = Store().GetInt(kStatsStartDayKey, today);
    return saved < 0 || saved > today ? today : saved;
}

bool PlayStatistics::FromOldSave() const {
    return Store().GetInt(kStatsFromOldSaveKey, 0) == 1;
}

}  // namespace game
