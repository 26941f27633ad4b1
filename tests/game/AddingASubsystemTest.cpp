// The README's "Adding a subsystem" walked through for a small new subsystem, the trophy cabinet
// of tests/fixtures/new-subsystem: each step the README lists has a check here, the fixture passes
// every check, and each check finds its step missing in a copy of the fixture that skips it. A
// step added to the README without a check, or a check whose step the README dropped, fails.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/run/RunTestSupport.h"
#include "engine/scene/JsonFile.h"

namespace {

namespace fs = std::filesystem;

// The tests only read this tree; the one that breaks steps works on temporary copies of it.
const fs::path kFixture = fs::path(PT_FIXTURES_DIR) / "new-subsystem";
const fs::path kReadme = fs::path(PT_SOURCE_DIR) / "README.md";
// The subsystem the fixture adds: its folder and the prefix of its files.
const std::string kFolder = "trophies";
const std::string kPrefix = "Trophies";

// A file that can't be opened gives an empty string and no error, so a check that looks for text
// in a missing file reports the text as absent.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// This is a plain substring match over the raw text, so spacing and quotes in `text` have to match
// the file exactly.
bool Contains(const fs::path& file, const std::string& text) {
    return fs::exists(file) && Read(file).find(text) != std::string::npos;
}

// The steps of the README's section, by their bold names ("Folder", "Keys header", ...).
std::vector<std::string> ReadmeSteps() {
    const std::string readme = Read(kReadme);
    const size_t start = readme.find("## Adding a subsystem");
    // Without the heading the list is empty, which the comparison with the names in `kChecks`
    // turns into a failure.
    if (start == std::string::npos) return {};
    // Only a second-level heading ends the section, since "\n## " doesn't match a "###" line. When
    // this is the last section, `end` is npos and the oversized count makes substr run to the end
    // of the text.
    const size_t end = readme.find("\n## ", start + 1);
    const std::string section = readme.substr(start, end - start);
    // A step is a list item at the start of a line whose bold name is followed at once by a colon:
    // "- **Keys header**: ..." yields "Keys header". Bold words elsewhere in the text are not
    // taken for steps.
    static const std::regex step(R"(\n- \*\*([^*]+)\*\*:)");
    std::vector<std::string> steps;
    for (auto it = std::sregex_iterator(section.begin(), section.end(), step);
         it != std::sregex_iterator(); ++it)
        steps.push_back((*it)[1].str());
    return steps;
}

using Problems = std::vector<std::string>;
using Check = std::function<Problems(const fs::path& root)>;

Problems Folder(const fs::path& root) {
    const fs::path folder = root / "src/game" / kFolder;
    // Returns here because directory_iterator throws on a folder that doesn't exist.
    if (!fs::is_directory(folder)) return {"no folder src/game/" + kFolder};
    Problems problems;
    // One header and one source per component; the keys header stands alone.
    for (const auto& entry : fs::directory_iterator(folder)) {
        // replace_extension changes the path it is called on, so the lookups below work on copies
        // of `file`.
        const fs::path& file = entry.path();
        if (file.extension() == ".h" && file.filename() != "SaveKeys.h" &&
            !fs::exists(fs::path(file).replace_extension(".cpp")))
            problems.push_back(file.filename().string() + " has no source");
        if (file.extension() == ".cpp" && !fs::exists(fs::path(file).replace_extension(".h")))
            problems.push_back(file.filename().string() + " has no header");
    }
    return problems;
}

Problems Floor(const fs::path& root) {
    const std::string order = Read(root / "docs/FLOORS.md");
    const size_t block = order.find("```floors\n");
    // The search starts past the three backticks of the opening fence; otherwise it would find
    // that fence again and not the closing one.
    const size_t end = order.find("```", block + 3);
    if (block == std::string::npos || end == std::string::npos) return {"no order of the floors"};
    // The name has to stand alone in its line or comma-separated list: "squad, trophies" matches,
    // "trophies2" does not. The block is cut before its closing fence, hence the end of the text
    // also counts as a boundary.
    const std::regex named("(^|[\\n, ])" + kFolder + "([\\n,]|$)");
    if (!std::regex_search(order.substr(block, end - block), named))
        return {"docs/FLOORS.md does not place " + kFolder};
    return {};
}

Problems Registration(const fs::path& root) {
    const fs::path folder = root / "src/game" / kFolder;
    // There is no semicolon here so that the same text matches both the declaration in the header
    // and the definition in the source. The call in GameRegistration.cpp is looked for with its
    // semicolon.
    const std::string call = "Register" + kPrefix + "Types()";
    Problems problems;
    for (const char* extension : {".h", ".cpp"})
        if (!Contains(folder / (kPrefix + "Registration" + extension), call))
            problems.push_back(kPrefix + "Registration" + extension + " does not name " + call);
    if (!Contains(root / "src/game/GameRegistration.cpp", call + ";"))
        problems.push_back("GameRegistration.cpp does not call " + call);
    return problems;
}

Problems KeysHeader(const fs::path& root) {
    const fs::path keys = root / "src/game" / kFolder / "SaveKeys.h";
    // A missing header ends the check here too, so the folder is known to exist when it is
    // iterated below.
    if (!Contains(keys, "inline constexpr std::string_view k")) return {"no keys in SaveKeys.h"};
    // The components name their keys from there, never as literals.
    static const std::regex literal(R"((Get|Set)(Int|Float|String)\s*\(\s*")");
    Problems problems;
    for (const auto& entry : fs::directory_iterator(root / "src/game" / kFolder))
        if (entry.path().filename() != "SaveKeys.h" &&
            std::regex_search(Read(entry.path()), literal))
            problems.push_back(entry.path().filename().string() + " writes a key as a literal");
    return problems;
}

Problems LocalisationSheet(const fs::path& root) {
    const std::string sheet = "localisation/" + kFolder + ".csv";
    std::ifstream in(root / "content" / sheet);
    std::string line;
    // A missing or empty file fails getline and is reported in the same way as a wrong header. The
    // header must match exactly, column order included.
    if (!std::getline(in, line) || line != "Key,English,Türkçe") return {sheet + " has no header"};
    Problems problems;
    while (std::getline(in, line)) {
        // `a` and `b` are the first two commas, and the key, the English and the Turkish text
        // around them must all be non-empty. For "K,E," a is 1, b is 3 and the size is 4, so b + 1
        // >= size reports the missing last column. A blank line has no comma and is reported as
        // well.
        const size_t a = line.find(','), b = line.find(',', a + 1);
        if (a == 0 || a == std::string::npos || b == std::string::npos || b == a + 1 ||
            b + 1 >= line.size())
            problems.push_back(sheet + ": a row without both languages: " + line);
    }
    if (!Contains(root / "content/scenes/main.json", "\"" + sheet + "\""))
        problems.push_back("main.json does not list " + sheet);
    return problems;
}

Problems ScenePanel(const fs::path& root) {
    const std::string panel = "panels/" + kFolder + ".json";
    const engine::content::JsonFile file =
        engine::content::ReadJsonFile(root / "content", "scenes/" + panel);
    // Nothing below can be judged without a parsed root, so a read error is returned alone.
    if (!file.error.empty()) return {file.error};
    if (!file.root.is_object() || !file.root.contains("name"))
        return {panel + " has no named root"};
    Problems problems;
    if (!Contains(root / "content/scenes/main.json", "{\"include\": \"" + panel + "\"}"))
        problems.push_back("main.json does not include " + panel);
    // One panel at a time and the back key: the root carries a Panel with its order.
    const auto components = file.root.find("components");
    // The order of these conditions matters: each one establishes that the value is there and is
    // an object before the next looks inside it. The value of "order" itself is not examined.
    const bool hasPanel = components != file.root.end() && components->is_object() &&
                          components->contains("Panel") && (*components)["Panel"].is_object() &&
                          (*components)["Panel"].contains("order");
    if (!hasPanel) problems.push_back(panel + " has no Panel with an order on its root");
    return problems;
}

// Needs the subsystem's folder to exist, as directory_iterator throws otherwise.
Problems CodeHabits(const fs::path& root) {
    // A class-wide event is raised by its own class only; a guard is FAIL_IF.
    static const std::regex raise(R"((\w+)::\w+\.Raise\()");
    Problems problems;
    bool guarded = false;
    for (const auto& entry : fs::directory_iterator(root / "src/game" / kFolder)) {
        const std::string text = Read(entry.path());
        // One use of FAIL_IF anywhere in the folder is enough; it is not asked of each file.
        guarded = guarded || text.find("FAIL_IF") != std::string::npos;
        // A class counts as the subsystem's own if the folder has a header of its name.
        // `DataManager::onUpgradeClubHouse.Raise(` captures "DataManager" and is reported when
        // there is no DataManager.h here, while an unqualified `onTrophyWon.Raise(` has no class
        // name to capture and is passed over.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), raise);
             it != std::sregex_iterator(); ++it)
            if (!fs::exists(root / "src/game" / kFolder / ((*it)[1].str() + ".h")))
                problems.push_back(entry.path().filename().string() + " raises " + (*it)[1].str() +
                                   "'s event");
    }
    if (!guarded) problems.push_back("no missing reference is guarded with FAIL_IF");
    return problems;
}

Problems TestsAndScripts(const fs::path& root) {
    Problems problems;
    const fs::path tests = root / "tests/game" / kFolder;
    bool unitTest = false;
    // The directory tests here and below let a missing folder be reported as a problem instead of
    // throwing from the iterator.
    if (fs::is_directory(tests))
        for (const auto& entry : fs::directory_iterator(tests))
            unitTest = unitTest || entry.path().filename().string().ends_with("Test.cpp");
    if (!unitTest) problems.push_back("no test under tests/game/" + kFolder);
    if (!fs::exists(tests / (kPrefix + "ScriptTest.cpp")))
        problems.push_back("no " + kPrefix + "ScriptTest.cpp");
    bool script = false;
    if (fs::is_directory(root / "tests/scripts"))
        for (const auto& entry : fs::directory_iterator(root / "tests/scripts"))
            script = script || entry.path().filename().string().starts_with(kFolder + "-");
    if (!script) problems.push_back("no script tests/scripts/" + kFolder + "-*.txt");
    return problems;
}

Problems Benchmark(const fs::path& root) {
    if (!fs::exists(root / "bench" / (kFolder + ".cpp"))) return {"no bench/" + kFolder + ".cpp"};
    return {};
}

// The keys must equal the README's bold names letter for letter, and the map of skips in the last
// test uses the same keys. A new step therefore needs an entry in both maps.
const std::map<std::string, Check> kChecks = {
    {"Folder", Folder},
    {"Floor", Floor},
    {"Registration", Registration},
    {"Keys header", KeysHeader},
    {"Localisation sheet", LocalisationSheet},
    {"Scene panel", ScenePanel},
    {"Code habits", CodeHabits},
    {"Tests and scripts", TestsAndScripts},
    {"Benchmark", Benchmark},
};

// Creates the file if it is absent, but not its folder. The stream is a temporary, so the text is
// flushed and the file closed before the function returns.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::trunc) << text;
}

// Changes the first occurrence only. If the fixture no longer holds `from`, the assertion fails
// and leaves the file as it was, so an outdated skip is named directly. ASSERT_NE returns from
// this function alone; the calling test goes on.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Read(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    Write(file, text.replace(at, from.size(), to));
}

}  // namespace

TEST(AddingASubsystem, EveryStepOfTheReadmeHasItsCheck) {
    std::vector<std::string> checked;
    for (const auto& [step, check] : kChecks) checked.push_back(step);
    // The comparison ignores order, because the map sorts its keys by name, but a step listed
    // twice in the README still fails.
    EXPECT_THAT(ReadmeSteps(), ::testing::UnorderedElementsAreArray(checked));
}

TEST(AddingASubsystem, TheSmallNewSubsystemTakesEveryStep) {
    for (const auto& [step, check] : kChecks)
        EXPECT_THAT(check(kFixture), ::testing::IsEmpty()) << step;
}

TEST(AddingASubsystem, EachCheckFindsItsStepSkipped) {
    const fs::path src = "src/game/trophies";
    // Each entry breaks one step in a copy of the fixture, and has to do so without upsetting any
    // other check. The texts replaced are quoted from the fixture's files and must be kept in line
    // with them.
    const std::map<std::string, std::function<void(const fs::path&)>> skips = {
        {"Folder",
         [&](const fs::path& r) { Write(r / src / "TrophyShelf.h", "class TrophyShelf {};\n"); }},
        {"Floor",
         [](const fs::path& r) { Replace(r / "docs/FLOORS.md", "trophies\nquests", "quests"); }},
        {"Registration",
         [](const fs::path& r) {
             // Only the call goes; the subsystem's own registration files still name the function.
             Replace(r / "src/game/GameRegistration.cpp", "RegisterTrophiesTypes();", "");
         }},
        {"Keys header",
         [&](const fs::path& r) {
             // SaveKeys.h keeps its keys, so it is the search for literals that has to find this.
             Replace(r / src / "TrophyCabinet.cpp", "SetInt(kCabinetTrophiesKey",
                     "SetInt(\"CabinetTrophies\"");
         }},
        {"Localisation sheet",
         [](const fs::path& r) {
             // Leaves the row ending in its second comma, which is a row with an empty Turkish
             // column.
             Replace(r / "content/localisation/trophies.csv", ",{0} KUPA", ",");
         }},
        {"Scene panel",
         [](const fs::path& r) {
             Replace(r / "content/scenes/panels/trophies.json", "\"Panel\": {\"order\": 30},", "");
         }},
        {"Code habits",
         [&](const fs::path& r) {
             // Swaps the subsystem's own event for one qualified with a class that has no header
             // in its folder.
             Replace(r / src / "TrophyCabinet.cpp", "onTrophyWon.Raise(count);",
                     "DataManager::onUpgradeClubHouse.Raise();");
         }},
        {"Tests and scripts",
         [](const fs::path& r) { fs::remove(r / "tests/scripts/trophies-first-win.txt"); }},
        {"Benchmark", [](const fs::path& r) { fs::remove(r / "bench/trophies.cpp"); }},
    };
    // With equal sizes, a check added without a skip stops the test here.
    ASSERT_EQ(skips.size(), kChecks.size());
    for (const auto& [step, skip] : skips) {
        // A new directory for each skip keeps the damage of one from reaching the next.
        run_test::TempDir copy;
        fs::copy(kFixture, copy.path, fs::copy_options::recursive);
        skip(copy.path);
        // All the checks run on each damaged copy: the skipped step's must report something and
        // the others nothing, which shows that a check reacts to its own step and to no other.
        for (const auto& [other, check] : kChecks) {
            if (other == step)
                EXPECT_THAT(check(copy.path), ::testing::Not(::testing::IsEmpty())) << step;
            else
                EXPECT_THAT(check(copy.path), ::testing::IsEmpty())
                    << other << " with " << step << " skipped";
        }
    }
}
