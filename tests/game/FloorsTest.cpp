// The floors of the game: each folder of src/game may reach only its own floor and those below it.
// The order is read from docs/FLOORS.md, where it is written once. A reach is an include of a game
// header or a use of a class's `instance`; either one pointing up the order (or across to another
// folder of the same floor) is reported. The check is first run on a fixture tree that plants each
// fault, so that a check that stopped finding anything would fail, and then on the real tree.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The files directly in src/game/ are the floor named `root`.
const std::string kRoot = "root";

// Each folder's floor, counted from 0 at the bottom, as the ```floors block of `doc` gives it.
std::map<std::string, int> ReadFloors(const fs::path& doc) {
    std::ifstream in(doc);
    std::map<std::string, int> floors;
    std::string line;
    bool inBlock = false;
    int floor = 0;
    while (std::getline(in, line)) {
        if (!inBlock) {
            inBlock = line == "```floors";
            continue;
        }
        if (line.rfind("```", 0) == 0) break;
        std::stringstream names(line);
        std::string name;
        bool any = false;
        while (std::getline(names, name, ',')) {
            name.erase(0, name.find_first_not_of(" \t"));
            name.erase(name.find_last_not_of(" \t") + 1);
            if (name.empty()) continue;
            floors[name] = floor;
            any = true;
        }
        if (any) ++floor;
    }
    return floors;
}

// The folder of src/game a file belongs to ("economy", or `kRoot` for a file directly there).
std::string FolderOf(const fs::path& game, const fs::path& file) {
    const fs::path relative = fs::relative(file, game);
    auto part = relative.begin();
    return std::next(part) == relative.end() ? kRoot : part->string();
}

std::string WithoutComment(const std::string& line) {
    const size_t comment = line.find("//");
    return comment == std::string::npos ? line : line.substr(0, comment);
}

template <typename Visit>
void ForEachSource(const fs::path& game, Visit visit) {
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file()) continue;
        if (file.extension() != ".h" && file.extension() != ".cpp") continue;
        visit(file);
    }
}

// The folder each class of src/game is defined in, from its headers.
std::map<std::string, std::string> ClassFolders(const fs::path& game) {
    static const std::regex definition(R"(^\s*(?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::|\{|$))");
    std::map<std::string, std::string> folders;
    ForEachSource(game, [&](const fs::path& file) {
        if (file.extension() != ".h") return;
        std::ifstream in(file);
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, definition))
                folders.emplace(m[1].str(), FolderOf(game, file));
    });
    return folders;
}

struct Reach {
    std::string file;  // relative to the tree's root
    int line;
    std::string target;  // the folder reached
    std::string what;    // the include or the instance use
};

// Whether `from` may reach `target`: its own folder, or a folder on a lower floor.
bool Allowed(const std::map<std::string, int>& floors, const std::string& from,
             const std::string& target) {
    if (from == target) return true;
    const auto a = floors.find(from);
    const auto b = floors.find(target);
    if (a == floors.end() || b == floors.end()) return true;  // reported as unplaced instead
    return b->second < a->second;
}

// Every reach in the tree's src/game that points up the order or across one floor.
std::vector<Reach> ReachesUp(const fs::path& root, const std::map<std::string, int>& floors) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]game/(?:(\w+)/)?[^">]*[">])");
    static const std::regex instance(R"(\b(\w+)::instance\b)");
    const fs::path game = root / "src/game";
    const auto classes = ClassFolders(game);
    std::vector<Reach> found;
    ForEachSource(game, [&](const fs::path& file) {
        const std::string from = FolderOf(game, file);
        const std::string name = fs::relative(file, root).generic_string();
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (std::regex_search(line, m, include)) {
                const std::string target = m[1].matched ? m[1].str() : kRoot;
                if (!Allowed(floors, from, target))
                    found.push_back({name, number, target, "include"});
                continue;
            }
            const std::string code = WithoutComment(line);
            for (auto it = std::sregex_iterator(code.begin(), code.end(), instance);
                 it != std::sregex_iterator(); ++it) {
                const auto owner = classes.find((*it)[1].str());
                if (owner == classes.end()) continue;
                if (!Allowed(floors, from, owner->second))
                    found.push_back({name, number, owner->second, (*it)[0].str()});
            }
        }
    });
    std::sort(found.begin(), found.end(), [](const Reach& a, const Reach& b) {
        return std::tie(a.file, a.line, a.what) < std::tie(b.file, b.line, b.what);
    });
    return found;
}

// Every include of another folder's keys header: a saved key is read and written only by the
// floor that names it, and the others ask its owner. The save's upgrade (root) may rewrite any.
std::vector<Reach> KeysReadAcross(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]game/(\w+)/SaveKeys\.h[">])");
    const fs::path game = root / "src/game";
    std::vector<Reach> found;
    ForEachSource(game, [&](const fs::path& file) {
        const std::string from = FolderOf(game, file);
        if (from == kRoot) return;
        std::ifstream in(file);
        std::string line;
        std::smatch m;
        for (int number = 1; std::getline(in, line); ++number)
            if (std::regex_search(line, m, include) && m[1].str() != from)
                found.push_back(
                    {fs::relative(file, root).generic_string(), number, m[1].str(), "keys of"});
    });
    std::sort(found.begin(), found.end(), [](const Reach& a, const Reach& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return found;
}

std::vector<std::string> Described(const std::vector<Reach>& reaches) {
    std::vector<std::string> lines;
    for (const Reach& r : reaches)
        lines.push_back(r.file + ":" + std::to_string(r.line) + " " + r.what + " " + r.target);
    return lines;
}

// The folders of src/game that the order does not place.
std::vector<std::string> Unplaced(const fs::path& root, const std::map<std::string, int>& floors) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(root / "src/game"))
        if (entry.is_directory() && !floors.count(entry.path().filename().string()))
            found.push_back(entry.path().filename().string());
    if (!floors.count(kRoot)) found.push_back(kRoot);
    std::sort(found.begin(), found.end());
    return found;
}

const fs::path kFixture = fs::path(PT_FIXTURES_DIR) / "source-rules";
const fs::path kTree = fs::path(PT_SOURCE_DIR);

}  // namespace

TEST(Floors, TheOrderIsReadFromItsBlockWithFoldersOnOneLineSharingAFloor) {
    const auto floors = ReadFloors(kFixture / "docs/FLOORS.md");
    EXPECT_THAT(floors, ::testing::ElementsAre(std::pair<const std::string, int>{"common", 0},
                                               std::pair<const std::string, int>{"economy", 1},
                                               std::pair<const std::string, int>{"onboarding", 3},
                                               std::pair<const std::string, int>{"profile", 3},
                                               std::pair<const std::string, int>{"root", 4},
                                               std::pair<const std::string, int>{"squad", 2}));
}

TEST(Floors, ReachesUpAndAcrossAreFoundAndReachesDownAreNot) {
    const auto floors = ReadFloors(kFixture / "docs/FLOORS.md");
    EXPECT_THAT(Described(ReachesUp(kFixture, floors)),
                ::testing::ElementsAre("src/game/economy/Wallet.cpp:3 include squad",
                                       "src/game/economy/Wallet.cpp:4 include root",
                                       "src/game/economy/Wallet.cpp:9 Coach::instance squad",
                                       "src/game/economy/Wallet.cpp:10 Coach::instance squad",
                                       "src/game/onboarding/Hints.cpp:2 include profile"));
}

TEST(Floors, AnotherFloorsKeysHeaderIsFoundAndTheSaveUpgradeMayReadAny) {
    EXPECT_THAT(Described(KeysReadAcross(kFixture)),
                ::testing::ElementsAre("src/game/squad/Roster.cpp:3 keys of economy"));
}

TEST(Floors, AFolderTheOrderDoesNotPlaceIsFound) {
    EXPECT_THAT(Unplaced(kFixture, ReadFloors(kFixture / "docs/FLOORS.md")),
                ::testing::ElementsAre("trophies"));
    EXPECT_THAT(Unplaced(kFixture, {}),
                ::testing::IsSupersetOf({std::string("economy"), std::string("root")}));
}

TEST(Floors, EveryFolderOfTheGameHasItsFloor) {
    EXPECT_THAT(Unplaced(kTree, ReadFloors(kTree / "docs/FLOORS.md")), ::testing::IsEmpty());
}

TEST(Floors, NoIncludeOrInstanceUsePointsUpTheOrder) {
    EXPECT_THAT(Described(ReachesUp(kTree, ReadFloors(kTree / "docs/FLOORS.md"))),
                ::testing::IsEmpty())
        << "a lower floor reaches a higher one: raise an event the higher floor connects to, or "
           "declare a small interface it fills (docs/FLOORS.md)";
}

TEST(Floors, EachFloorReadsOnlyItsOwnKeys) {
    EXPECT_THAT(Described(KeysReadAcross(kTree)), ::testing::IsEmpty())
        << "a saved key is read and written only by the floor that names it: ask its owner "
           "(docs/FLOORS.md)";
}
