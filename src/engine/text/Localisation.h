#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/Csv.h"

namespace engine {

// The texts of localisation sheets by key and language, and the current language. One per
// scene or app, owned by it.
//
// A sheet is a CSV file whose header row starts with a "Key" column followed by one column per
// language name ("English", "Türkçe"); every other row holds a key and its texts. Rows whose
// fields are all empty are skipped. Sheets accumulate; a key defined again (in the same or a
// later sheet) takes the later row whole, with a warning. A sheet with any error adds nothing.
class Localisation {
  public:
    using ListenerId = int;

    static constexpr std::string_view kEnglish = "English";
    static constexpr std::string_view kTurkish = "Türkçe";

    Localisation() = default;
    Localisation(const Localisation&) = delete;
    Localisation& operator=(const Localisation&) = delete;

    // Loads one sheet. On an error (unreadable file, CSV error, no "Key" column, a row with the
    // wrong number of fields, a row without a key) logs "<file>:<line>: <problem>" and returns
    // false, keeping what was loaded before.
    bool LoadSheet(const std::filesystem::path& file);
    bool LoadSheetText(std::string_view sourceName, std::string_view csvText);

    // Language names in the header order of the first sheet, then those new in later sheets.
    const std::vector<std::string>& Languages() const { return languages; }

    // Makes a loaded language current and notifies the listeners if it changed. An unknown
    // name logs a warning, returns false and keeps the current language.
    bool SetLanguage(std::string_view name);
    // "English" until another language is set.
    const std::string& CurrentLanguage() const { return current; }

    // The key's text in the current (or given) language; an empty text falls back to the
    // English text, then to the key. A key that no sheet has gives the key itself and logs a
    // warning (once per key).
    std::string Get(std::string_view key) const;
    std::string Get(std::string_view key, std::string_view language) const;
    bool HasKey(std::string_view key) const;
    // The key's text in the current language with "{0}", "{1}", ... replaced by the
    // arguments in order; a placeholder without an argument is left as it is.
    std::string Format(std::string_view key, const std::vector<std::string>& args) const;
    // Format written over `out`, in the room it already has: a label that changes every frame
    // allocates nothing once it has held a text as long.
    void FormatInto(std::string& out, std::string_view key,
                    std::span<const std::string> args) const;
    // The key's text in the current language (English when that is empty) as the sheets keep
    // it; null for a key with no text. Valid until Revision() moves.
    const std::string* Template(std::string_view key) const;
    // Counts every change of what the keys' texts are: a sheet loaded, the language changed.
    uint64_t Revision() const { return revision; }
    // The same replacement in any text.
    static std::string Substitute(std::string_view text, const std::vector<std::string>& args);
    static void SubstituteInto(std::string& out, std::string_view text,
                               std::span<const std::string> args);

    // Keys (sorted) whose text in `language` is empty or absent.
    std::vector<std::string> KeysMissingLanguage(std::string_view language) const;

    // Called after every change of the current language. Listeners may add or remove listeners
    // (themselves included) while being notified; one added then is first called on the next
    // change, one removed then is not called any more. Listeners are called in the order they
    // were added. Removing takes constant time, however many listeners there are (a scene of
    // thousands of labels removes them all as it closes); an id removed already, or never
    // given, is ignored.
    ListenerId AddLanguageListener(std::function<void()> listener);
    void RemoveLanguageListener(ListenerId id);
    // The listeners added and not removed.
    size_t ListenerCount() const { return listenerIndex.size(); }

    // "Türkçe" for a Turkish locale name ("tr", "tr-TR", "tr_TR.UTF-8", any case), otherwise
    // "English".
    static std::string SystemLanguageFor(std::string_view localeName);

  private:
    struct Listener {
        ListenerId id;
        std::function<void()> callback;
        bool removed = false;
    };
    // Drops the removed listeners from the list once they outnumber the live ones, and never
    // while listeners are being called (one of them may be the caller).
    void CompactListeners();

    bool Load(std::string_view sourceName, const CsvResult& csv);
    const std::string* Cell(const std::vector<std::string>& cells, std::string_view language) const;
    // What Get gives, without a copy: the text lives in the sheets (or is the key itself).
    std::string_view Lookup(std::string_view key, std::string_view language) const;
    // The text in the language, or in English when that is empty; null when neither has one.
    const std::string* Find(std::string_view key, std::string_view language) const;

    std::vector<std::string> languages;
    // Texts by key; cells follow `languages` (shorter when a later sheet added a language).
    std::map<std::string, std::vector<std::string>, std::less<>> texts;
    std::string current{kEnglish};
    mutable std::set<std::string, std::less<>> warnedMissingKeys;
    // In the order added; a deque, so that a listener added while others are called moves
    // none of them. A removed one stays in place, marked, until the list is compacted.
    std::deque<Listener> listeners;
    // Where each live listener stands in `listeners`.
    std::unordered_map<ListenerId, size_t> listenerIndex;
    size_t removedListeners = 0;
    int notifying = 0;
    ListenerId nextListenerId = 1;
    uint64_t revision = 0;
};

}  // namespace engine
