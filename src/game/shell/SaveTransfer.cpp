/*
 * Moves a club between devices as a text code. Export encodes the store's entries, then tries both
 * the clipboard and a file. For an import, a code reaches Check from the field or from a picked
 * file; Check decodes it, shows a preview of the club and keeps its entries. Replace hands those
 * entries over only after that. The entries and the replace button go together: a refusal clears
 * the one and hides the other, so the button is offered only for a code that passed.
 */
#include "game/shell/SaveTransfer.h"

#include <filesystem>

#include "engine/core/AppInfo.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/SaveCode.h"
#include "engine/text/Localisation.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/common/GameClock.h"
#include "game/economy/DataManager.h"
#include "game/economy/DoubleUtilities.h"
#include "game/league/LeagueManager.h"
#include "game/profile/TeamName.h"
#include "game/shell/Panel.h"

namespace game {

namespace {

// None and Empty share the plain hint, since neither is an error to report. The return after the
// switch covers a value outside the listed ones.
const char* RefusalKey(engine::save_code::Refusal refusal) {
    using engine::save_code::Refusal;
    switch (refusal) {
        case Refusal::None:
        case Refusal::Empty:
            return "transfer.import.hint";
        case Refusal::TooLarge:
            return "transfer.refused.large";
        case Refusal::Foreign:
            return "transfer.refused.foreign";
        case Refusal::NewerFormat:
            return "transfer.refused.newer";
        case Refusal::Damaged:
            return "transfer.refused.damaged";
        case Refusal::Invalid:
            return "transfer.refused.invalid";
    }
    return "transfer.refused.invalid";
}

}  // namespace

void SaveTransfer::Describe(engine::Fields<SaveTransfer>& f) {
    f.Ref("panel", &SaveTransfer::panel);
    f.Ref("codeText", &SaveTransfer::codeText);
    f.Ref("exportStatusText", &SaveTransfer::exportStatusText);
    f.Ref("codeField", &SaveTransfer::codeField);
    f.Ref("importStatusText", &SaveTransfer::importStatusText);
    f.Ref("replaceButton", &SaveTransfer::replaceButton);
    f.Method("Open", &SaveTransfer::Open);
    f.Method("Close", &SaveTransfer::Close);
    f.Method("Export", &SaveTransfer::Export);
    f.Method("CopyAgain", &SaveTransfer::CopyAgain);
    f.Method("FromFile", &SaveTransfer::FromFile);
    f.Method("Replace", &SaveTransfer::Replace);
}

void SaveTransfer::OnCreate() {
    if (codeField) {
        // A code is far longer than anything typed: the field keeps a whole one and shows its end.
        codeField->characterLimit = static_cast<int>(engine::save_code::kMaxCodeBytes);
        codeField->shownCharacters = static_cast<int>(kShownCodeCharacters);
        valueChanged =
            codeField->onValueChanged.Add([this](const std::string& code) { Check(code); });
    }
    // The answer to FromFile arrives here. Each problem shows its own line and returns; only a
    // file that was read goes on to the field and to Check.
    filePicked = GetScene().onFilePicked.Add([this](const engine::PickedFile& file) {
        using Problem = engine::PickedFile::Problem;
        switch (file.problem) {
            case Problem::None:
                break;
            case Problem::NotFound:
                ShowImportStatus("transfer.file.none",
                                 {engine::save_code::FileName(SavableNow(GetScene()))});
                return;
            case Problem::TooLarge:
                ShowImportStatus("transfer.refused.large");
                return;
            case Problem::Unreadable:
                ShowImportStatus("transfer.file.unreadable", {file.name});
                return;
        }
        // Check is called directly as well, so a picked file is examined even when no field is
        // set.
        if (codeField) codeField->SetValue(file.text);
        Check(file.text);
    });
}

// Nothing has been checked yet, so there is nothing to replace the save with, however the scene
// was authored.
void SaveTransfer::OnStart() {
    if (replaceButton) replaceButton->SetActive(false);
}

// Both handlers capture this component, so they must not stay connected after it is gone.
void SaveTransfer::OnDestroy() {
    valueChanged.Disconnect();
    filePicked.Disconnect();
}

void SaveTransfer::Open() {
    FAIL_IF(!panel, Warning, "SaveTransfer: no panel");
    // Forgets the last code, so that CopyAgain makes a new one from the current save instead of
    // copying one from an earlier visit.
    exported.clear();
    entries.clear();
    if (codeField) codeField->SetValue("");
    if (replaceButton) replaceButton->SetActive(false);
    engine::ShowLocalized(codeText, "transfer.export.none");
    engine::ShowLocalized(exportStatusText, "transfer.export.hint");
    ShowImportStatus("transfer.import.hint");
    // One panel at a time: the settings it was opened from close.
    if (Panel* shown = panel->Get<Panel>())
        shown->Open();
    else
        panel->SetActive(true);
}

void SaveTransfer::Close() {
    if (codeField) codeField->Unfocus();
    if (panel) panel->SetActive(false);
}

// The copy and the file are independent: either may fail or have no service in this run, and the
// status line tells which of the four combinations happened.
void SaveTransfer::Export() {
    engine::Scene& scene = GetScene();
    FAIL_IF(!scene.services.prefs, Warning, "SaveTransfer: no save to export");
    exported = engine::save_code::Encode(scene.Prefs().Entries());
    if (codeText) {
        // The code's start, enough to tell one from another; the whole code is copied.
        codeText->richText = false;
        codeText->SetText(exported.substr(0, kShownCodeCharacters) + "...");
    }
    const bool copied = scene.services.copyText && scene.services.copyText(exported);
    const std::string kept =
        scene.services.offerFile
            ? scene.services.offerFile(engine::save_code::FileName(SavableNow(scene)), exported)
            : std::string();
    // An empty path means that no file was kept. The player is shown only the file's name, while
    // the log gets the full path.
    const std::string fileName = std::filesystem::path(kept).filename().string();
    engine::Log::Info("Save code of {} characters exported{}{}", exported.size(),
                      copied ? ", copied" : "", kept.empty() ? "" : ", kept as " + kept);
    if (copied && !kept.empty())
        engine::ShowLocalized(exportStatusText, "transfer.export.both", {fileName});
    else if (!kept.empty())
        engine::ShowLocalized(exportStatusText, "transfer.export.file", {fileName});
    else if (copied)
        engine::ShowLocalized(exportStatusText, "transfer.export.copied");
    else
        engine::ShowLocalized(exportStatusText, "transfer.export.failed");
}

// Copies the code made earlier, so progress since that export is not in it. With no code yet it
// does a full Export, which offers the file too.
void SaveTransfer::CopyAgain() {
    engine::Scene& scene = GetScene();
    if (exported.empty()) {
        Export();
        return;
    }
    const bool copied = scene.services.copyText && scene.services.copyText(exported);
    engine::ShowLocalized(exportStatusText,
                          copied ? "transfer.export.copied" : "transfer.export.nocopy");
}

// Only starts the picking; the result comes through onFilePicked, connected in OnCreate.
void SaveTransfer::FromFile() {
    engine::Scene& scene = GetScene();
    if (!scene.services.pickFile) {
        ShowImportStatus("transfer.file.unavailable");
        return;
    }
    scene.services.pickFile();
}

// Showing any line through here also withdraws the club checked before, so a failed second try
// cannot leave the first one ready to replace the save.
void SaveTransfer::ShowImportStatus(const char* key, std::vector<std::string> args) {
    if (replaceButton) replaceButton->SetActive(false);
    entries.clear();
    engine::ShowLocalized(importStatusText, key, args);
}

void SaveTransfer::Check(const std::string& code) {
    engine::save_code::Decoded decoded = engine::save_code::Decode(code);
    if (!decoded) {
        // An emptied field is ordinary and is not logged.
        if (decoded.refusal != engine::save_code::Refusal::Empty)
            engine::Log::Warning("Save code refused: {}", decoded.detail);
        ShowImportStatus(RefusalKey(decoded.refusal));
        return;
    }
    // A code can decode without fault and still hold no keys; it is refused here because Replace
    // takes an empty list to mean that nothing was checked.
    if (decoded.entries.empty()) {
        ShowImportStatus("transfer.refused.empty");
        return;
    }
    // What the club holds, read as the game will read it: brought up to date first.
    const std::unique_ptr<engine::PreferenceStore> club = engine::PreferenceStore::InMemory();
    // The preview is worked out on a separate store in memory, so looking at a code leaves the
    // player's own save as it is.
    engine::save_code::ReplaceAll(*club, decoded.entries);
    if (const auto upgrade = engine::GetAppInfo().upgradeSave) upgrade(*club);
    const std::string name = ShownTeamName(GetScene(), club.get());
    // Gold that cannot be read is previewed as 0; the entries themselves are not changed by this.
    const double gold = DataManager::GoldFromText(DataManager::SavedGoldText(*club)).value_or(0);
    const std::string goldText = DoubleUtilities::ToIdleNotation(gold, GetScene().GetCulture());
    const std::string league =
        LeagueManager::instance
            ? GetScene().GetLocalisation().Get(LeagueManager::instance->TitleKeyOf(*club))
            : std::string();
    // Shown directly, not through ShowImportStatus, which would hide the button and clear the
    // entries.
    engine::ShowLocalized(importStatusText, "transfer.import.preview", {name, goldText, league});
    // What is kept is the decoded list, not the upgraded copy used for the preview. The move comes
    // last because the list is read above.
    entries = std::move(decoded.entries);
    if (replaceButton) replaceButton->SetActive(true);
}

// Does nothing until Check has accepted a code. If this run cannot replace its save, the entries
// stay as they were.
void SaveTransfer::Replace() {
    engine::Scene& scene = GetScene();
    if (entries.empty()) return;
    FAIL_IF(!scene.services.replaceSave, Warning, "SaveTransfer: this run cannot replace its save");
    engine::Log::Info("The save is replaced by an imported club of {} keys", entries.size());
    scene.services.replaceSave(std::move(entries));
    // A moved-from vector has no guaranteed content, so it is emptied explicitly; a second press
    // then stops at the check above.
    entries.clear();
}

}  // namespace game
