/*
 * Checks the game's localisation sheets against the two languages it is shown in, and against the
 * scene files that use their keys. The first test runs the sheet check on fixtures with known
 * gaps, so that an empty result for the real sheets in the second test means something. The third
 * loads the sheets into one table and looks up in it the keys gathered from the scene files. Paths
 * come from the content and fixture directories set at build time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Localisation.h"

namespace fs = std::filesystem;
using engine::Localisation;

namespace {

const fs::path kContent = PT_CONTENT_DIR;
const fs::path kFixtures = PT_FIXTURES_DIR;

// What is wrong with a sheet for a game shown in English and Turkish: it does not load, a
// language column is missing, or a key has no text in one of the two languages.
std::vector<std::string> SheetProblems(const fs::path& sheet) {
    Localisation loc;
    engine::Log::SetConsoleEnabled(false);
    const bool loaded = loc.LoadSheet(sheet);
    // Comes before the early return, so a sheet that does not load still leaves the console on.
    engine::Log::SetConsoleEnabled(true);
    if (!loaded) return {"the sheet does not load"};
    std::vector<std::string> problems;
    for (std::string_view language : {Localisation::kEnglish, Localisation::kTurkish}) {
        const auto& names = loc.Languages();
        if (std::find(names.begin(), names.end(), language) == names.end()) {
            problems.push_back("no " + std::string(language) + " column");
            // A missing column is one problem: its keys are not also listed one by one.
            continue;
        }
        for (const std::string& key : loc.KeysMissingLanguage(language))
            problems.push_back(key + " has no " + std::string(language) + " text");
    }
    return problems;
}

std::vector<fs::path> Files(const fs::path& dir, const std::string& extension) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == extension) out.push_back(e.path());
    // Directory iteration has no set order; sorting keeps failures in the same order on every
    // machine.
    std::sort(out.begin(), out.end());
    return out;
}

nlohmann::json ReadScene(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Scene files may hold comments. Bad JSON throws, and so does the empty text of a file that
    // did not open, so neither passes as a scene without keys.
    return nlohmann::json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
}

// The keys of every LocalizedText in a scene file.
void CollectKeys(const nlohmann::json& j, std::vector<std::string>& keys) {
    if (j.is_object()) {
        if (auto it = j.find("LocalizedText"); it != j.end() && it->is_object()) {
            if (auto key = it->find("key"); key != it->end() && key->is_string())
                keys.push_back(key->get<std::string>());
        }
        // Goes into every value, the LocalizedText object included, so depth does not matter. A
        // key used twice is listed twice.
        for (const auto& [name, value] : j.items()) CollectKeys(value, keys);
    } else if (j.is_array()) {
        for (const auto& value : j) CollectKeys(value, keys);
    }
}

}  // namespace

TEST(LocalisationSheets, TheCheckFindsKeysAndColumnsMissingALanguage) {
    EXPECT_EQ(SheetProblems(kFixtures / "localisation" / "missing_texts.csv"),
              (std::vector<std::string>{"menu.noenglish has no English text",
                                        "menu.noturkish has no Türkçe text"}));
    EXPECT_EQ(SheetProblems(kFixtures / "localisation" / "no_turkish_column.csv"),
              (std::vector<std::string>{"no Türkçe column"}));
    EXPECT_EQ(SheetProblems(kFixtures / "localisation" / "no-such-sheet.csv"),
              (std::vector<std::string>{"the sheet does not load"}));
}

TEST(LocalisationSheets, EverySheetHasEveryKeyInEnglishAndTurkish) {
    const auto sheets = Files(kContent / "localisation", ".csv");
    // With no sheets the loop below would check nothing and pass.
    ASSERT_FALSE(sheets.empty());
    for (const fs::path& sheet : sheets) {
        SCOPED_TRACE(sheet.filename().string());
        EXPECT_EQ(SheetProblems(sheet), std::vector<std::string>{});
    }
}

TEST(LocalisationSheets, TheMainSceneListsEverySheetAndEveryKeyItShowsIsInOne) {
    const nlohmann::json main = ReadScene(kContent / "scenes" / "main.json");
    std::set<std::string> listed;
    // Without a "localisation" list the set stays empty, and each sheet is then reported as
    // unlisted.
    for (const auto& s : main.value("localisation", nlohmann::json::array()))
        listed.insert(s.get<std::string>());
    Localisation loc;
    for (const fs::path& sheet : Files(kContent / "localisation", ".csv")) {
        // Forward slashes on every platform, to compare with the entries in main.json.
        const std::string relative = fs::relative(sheet, kContent).generic_string();
        EXPECT_TRUE(listed.count(relative)) << relative << " is not in main.json's localisation";
        loc.LoadSheet(sheet);
    }
    // Covers every scene file, not just main.json.
    for (const fs::path& scene : Files(kContent / "scenes", ".json")) {
        std::vector<std::string> keys;
        CollectKeys(ReadScene(scene), keys);
        for (const std::string& key : keys)
            EXPECT_TRUE(loc.HasKey(key)) << fs::relative(scene, kContent).string() << " shows \""
                                         << key << "\", which no sheet has";
    }
}
