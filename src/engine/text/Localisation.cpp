/*
 * Keeps a table of texts by key and language, filled from CSV sheets, and answers lookups in the
 * current language. Both loaders end in Load, which checks a whole sheet before merging it. A
 * row's cells are placed by each language's position in `languages`, so that list only grows at
 * its end. Getting and formatting texts go through Find, which reads a cell and falls back to
 * English. A merged sheet and a changed language both move `revision`, but only the changed
 * language calls the listeners.
 */
#include "engine/text/Localisation.h"

#include <algorithm>
#include <optional>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// True also for a row with no fields at all, so the header row Load picks has a first field for
// front() to read.
bool AllEmpty(const std::vector<std::string>& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [](const std::string& f) { return f.empty(); });
}

// Maps A to Z only and leaves other bytes alone, whatever C locale is set.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool Localisation::LoadSheet(const std::filesystem::path& file) {
    return Load(file.generic_string(), ReadCsvFile(file));
}

bool Localisation::LoadSheetText(std::string_view sourceName, std::string_view csvText) {
    return Load(sourceName, ReadCsv(sourceName, csvText));
}

// No member is touched until the column positions are worked out, so the early returns have
// nothing to undo. A new check belongs before that point.
bool Localisation::Load(std::string_view source, const CsvResult& csv) {
    FAIL_IF_V(!csv.Ok(), false, Error, "{}", csv.error);
    auto row = std::find_if(csv.rows.begin(), csv.rows.end(),
                            [](const CsvRow& r) { return !AllEmpty(r.fields); });
    FAIL_IF_V(row == csv.rows.end(), false, Error, "{}:1: the sheet has no header row", source);

    // Check everything before keeping anything.
    const CsvRow& header = *row;
    FAIL_IF_V(header.fields.front() != "Key", false, Error,
              "{}:{}: the first column must be \"Key\", found \"{}\"", source, header.line,
              header.fields.front());
    FAIL_IF_V(header.fields.size() < 2, false, Error, "{}:{}: the sheet has no language columns",
              source, header.line);
    for (size_t c = 1; c < header.fields.size(); ++c) {
        const std::string& language = header.fields[c];
        FAIL_IF_V(language.empty(), false, Error, "{}:{}: column {} has no language name", source,
                  header.line, c + 1);
        // Searches only the columns between the key and this one. Two columns of one name would
        // share a cell, and the later would silently overwrite the earlier.
        if (std::find(header.fields.begin() + 1, header.fields.begin() + static_cast<long>(c),
                      language) != header.fields.begin() + static_cast<long>(c)) {
            Log::Error("{}:{}: the language \"{}\" has two columns", source, header.line, language);
            return false;
        }
    }
    // Points into `csv.rows`, which the caller keeps alive for the whole call.
    std::vector<const CsvRow*> entries;
    for (++row; row != csv.rows.end(); ++row) {
        // Comes before the width check, so a blank line with a single empty field does not fail
        // the sheet.
        if (AllEmpty(row->fields)) continue;
        FAIL_IF_V(row->fields.size() != header.fields.size(), false, Error,
                  "{}:{}: the row has {} columns, the header has {}", source, row->line,
                  row->fields.size(), header.fields.size());
        FAIL_IF_V(row->fields.front().empty(), false, Error, "{}:{}: the row has no key", source,
                  row->line);
        // A NUL byte would cut the text short wherever it is drawn.
        for (size_t c = 0; c < row->fields.size(); ++c)
            FAIL_IF_V(row->fields[c].find('\0') != std::string::npos, false, Error,
                      "{}:{}: column {} holds a NUL byte", source, row->line, c + 1);
        entries.push_back(&*row);
    }

    // Where each of the sheet's columns goes among all languages.
    std::vector<size_t> column(header.fields.size());
    for (size_t c = 1; c < header.fields.size(); ++c) {
        auto known = std::find(languages.begin(), languages.end(), header.fields[c]);
        // The position is taken before push_back, which may invalidate `known`. With English and
        // Türkçe loaded, a header "Key,Türkçe,German" gives column[1] = 1 and column[2] = 2, the
        // place German is about to take.
        column[c] = static_cast<size_t>(known - languages.begin());
        if (known == languages.end()) languages.push_back(header.fields[c]);
    }
    for (const CsvRow* entry : entries) {
        const std::string& key = entry->fields.front();
        // Sized for all the languages known now. Those this sheet lacks stay empty, so a redefined
        // key loses its earlier texts in them.
        std::vector<std::string> cells(languages.size());
        for (size_t c = 1; c < entry->fields.size(); ++c) cells[column[c]] = entry->fields[c];
        auto [it, added] = texts.try_emplace(key);
        if (!added)
            Log::Warning(
                "{}:{}: the key \"{}\" is defined again; this row replaces the earlier one", source,
                entry->line, key);
        it->second = std::move(cells);
    }
    // Moves once per sheet, after the last row is stored, because replaced rows end the life of
    // pointers that Template gave out.
    ++revision;
    return true;
}

bool Localisation::SetLanguage(std::string_view name) {
    // Before any sheet is loaded this refuses even "English", although it is already the current
    // language.
    FAIL_IF_V(std::find(languages.begin(), languages.end(), name) == languages.end(), false,
              Warning, "Unknown language \"{}\"; the language stays \"{}\"", name, current);
    if (current == name) return true;
    current = std::string(name);
    // Moves before the listeners run, so one that compares Revision() sees the change.
    ++revision;
    // The listeners there are now: one added while they are called waits for the next change.
    // An entry of the deque stays where it is while others are added behind it.
    const size_t count = listeners.size();
    // A count rather than a flag, because a listener may call SetLanguage itself; the list is then
    // compacted only after the outermost round.
    ++notifying;
    for (size_t i = 0; i < count; ++i) {
        Listener& listener = listeners[i];
        if (!listener.removed && listener.callback) listener.callback();
    }
    --notifying;
    CompactListeners();
    return true;
}

// Null for an empty cell, for a language no sheet has, and for a row stored before the language
// arrived: a row of two cells asked for position 2 fails the size test.
const std::string* Localisation::Cell(const std::vector<std::string>& cells,
                                      std::string_view language) const {
    auto known = std::find(languages.begin(), languages.end(), language);
    const size_t index = static_cast<size_t>(known - languages.begin());
    if (index >= cells.size() || cells[index].empty()) return nullptr;
    return &cells[index];
}

std::string Localisation::Get(std::string_view key) const {
    return Get(key, current);
}

std::string Localisation::Get(std::string_view key, std::string_view language) const {
    return std::string(Lookup(key, language));
}

const std::string* Localisation::Find(std::string_view key, std::string_view language) const {
    auto it = texts.find(key);
    if (it == texts.end()) return nullptr;
    if (const std::string* text = Cell(it->second, language)) return text;
    return Cell(it->second, kEnglish);
}

const std::string* Localisation::Template(std::string_view key) const {
    return Find(key, current);
}

// The result may be `key` itself, so the caller's characters must outlive the view.
std::string_view Localisation::Lookup(std::string_view key, std::string_view language) const {
    if (const std::string* text = Find(key, language)) return *text;
    // A key that exists but has no text is returned without a warning. The insert succeeds only
    // the first time, which limits the warning to one per key.
    if (!HasKey(key) && warnedMissingKeys.insert(std::string(key)).second)
        Log::Warning("Missing localisation key \"{}\"", key);
    return key;
}

bool Localisation::HasKey(std::string_view key) const {
    return texts.find(key) != texts.end();
}

std::string Localisation::Format(std::string_view key, const std::vector<std::string>& args) const {
    std::string out;
    FormatInto(out, key, args);
    return out;
}

void Localisation::FormatInto(std::string& out, std::string_view key,
                              std::span<const std::string> args) const {
    SubstituteInto(out, Lookup(key, current), args);
}

std::string Localisation::Substitute(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    SubstituteInto(out, text, args);
    return out;
}

// Makes a single pass, so braces inside an argument are not replaced in turn. `out` is cleared
// first, so neither `text` nor `args` may refer to it.
void Localisation::SubstituteInto(std::string& out, std::string_view text,
                                  std::span<const std::string> args) {
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t end = i + 1;
            size_t index = 0;
            // Reads at most three digits, which keeps the index below 1000; "{1000}" finds a digit
            // where the brace should be and stays as written.
            while (end < text.size() && end - i <= 3 && text[end] >= '0' && text[end] <= '9')
                index = index * 10 + static_cast<size_t>(text[end++] - '0');
            if (end > i + 1 && end < text.size() && text[end] == '}' && index < args.size()) {
                out += args[index];
                // Leaves `i` on the closing brace for the loop to step past. In "{12}" `end` is i
                // + 3 and the index is 12.
                i = end;
                continue;
            }
        }
        // After a failed match only the opening brace is copied and scanning resumes right behind
        // it, so "{{0}" gives a brace followed by the first argument.
        out += text[i];
    }
}

// Asks Cell directly, without the English fallback; an unknown language therefore lists every key.
std::vector<std::string> Localisation::KeysMissingLanguage(std::string_view language) const {
    std::vector<std::string> missing;
    for (const auto& [key, cells] : texts)
        if (!Cell(cells, language)) missing.push_back(key);
    return missing;
}

Localisation::ListenerId Localisation::AddLanguageListener(std::function<void()> listener) {
    const ListenerId id = nextListenerId++;
    // The size before push_back is the position the new listener gets.
    listenerIndex.emplace(id, listeners.size());
    listeners.push_back(Listener{id, std::move(listener)});
    return id;
}

// The callback, with whatever it captured, is kept until the list is compacted.
void Localisation::RemoveLanguageListener(ListenerId id) {
    const auto it = listenerIndex.find(id);
    if (it == listenerIndex.end()) return;
    // Marked, not erased: the callback may be the one running now, and erasing would move
    // every later listener.
    listeners[it->second].removed = true;
    listenerIndex.erase(it);
    ++removedListeners;
    CompactListeners();
}

void Localisation::CompactListeners() {
    // With five listeners, two removals leave the list alone (2 against 3 live); the third
    // compacts it (3 against 2).
    if (notifying > 0 || removedListeners <= listenerIndex.size()) return;
    // Each compaction follows at least as many removals as there are listeners left, so a
    // removal costs a constant share of it.
    std::deque<Listener> live;
    for (Listener& listener : listeners)
        if (!listener.removed) {
            // Positions shift as marked entries drop out, so each survivor's index is rewritten;
            // the order of adding is kept.
            listenerIndex[listener.id] = live.size();
            live.push_back(std::move(listener));
        }
    listeners = std::move(live);
    removedListeners = 0;
}

// The third character must be a separator, so "trv" gives English, as an empty name does.
std::string Localisation::SystemLanguageFor(std::string_view localeName) {
    // The language is the part before any region, encoding or modifier: "tr", "tr-TR",
    // "tr_TR.UTF-8".
    const bool turkish = localeName.size() >= 2 && Lower(localeName[0]) == 't' &&
                         Lower(localeName[1]) == 'r' &&
                         (localeName.size() == 2 ||
                          std::string_view("-_.@").find(localeName[2]) != std::string_view::npos);
    return std::string(turkish ? kTurkish : kEnglish);
}

}  // namespace engine
