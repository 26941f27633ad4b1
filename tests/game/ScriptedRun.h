#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/run/RunTestSupport.h"

namespace gametest {

// How a scripted run of the real program starts: the clock, the seed, and the language and
// number culture given on the command line (an empty one is not given, so that the program
// picks it from the system).
struct RunSetup {
    std::string clock = "2026-12-23T06:00:00Z";
    int seed = 1;
    std::string language = "English";
    std::string culture = "en-US";
};

// The two languages the game is shown in, each with the number culture that goes with it: the
// README's pictures are made in both.
struct ShownLanguage {
    const char* language;
    const char* culture;
};
inline constexpr ShownLanguage kShownLanguages[] = {{"English", "en-US"}, {"Türkçe", "tr-TR"}};

// The options of a headless run on the real content with its save in `dir`.
inline std::string GameOptions(const run_test::TempDir& dir, const RunSetup& setup = {}) {
    std::string options = "--headless --content '" PT_CONTENT_DIR "' --save-dir '" +
                          dir.path.string() + "' --clock " + setup.clock + " --seed " +
                          std::to_string(setup.seed);
    if (!setup.language.empty()) options += " --language '" + setup.language + "'";
    if (!setup.culture.empty()) options += " --culture " + setup.culture;
    return options;
}

// The option that plays one of the scripts kept in tests/scripts/.
inline std::string ScriptOption(std::string_view name) {
    return " --script '" + std::string(PT_FIXTURES_DIR) + "/../scripts/" + std::string(name) + "'";
}

// The save in `dir` as the program prints it with --print-prefs: a line a key, "key, type,
// value" apart by tabs. Lines are matched whole, so that "Level" never matches a line of
// "BattlePassLevel".
class PrintedSave {
  public:
    explicit PrintedSave(const run_test::TempDir& dir) {
        const auto printed =
            run_test::RunProgram(dir.path, "--save-dir '" + dir.path.string() + "' --print-prefs");
        EXPECT_EQ(printed.status, 0) << printed.err;
        text = printed.out;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const size_t key = line.find('\t'), type = line.find('\t', key + 1);
            if (key == std::string::npos || type == std::string::npos) continue;
            keys[line.substr(0, key)] = {line.substr(key + 1, type - key - 1),
                                         line.substr(type + 1)};
        }
    }

    // Whether the save holds this whole line, "key\ttype\tvalue".
    bool Holds(std::string_view line) const {
        return ("\n" + text).find("\n" + std::string(line) + "\n") != std::string::npos;
    }
    bool HasKey(const std::string& key) const { return keys.contains(key); }
    // Whether any saved key starts so ("Won_" for the leagues won, say).
    bool HasKeyStartingWith(std::string_view prefix) const {
        const auto at = keys.lower_bound(std::string(prefix));
        return at != keys.end() && at->first.starts_with(prefix);
    }
    // The saved value of a key as printed, or empty when it is not saved.
    std::string Value(const std::string& key) const {
        const auto at = keys.find(key);
        return at == keys.end() ? std::string() : at->second.value;
    }
    // The gold, saved as text under "Carrots"; -1 when there is none.
    double Gold() const {
        const std::string gold = Value("Carrots");
        return gold.empty() ? -1 : std::stod(gold);
    }
    // The whole print, for failure messages.
    const std::string& Text() const { return text; }

  private:
    struct Entry {
        std::string type, value;
    };
    std::string text;
    std::map<std::string, Entry, std::less<>> keys;
};

inline std::ostream& operator<<(std::ostream& out, const PrintedSave& save) {
    return out << save.Text();
}

// Expects every whole line in the save.
inline void ExpectLines(const PrintedSave& save, std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) EXPECT_TRUE(save.Holds(line)) << line << "\n" << save;
}

}  // namespace gametest
