#include "game/offline/OfflineEarningsManager.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/IsoTime.h"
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
    const auto last = engine::ParseIsoUtc(GetScene().Prefs().GetString(kLastDateTimeKey, ""));
    FAIL_IF(!last, Error, "Unable to parse the last date time");
    lastDateTime = *last;
    // Both ends in UTC: a change of time zone, of daylight saving time or of the device's
    // culture between two runs moves neither.
    const long long seconds =
        std::chrono::duration_cast<std::chrono::seconds>(GetScene().FrameUtc() - lastDateTime)
            .count();
    const double perSecond =
        UpgradeManager::instance ? UpgradeManager::instance->GetCarrotsPerSecond() : 0.0;
    const double earnings = Earnings(perSecond, seconds, maxOfflineSeconds);
    if (earnings <= 0) return;
    engine::Log::Info("You've earned {}", earnings);
    FAIL_IF(!offlineEarningsUI, Error,
            "OfflineEarningsManager has no OfflineEarningsUI on its object");
    offlineEarningsUI->DisplayPopup(earnings);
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
    const auto now = std::chrono::floor<std::chrono::seconds>(GetScene().FrameUtc());
    GetScene().Prefs().SetString(kLastDateTimeKey, engine::FormatIsoUtc(now));
}

}  // namespace game
