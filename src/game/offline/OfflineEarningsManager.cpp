#include "game/offline/OfflineEarningsManager.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/IsoTime.h"
#include "game/common/GameClock.h"
#include "game/economy/UpgradeManager.h"
#include "game/offline/OfflineEarningsUI.h"
#include "game/offline/SaveKeys.h"

namespace game {

void OfflineEarningsManager::Describe(engine::Fields<OfflineEarningsManager>& f) {
    f.Value("maxOfflineSeconds", &OfflineEarningsManager::maxOfflineSeconds);
}

double OfflineEarningsManager::Earnings(double carrotsPerSecond, long long seconds,
                                        int maxSeconds) {
    // A clock set back gives a negative time away: it pays nothing (and a negative income
    // from bad data must not turn that into a payment).
    const long long paid = std::min<long long>(seconds, std::max(0, maxSeconds));
    if (paid <= 0 || !(carrotsPerSecond > 0)) return 0;
    return carrotsPerSecond * static_cast<double>(paid);
}

void OfflineEarningsManager::OnStart() {
    offlineEarningsUI = Object().Get<OfflineEarningsUI>();
    if (maxOfflineSeconds < 0)
        engine::Log::Error("OfflineEarningsManager.maxOfflineSeconds is {}; no time away is paid",
                           maxOfflineSeconds);
    engine::PreferenceStore& prefs = GetScene().Prefs();
    if (!ClockInSaneRange(GetScene())) {
        // A clock that reads a wrong year would pay or withhold any amount: nothing is paid,
        // and the time away and any offer not yet claimed wait for a clock set right.
        engine::Log::Warning(
            "The clock reads {}, outside the years {} to {}; no time away is paid",
            engine::FormatIsoUtc(std::chrono::floor<std::chrono::seconds>(GetScene().FrameUtc())),
            engine::kSaneYearFirst, engine::kSaneYearLast);
        return;
    }
    // A new game has not been left yet: no time away, and nothing wrong.
    if (!prefs.HasKey(kLastDateTimeKey)) return;
    const auto last = engine::ParseIsoUtc(prefs.GetString(kLastDateTimeKey, ""));
    FAIL_IF(!last, Error, "Unable to parse the last date time");
    lastDateTime = *last;
    latestSaved = *last;
    // Both ends in UTC: a change of time zone, of daylight saving time or of the device's
    // culture between two runs moves neither.
    const long long away =
        std::chrono::duration_cast<std::chrono::seconds>(GetScene().FrameUtc() - lastDateTime)
            .count();
    if (away < 0)
        engine::Log::Warning(
            "The clock is {} s behind the last moment the game has seen; no time away is paid",
            -away);
    const int cap = std::max(0, maxOfflineSeconds);
    const long long unclaimed = prefs.GetInt(kUnclaimedOfflineSecondsKey, 0, 0, cap);
    const long long offered = std::min<long long>(cap, unclaimed + std::max(0LL, away));
    const double perSecond =
        UpgradeManager::instance ? UpgradeManager::instance->GetCarrotsPerSecond() : 0.0;
    const double earnings = Earnings(perSecond, offered, maxOfflineSeconds);
    if (earnings <= 0) {
        prefs.DeleteKey(kUnclaimedOfflineSecondsKey);
        return;
    }
    // The time away now belongs to the offer: it is saved with it, and the moment it was
    // counted up to is saved too, so that a restart without a claim (a crash, a quit with the
    // pop-up open) offers the same seconds again, and never the same time twice.
    prefs.SetInt(kUnclaimedOfflineSecondsKey, static_cast<int>(offered));
    SaveLastDateTime();
    engine::Log::Info("You've earned {}", earnings);
    FAIL_IF(!offlineEarningsUI, Error,
            "OfflineEarningsManager has no OfflineEarningsUI on its object");
    offlineEarningsUI->DisplayPopup(earnings);
    // The whole time away, also what the cap left unpaid, and the part that is paid.
    offlineEarningsUI->ShowAway(unclaimed + std::max(0LL, away), offered);
}

void OfflineEarningsManager::Claimed() {
    if (!GetScene().services.prefs) return;
    GetScene().Prefs().DeleteKey(kUnclaimedOfflineSecondsKey);
    SaveLastDateTime();
}

void OfflineEarningsManager::OnFrame(float /*dt*/) {
    // The last moment the game has seen is kept to the second as it plays, so that after a
    // crash or a kill the time away counts from there and the time played is never paid again.
    if (std::chrono::floor<std::chrono::seconds>(GetScene().FrameUtc()) > latestSaved)
        SaveLastDateTime();
}

void OfflineEarningsManager::OnFocus(bool hasFocus) {
    if (!hasFocus) SaveLastDateTime();
}

void OfflineEarningsManager::OnPause(bool paused) {
    if (paused) SaveLastDateTime();
}

void OfflineEarningsManager::OnDestroy() {
    SaveLastDateTime();
}

void OfflineEarningsManager::SaveLastDateTime() {
    if (!GetScene().services.prefs) return;
    // A wrong clock's time is not one to count from: the last good moment stays saved.
    if (!ClockInSaneRange(GetScene())) return;
    engine::PreferenceStore& prefs = GetScene().Prefs();
    const auto now = std::chrono::floor<std::chrono::seconds>(GetScene().FrameUtc());
    // The saved moment is the latest the game has seen: a clock set back must not lower it,
    // or setting it forward again would pay the same time a second time.
    if (!latestRead) {
        latestRead = true;
        if (const auto saved = engine::ParseIsoUtc(prefs.GetString(kLastDateTimeKey, "")))
            latestSaved = std::max(latestSaved, *saved);
    }
    if (latestSaved >= now && prefs.HasKey(kLastDateTimeKey)) return;
    latestSaved = now;
    // Written without allocating: this runs every second of play.
    char text[engine::kIsoUtcRoom];
    prefs.SetString(kLastDateTimeKey, engine::FormatIsoUtc(now, text));
}

}  // namespace game
