#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class Localisation;
class Text;

// Shows the localised text of `key` in the Text on the same object: at start and again
// whenever the language changes. Code may give the text arguments ("{0}", "{1}" in the
// sheets), which are kept for the next change of language. Without a localisation service the
// text stays as authored; with no key, the text stays as code last wrote it. The scene's
// localisation must outlive the scene.
class LocalizedText : public Component {
  public:
    std::string key;
    std::vector<std::string> args;

    static void Describe(Fields<LocalizedText>& f);
    void OnStart() override;
    void OnDestroy() override;
    // Shows another key with its arguments now; without a localisation service, the key
    // itself with its arguments. The key and the arguments are copied into the room this
    // component already has, so that a label changed every frame allocates nothing.
    void Set(std::string_view newKey, std::span<const std::string> newArgs = {});
    void Set(std::string_view newKey, std::initializer_list<std::string_view> newArgs);
    // Writes the key's text into the Text now.
    void Refresh();

  private:
    void Listen();
    // Shows the key with the arguments as they now stand.
    void Show();
    // The text last written, kept to be written over.
    std::string formatted;
    // The sheets' text of the key, as last looked up: looked up again only when the key, the
    // sheets or the language have changed since.
    const Localisation* templateSource = nullptr;
    uint64_t templateRevision = 0;
    std::string templateKey;
    const std::string* templateText = nullptr;
    // The localisation listened to, and the listener's id there.
    Localisation* subscribed = nullptr;
    int listener = 0;
    bool warnedNoText = false;
};

// A line of the sheets with its arguments, as code hands it to a label.
struct LocalizedLine {
    std::string key;
    std::vector<std::string> args;
};

// Shows the localised text of `key` with its arguments in the label, now and after every
// change of language: the way code puts the game's words on the screen.
void ShowLocalized(Text& label, std::string_view key, std::span<const std::string> args = {});
void ShowLocalized(Text& label, std::string_view key, std::initializer_list<std::string_view> args);
// The same for a label that may be missing (an unset scene reference).
inline void ShowLocalized(Text* label, std::string_view key,
                          std::span<const std::string> args = {}) {
    if (label) ShowLocalized(*label, key, args);
}
inline void ShowLocalized(Text* label, std::string_view key,
                          std::initializer_list<std::string_view> args) {
    if (label) ShowLocalized(*label, key, args);
}
inline void ShowLocalized(Text* label, const LocalizedLine& line) {
    ShowLocalized(label, line.key, line.args);
}
// Shows the text as it is, in every language: a key the label followed until now is dropped,
// so that a later change of language does not write over the text.
void ShowPlain(Text& label, std::string_view text);

}  // namespace engine
