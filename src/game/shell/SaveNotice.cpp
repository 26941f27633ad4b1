#include "game/shell/SaveNotice.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"

namespace game {

void SaveNotice::Describe(engine::Fields<SaveNotice>& f) {
    f.Ref("notice", &SaveNotice::notice);
    f.Ref("noticeText", &SaveNotice::noticeText);
}

void SaveNotice::OnStart() {
    Refresh(true);
}

void SaveNotice::OnFrame(float /*dt*/) {
    // A bool read a frame: a commit that starts failing mid-game shows the notice at once.
    Refresh(false);
}

void SaveNotice::Refresh(bool always) {
    const engine::PreferenceStore* prefs = GetScene().services.prefs;
    const bool cannotSave = prefs != nullptr && prefs->CannotSave();
    if (cannotSave == shown && !always) return;
    shown = cannotSave;
    if (notice) notice->SetActive(cannotSave);
    if (noticeText && cannotSave)
        engine::ShowLocalized(*noticeText, "shell.save.notSaved", {prefs->FilePath().string()});
}

}  // namespace game
