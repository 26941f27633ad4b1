// Every text a player can see comes from the localisation sheets, in both languages. These
// checks read the code and the scenes: a message or a key written in the code, a key on a label
// of a scene, and a label's authored words must all be in the sheets with an English and a
// Turkish text, and no code writes words of its own into a label. Each check runs first on a
// small fixture that breaks it, so that a check that stopped finding anything would fail, and
// then on the game itself, which must be clean.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/JsonFile.h"
#include "engine/text/Localisation.h"
#include "game/economy/UpgradeSO.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int LineOf(const std::string& text, size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// The C++ files under a folder, in a stable order.
std::vector<fs::path> Sources(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() &&
            (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

struct KeyUse {
    std::string where;  // "path:line"
    std::string key;
};

// The keys the code hands to the screen: the first text of a pop-up message or of a localised
// label (the game's English messages are their own keys), and every text that looks like a
// key ("menu.collect", "squad.card.level"), file names left out.
std::vector<KeyUse> KeysInCode(const fs::path& root) {
    static const std::regex call(
        R"re(\b(OpenPopUp|ShowMessage|Refuse|ShowLocalized)\s*\(([^;"{}]*?)"((?:[^"\\]|\\.)*)")re");
    static const std::regex dotted(R"re("([a-z][a-zA-Z0-9]*(?:\.[a-zA-Z0-9]+)+)")re");
    static const std::regex fileName(R"(\.(json|csv|svg|png|ttf|db|txt)$)");
    std::vector<KeyUse> uses;
    for (const fs::path& file : Sources(root / "src/game")) {
        const std::string text = ReadAll(file);
        const std::string where = fs::relative(file, root).generic_string() + ":";
        std::set<size_t> seen;
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            const size_t at = static_cast<size_t>(it->position(3));
            seen.insert(at);
            uses.push_back({where + std::to_string(LineOf(text, at)), (*it)[3]});
        }
        for (std::sregex_iterator it(text.begin(), text.end(), dotted), end; it != end; ++it) {
            const size_t at = static_cast<size_t>(it->position(1));
            if (seen.count(at) || std::regex_search((*it)[1].str(), fileName)) continue;
            uses.push_back({where + std::to_string(LineOf(text, at)), (*it)[1]});
        }
    }
    return uses;
}

// Lines where code writes words of its own into a label instead of a text of the sheets.
std::vector<std::string> WordsWrittenByCode(const fs::path& root) {
    static const std::regex literal(
        R"re(SetText\s*\(\s*(fmt::format\s*\(\s*)?"[^"]*[A-Za-z][^"]*")re");
    std::vector<std::string> found;
    for (const fs::path& file : Sources(root / "src/game")) {
        const std::string text = ReadAll(file);
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            found.push_back(fs::relative(file, root).generic_string() + ":" +
                            std::to_string(LineOf(text, static_cast<size_t>(it->position()))));
    }
    return found;
}

struct Sheets {
    engine::Localisation localisation;
    // The sheets of a content folder, with the texts that read the same in every language.
    explicit Sheets(const fs::path& content) {
        for (const auto& entry : fs::directory_iterator(content / "localisation")) {
            if (entry.path().extension() != ".csv") continue;
            EXPECT_TRUE(localisation.LoadSheet(entry.path())) << entry.path();
        }
        for (const auto& entry : fs::directory_iterator(content / "localisation")) {
            if (entry.path().extension() != ".csv") continue;
            std::istringstream lines(ReadAll(entry.path()));
            for (std::string line; std::getline(lines, line);) {
                const std::string key = line.substr(0, line.find(','));
                if (!Knows(key)) continue;
                const std::string english = localisation.Get(key, engine::Localisation::kEnglish);
                if (english == localisation.Get(key, engine::Localisation::kTurkish))
                    neutral.insert(english);
            }
        }
    }
    // In the sheets with an English and a Turkish text.
    bool Knows(const std::string& key) const {
        if (!localisation.HasKey(key)) return false;
        for (const auto language :
             {engine::Localisation::kEnglish, engine::Localisation::kTurkish}) {
            const auto missing = localisation.KeysMissingLanguage(language);
            if (std::binary_search(missing.begin(), missing.end(), key)) return false;
        }
        return true;
    }
    // Texts the sheets give alike in both languages: names, not words to translate.
    std::set<std::string> neutral;
};

std::vector<std::string> MissingKeysInCode(const fs::path& root, const Sheets& sheets) {
    std::vector<std::string> missing;
    for (const KeyUse& use : KeysInCode(root))
        if (!sheets.Knows(use.key)) missing.push_back(use.where + " " + use.key);
    return missing;
}

bool HasLetter(const std::string& text) {
    // Any ASCII letter, or any byte of a multi-byte letter such as "ü".
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalpha(u) || u >= 0x80;
    });
}

// An amount as the game writes it: "1.50k", "500", "-2,25", a count such as "x3".
bool IsAmount(const std::string& text) {
    static const std::regex amount(R"(^(x|[-+])?[0-9][0-9.,]*[A-Za-z]{0,2}$)");
    return std::regex_match(text, amount);
}

bool IsPositionCode(const std::string& text) {
    for (int p = 0; p <= static_cast<int>(game::PlayerPos::ST); ++p)
        if (text == game::PlayerPosName(static_cast<game::PlayerPos>(p))) return true;
    return false;
}

// Problems with the labels of the scene files: a key the sheets lack in a language, or
// authored words without a key (position codes and names alike in every language aside).
void CheckObject(const nlohmann::ordered_json& o, const std::string& path, const Sheets& sheets,
                 std::vector<std::string>& problems) {
    if (!o.is_object()) return;
    const std::string here = o.contains("name") ? path + "/" + o["name"].get<std::string>() : path;
    if (o.contains("components") && o["components"].is_object()) {
        const auto& components = o["components"];
        const bool localized = components.contains("LocalizedText");
        if (localized) {
            const std::string key = components["LocalizedText"].value("key", "");
            if (!sheets.Knows(key)) problems.push_back(here + " key " + key);
        }
        if (components.contains("Text") && !localized) {
            const std::string text = components["Text"].value("text", "");
            if (HasLetter(text) && !IsAmount(text) && !IsPositionCode(text) &&
                !sheets.neutral.count(text))
                problems.push_back(here + " text \"" + text + "\"");
        }
    }
    for (const char* list : {"children", "objects"})
        if (o.contains(list) && o[list].is_array())
            for (const auto& child : o[list]) CheckObject(child, here, sheets, problems);
}

std::vector<std::string> SceneProblems(const fs::path& content, const Sheets& sheets) {
    std::vector<std::string> problems;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(content / "scenes"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string relative = fs::relative(file, content).generic_string();
        const engine::content::JsonFile json = engine::content::ReadJsonFile(content, relative);
        if (!json.error.empty()) {
            problems.push_back(json.error);
            continue;
        }
        CheckObject(json.root, relative + ":", sheets, problems);
    }
    return problems;
}

const fs::path kFixture = fs::path(PT_FIXTURES_DIR) / "localisation-coverage";
const fs::path kTree = fs::path(PT_SOURCE_DIR);

}  // namespace

TEST(LocalisationCoverage, KeysInCodeThatTheSheetsLackAreFound) {
    const Sheets sheets(kFixture / "content");
    // Found: a message no sheet has, a key on a line of its own, a key without its Turkish
    // text. Not found: known keys and messages, file names in a log line.
    EXPECT_THAT(MissingKeysInCode(kFixture, sheets),
                ::testing::ElementsAre("src/game/shop/Seller.cpp:4 SOLD OUT",
                                       "src/game/shop/Seller.cpp:6 shop.missing",
                                       "src/game/shop/Seller.cpp:8 shop.card.level"));
}

TEST(LocalisationCoverage, WordsCodeWritesIntoALabelAreFound) {
    EXPECT_THAT(
        WordsWrittenByCode(kFixture),
        ::testing::ElementsAre("src/game/shop/Seller.cpp:9", "src/game/shop/Seller.cpp:10"));
}

TEST(LocalisationCoverage, SceneLabelsWithoutAKeyOrWithAnUnknownKeyAreFound) {
    const Sheets sheets(kFixture / "content");
    EXPECT_THAT(SceneProblems(kFixture / "content", sheets),
                ::testing::ElementsAre("scenes/shop.json:/Hint text \"Tap a card to buy\"",
                                       "scenes/shop.json:/Card/Missing key shop.buy"));
}

TEST(LocalisationCoverage, EveryKeyInTheGamesCodeIsInEverySheetLanguage) {
    const Sheets sheets(kTree / "content");
    EXPECT_THAT(MissingKeysInCode(kTree, sheets), ::testing::IsEmpty());
    EXPECT_THAT(WordsWrittenByCode(kTree), ::testing::IsEmpty());
}

TEST(LocalisationCoverage, EveryLabelOfTheGamesScenesComesFromTheSheets) {
    const Sheets sheets(kTree / "content");
    EXPECT_THAT(SceneProblems(kTree / "content", sheets), ::testing::IsEmpty());
}
