// Rules of the code's shape that a compiler does not check: the engine never includes the game,
// a component never writes a saved key as a string literal (each subsystem names its keys once,
// in its SaveKeys.h), and a class-wide event is raised only by the class that owns it (others
// connect to it). Tests may raise events to stand in for the owner; the rules cover src/. Each rule
// is run on a small fixture tree that breaks it, so that a rule that stopped finding anything would
// fail, and then on the real tree, which must be clean.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Rule = bool (*)(const std::string& line);

// An include of a game header, not in a comment.
bool IncludesGameHeader(const std::string& line) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]game/)");
    return std::regex_search(line, include);
}

// A saved-key read or write with a literal key. Only the store has typed Get/Set calls; HasKey and
// DeleteKey are the store's when called on the preferences (the localisation has a HasKey of its
// own).
bool UsesLiteralKey(const std::string& line) {
    static const std::regex typedCall(R"((\.|->)\s*(Get|Set)(Int|Float|String)\s*\(\s*")");
    static const std::regex presenceCall(
        R"([Pp]refs(\(\))?\s*(\.|->)\s*(HasKey|DeleteKey)\s*\(\s*")");
    return std::regex_search(line, typedCall) || std::regex_search(line, presenceCall);
}

// Every line of the C++ files under `root`/`folder` that breaks `rule`, as "path:line", the
// path relative to `root`. Files named `skipName` are left out.
std::vector<std::string> Findings(const fs::path& root, const std::string& folder, Rule rule,
                                  const std::string& skipName = "") {
    std::vector<std::string> found;
    const fs::path start = root / folder;
    if (!fs::exists(start)) return {"missing folder " + start.string()};
    for (const auto& entry : fs::recursive_directory_iterator(start)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file()) continue;
        if (file.extension() != ".h" && file.extension() != ".cpp") continue;
        if (file.filename() == skipName) continue;
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (rule(line))
                found.push_back(fs::relative(file, root).generic_string() + ":" +
                                std::to_string(number));
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The class-wide events of the tree: each `static inline engine::Event<...> name;` of a header,
// with the class that owns it (the header's name).
std::multimap<std::string, std::string> ClassWideEvents(const fs::path& root) {
    static const std::regex declaration(R"(static\s+inline\s+engine::Event<[^;]*>\s+(\w+)\s*;)");
    std::multimap<std::string, std::string> owners;  // event name -> owning class
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, declaration))
                owners.emplace(m[1].str(), entry.path().stem().string());
    }
    return owners;
}

// Every raise of a class-wide event outside the files of the class that owns it, as
// "path:line". A raise names the owner (`Owner::onX.Raise(`) or, inside the owner's files, the
// event alone; a member event of the same name on another object (`x->onX.Raise(`) is not
// class-wide and is left alone.
std::vector<std::string> RaisesByOthers(const fs::path& root) {
    const auto owners = ClassWideEvents(root);
    static const std::regex raise(R"((?:(\w+)::)?\b(\w+)\.Raise\()");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file()) continue;
        if (file.extension() != ".h" && file.extension() != ".cpp") continue;
        const std::string self = file.stem().string();
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.find(".Raise(") == std::string::npos) continue;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), raise);
                 it != std::sregex_iterator(); ++it) {
                const std::string qualifier = (*it)[1].str();
                const std::string event = (*it)[2].str();
                const size_t start = static_cast<size_t>(it->position(0));
                const bool onAnObject = qualifier.empty() && start > 0 &&
                                        (line[start - 1] == '.' || line[start - 1] == '>');
                if (onAnObject) continue;
                const auto [first, last] = owners.equal_range(event);
                if (first == last) continue;
                const std::string owner = qualifier.empty() ? self : qualifier;
                bool owned = false;
                for (auto o = first; o != last; ++o) owned = owned || o->second == owner;
                if (!owned || owner != self)
                    found.push_back(fs::relative(file, root).generic_string() + ":" +
                                    std::to_string(number));
            }
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

const fs::path kFixture = fs::path(PT_FIXTURES_DIR) / "source-rules";
const fs::path kTree = fs::path(PT_SOURCE_DIR);

}  // namespace

TEST(SourceRules, EngineIncludeOfAGameHeaderIsFound) {
    EXPECT_THAT(Findings(kFixture, "src/engine", IncludesGameHeader),
                ::testing::ElementsAre("src/engine/core/Mixed.cpp:3"));
}

TEST(SourceRules, SavedKeyWrittenAsALiteralIsFoundOutsideTheKeysHeader) {
    EXPECT_THAT(
        Findings(kFixture, "src/game", UsesLiteralKey, "SaveKeys.h"),
        ::testing::ElementsAre("src/game/economy/Tapper.cpp:4", "src/game/economy/Tapper.cpp:5",
                               "src/game/economy/Tapper.cpp:6"));
}

TEST(SourceRules, AClassWideEventRaisedByAnotherClassIsFound) {
    EXPECT_THAT(RaisesByOthers(kFixture),
                ::testing::ElementsAre("src/game/squad/Coach.cpp:4", "src/game/squad/Coach.cpp:6"));
}

TEST(SourceRules, OnlyTheOwnerOfAClassWideEventRaisesIt) {
    EXPECT_THAT(RaisesByOthers(kTree), ::testing::IsEmpty());
}

TEST(SourceRules, TheEngineIncludesNoGameHeader) {
    EXPECT_THAT(Findings(kTree, "src/engine", IncludesGameHeader), ::testing::IsEmpty());
}

TEST(SourceRules, NoComponentWritesASavedKeyAsALiteral) {
    EXPECT_THAT(Findings(kTree, "src/game", UsesLiteralKey, "SaveKeys.h"), ::testing::IsEmpty());
}
