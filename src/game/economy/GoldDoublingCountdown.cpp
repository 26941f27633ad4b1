/*
 * Polls DataManager each frame and keeps the badge and its text in step with the gold doubling.
 * shownSeconds is both the second last drawn and, at -1, the mark that nothing is shown, so the
 * badge and text are touched only on a change.
 */
#include "game/economy/GoldDoublingCountdown.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/common/Countdown.h"
#include "game/economy/DataManager.h"

namespace game {

void GoldDoublingCountdown::Describe(engine::Fields<GoldDoublingCountdown>& f) {
    f.Ref("badge", &GoldDoublingCountdown::badge);
    f.Ref("countdownText", &GoldDoublingCountdown::countdownText);
}

void GoldDoublingCountdown::OnFrame(float) {
    const DataManager* economy = DataManager::instance;
    const bool running = economy && economy->GoldDoublingRunning();
    if (!running) {
        if (shownSeconds >= 0 && badge) badge->SetActive(false);
        shownSeconds = -1;
        return;
    }
    const double left = economy->GoldDoublingSecondsLeft();
    // The text changes once a second, as the clock it shows does.
    const auto seconds = static_cast<int64_t>(std::ceil(left));
    // Rounded up, 12.3 seconds left count as 13, and the text is next written when 12.0 is
    // reached.
    if (seconds == shownSeconds) return;
    if (shownSeconds < 0 && badge) badge->SetActive(true);
    shownSeconds = seconds;
    engine::ShowLocalized(countdownText, "economy.doubling", {CountdownText(left)});
}

}  // namespace game
