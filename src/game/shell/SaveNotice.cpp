#include "game/shell/SaveNotice.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/IsoTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/common/GameClock.h"

namespace game {

void SaveNotice::Describe(engine::Fields<SaveNotice>& f) {
    f.Ref("notice", &SaveNotice::notice);
    f.Ref("noticeText", &SaveNotice::noticeText);
    f.Method("Dismiss", &SaveNotice::Dismiss);
}

void SaveNotice::OnStart() {
    wrongClockAtStart = !ClockInSaneRange(GetScene());
    Refresh(true);
}

void SaveNotice::OnFrame(float /*dt*/) {
    // A bool read a frame: a commit that starts failing mid-game shows the notice at once.
    Refresh(false);
}

void SaveNotice::Dismiss() {
    if (shown == Shown::MovedAside) movedAsideRead = true;
    if (shown == Shown::WrongClock) wrongClockRead = true;
    Refresh(false);
}

SaveNotice::Shown SaveNotice::Wanted() const {
    const engine::PreferenceStore* prefs = GetScene().services.prefs;
    if (prefs == nullptr) return Shown::Nothing;
    // What is lost from now on matters more than what was kept aside.
    if (prefs->CannotSave()) return Shown::CannotSave;
    if (!prefs->MovedAsidePath().empty() && !movedAsideRead) return Shown::MovedAside;
    if (wrongClockAtStart && !wrongClockRead) return Shown::WrongClock;
    return Shown::Nothing;
}

void SaveNotice::Refresh(bool always) {
    const Shown wanted = Wanted();
    if (wanted == shown && !always) return;
    shown = wanted;
    if (notice) {
        notice->SetActive(wanted != Shown::Nothing);
        // Only the notice the player closes takes taps; the other lets them reach the pitch.
        if (auto* image = notice->Get<engine::Image>())
            image->raycastTarget = wanted == Shown::MovedAside || wanted == Shown::WrongClock;
    }
    if (!noticeText) return;
    const engine::PreferenceStore* prefs = GetScene().services.prefs;
    if (wanted == Shown::CannotSave)
        engine::ShowLocalized(*noticeText, "shell.save.notSaved", {prefs->FilePath().string()});
    else if (wanted == Shown::MovedAside)
        engine::ShowLocalized(*noticeText, "shell.save.movedAside",
                              {prefs->MovedAsidePath().string()});
    else if (wanted == Shown::WrongClock)
        engine::ShowLocalized(
            *noticeText, "shell.clock.wrong",
            {engine::FormatIsoUtc(std::chrono::floor<std::chrono::seconds>(GetScene().FrameUtc())),
             std::to_string(engine::kSaneYearFirst), std::to_string(engine::kSaneYearLast)});
}

}  // namespace game
