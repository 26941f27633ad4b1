#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/store/PreferenceStore.h"

namespace engine {
class InputField;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The panel that moves a club between devices. Export writes the whole save as one line of
// text (a save code), puts it on the clipboard and hands it over as a file too (kept in the
// save folder on the desktop, downloaded in the browser). Import takes a code pasted into its
// field or read from a file, shows what it holds (the club's name, gold and league) and,
// once the player confirms, replaces the save with it and starts the game again on it. A code
// that is damaged, of another program or of a newer version is refused with what is wrong,
// and nothing changes.
class SaveTransfer : public engine::Component {
  public:
    engine::SceneObject* panel = nullptr;
    // The start of the code exported, and what became of it (copied, kept as a file).
    engine::Text* codeText = nullptr;
    engine::Text* exportStatusText = nullptr;
    // Where a code is pasted; what the code holds, or why it is refused.
    engine::InputField* codeField = nullptr;
    engine::Text* importStatusText = nullptr;
    // Shown only while the field holds a code that can replace the save.
    engine::SceneObject* replaceButton = nullptr;

    // Characters of the code shown after export.
    static constexpr size_t kShownCodeCharacters = 28;

    static void Describe(engine::Fields<SaveTransfer>& f);
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Shows the panel fresh (other panels close), or hides it.
    void Open();
    void Close();
    // Makes the code of the save as it is now, copies it and offers it as a file.
    void Export();
    // Copies the exported code again.
    void CopyAgain();
    // Asks for a file holding a code (it arrives in a later frame).
    void FromFile();
    // Replaces the save with the club of the code in the field, after the player's press.
    void Replace();

    // The code last exported; empty before.
    const std::string& ExportedCode() const { return exported; }
    // The entries the field's code holds, when it can replace the save.
    bool HasImport() const { return !entries.empty(); }

  private:
    // Reads the field's code and shows what it holds or why it is refused.
    void Check(const std::string& code);
    void ShowImportStatus(const char* key, std::vector<std::string> args = {});

    std::string exported;
    std::vector<engine::PreferenceStore::Entry> entries;
    engine::Connection valueChanged;
    engine::Connection filePicked;
};

}  // namespace game
