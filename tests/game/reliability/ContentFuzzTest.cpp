// A seeded mutation fuzzer of the content loader: the game's own scene, data and sheet files,
// each damaged in the ways a broken edit or a broken disk damages them, are loaded as the
// program loads them. Whatever the damage, the load ends with no crash and no exception, and
// either loads or gives one line naming a content file; a damaged content that loads is then
// played, in English and in Turkish, along a player's tour of every part of the game (the
// tutorial, a match, the pass, the quests, the profile, the settings), which must run to its
// end with the gold and gems in range. The seed and the number of mutations come from
// PT_FUZZ_SEED and PT_FUZZ_MUTATIONS (tools/fuzz runs many more than tools/test).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/run/GameRunner.h"
#include "engine/run/RunTestSupport.h"
#include "engine/run/ScriptRunner.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/IsoTime.h"
#include "game/GameRegistration.h"

namespace fs = std::filesystem;

namespace {

// An unset or empty variable gives the fallback. Text that does not begin with a number reads as
// 0, as strtol does.
long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::strtol(text, nullptr, 10);
}

// Binary mode keeps the bytes exactly as they are on disk, which matters because the same string
// is later written back to undo a damage.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file; truncation matters when the new text is shorter than the old.
void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A copy of the game's content folder whose text files can be damaged; sprites and fonts are
// linked, not copied.
struct ContentCopy {
    run_test::TempDir dir;
    // Declared after dir because its initial value is built from it, and members are initialised
    // in the order they are declared.
    fs::path root = dir / "content";
    std::vector<std::string> textFiles;  // relative to root

    ContentCopy() {
        const fs::path source = PT_CONTENT_DIR;
        fs::create_directories(root);
        // Works on the top level alone: folders are linked or copied, and a plain file lying there
        // is not taken over.
        for (const auto& entry : fs::directory_iterator(source)) {
            const std::string name = entry.path().filename().string();
            if (name == "sprites" || name == "fonts") {
                fs::create_directory_symlink(entry.path(), root / name);
            } else if (entry.is_directory()) {
                fs::copy(entry.path(), root / name, fs::copy_options::recursive);
            }
        }
        // The recursive iterator does not follow directory links by default, so nothing under
        // sprites or fonts is listed for damage.
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".json" || ext == ".csv"))
                textFiles.push_back(fs::relative(entry.path(), root).string());
        }
        // Directory order is unspecified, and files are picked by index from the random numbers.
        // Without the sort one seed could damage different files on different machines.
        std::sort(textFiles.begin(), textFiles.end());
    }
};

// The program's load of the content: the scene, its data files, its sheets.
std::string Load(const fs::path& content) {
    engine::RunOptions options;
    options.contentDir = content;
    options.headless = true;
    options.seed = 1;
    // A new runner for each load, so nothing held by a runner after a refused load reaches the
    // next one. An empty result means the content loaded.
    engine::GameRunner runner(options);
    return runner.Load();
}

// A load that ends well: loaded, or one line that starts with a content file's name.
void ExpectCleanResult(const std::string& error, const std::string& what) {
    // Loading in spite of the damage is a good end too, since a changed letter in a text can leave
    // the file valid.
    if (error.empty()) return;
    EXPECT_EQ(error.find('\n'), std::string::npos) << what << ": " << error;
    // "<file>: <pointer or place>: <what>", or for a sheet "<file>:<line>: <what>".
    const size_t colon = error.find(':');
    // The assertion leaves this function when there is no colon; otherwise substr would take the
    // whole message as the file name.
    ASSERT_NE(colon, std::string::npos) << what << ": " << error;
    const std::string file = error.substr(0, colon);
    EXPECT_TRUE(file.ends_with(".json") || file.ends_with(".csv")) << what << ": " << error;
}

// The damages, each at a seeded place in the file.
std::string Mutate(std::string text, std::mt19937& rng, std::string& what) {
    // Gives a place from 0 to n - 1, or 0 when n is 0, where the remainder would be undefined. The
    // sequence of mt19937 is fixed by the C++ standard, so a seed repeats its damages.
    auto at = [&](size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng() % n); };
    // Values at or past the edges of the number types: 1e400 is beyond a double, 2147483648 is one
    // past the largest 32-bit int and -2147483649 one below the smallest. 0.5 tests places that
    // want a whole number, and NaN is no JSON at all.
    static const char* const kNumbers[] = {"1e400",      "-1e400",      "99999999999999999999",
                                           "2147483648", "-2147483649", "1e20",
                                           "-0",         "0.5",         "NaN"};
    // Ten equally likely damages, with 9 landing in the default. Each fills `what`, so that a
    // failure can be traced to its change.
    switch (rng() % 10) {
        case 0: {
            const size_t i = at(text.size());
            text[i] = static_cast<char>(rng());
            what = "byte " + std::to_string(i) + " changed";
            break;
        }
        case 1: {
            const size_t i = at(text.size());
            // Cuts 1 to 64 bytes, fewer near the end, where erase stops by itself.
            text.erase(i, 1 + at(64));
            what = "bytes cut at " + std::to_string(i);
            break;
        }
        case 2: {
            const size_t i = at(text.size());
            // The place is always inside the text, so at least one byte goes; a place of 0 leaves
            // an empty file.
            text.resize(i);
            what = "truncated at " + std::to_string(i);
            break;
        }
        case 3: {
            // A number that does not fit its type, in place of a number of the file.
            std::vector<size_t> digits;
            // Collects the first digit of each number by looking at the character before it, hence
            // the start at 1. In "gen": 60 the 6 follows a space and counts, while the 0 follows a
            // digit and does not.
            for (size_t i = 1; i < text.size(); ++i)
                if (std::isdigit(static_cast<unsigned char>(text[i])) &&
                    (text[i - 1] == ' ' || text[i - 1] == ':' || text[i - 1] == '['))
                    digits.push_back(i);
            // No number in the file: another damage is drawn for the same text, so the mutation is
            // not wasted.
            if (digits.empty()) return Mutate(text, rng, what);
            const size_t i = digits[at(digits.size())];
            size_t end = i;
            // Takes in the rest of the number, so 1.5e-3 is replaced whole and no tail such as
            // .5e-3 is left behind.
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) ||
                                         text[end] == '.' || text[end] == 'e' || text[end] == '-'))
                ++end;
            const char* number = kNumbers[at(std::size(kNumbers))];
            text.replace(i, end - i, number);
            what = std::string("number ") + number + " at " + std::to_string(i);
            break;
        }
        case 4: {
            const size_t depth = 1 + at(100000);
            const size_t i = at(text.size());
            // The brackets are balanced, so where a value may stand it is the depth that is wrong
            // and not the syntax. Recursion without a limit could use up the stack here.
            text.insert(i, std::string(depth, '[') + std::string(depth, ']'));
            what = "nesting " + std::to_string(depth) + " deep at " + std::to_string(i);
            break;
        }
        case 5: {
            static const char* const kBroken[] = {"\xff", "\xc3", "\xe2\x82", "\xed\xa0\x80",
                                                  "\xf8\x88\x80\x80\x80"};
            const size_t i = at(text.size());
            text.insert(i, kBroken[at(std::size(kBroken))]);
            what = "invalid UTF-8 at " + std::to_string(i);
            break;
        }
        case 6: {
            // A member given twice: the text from one quote to the next comma, again.
            const size_t quote = text.find('"', at(text.size()));
            // A missing quote is passed on as a missing comma, so the one check below covers both.
            const size_t comma = quote == std::string::npos ? quote : text.find(',', quote);
            if (comma == std::string::npos) return Mutate(text, rng, what);
            // From an opening quote, "gen": 6, becomes "gen": 6,"gen": 6, and stays well formed.
            // From a closing quote the copied piece breaks the syntax instead.
            text.insert(comma + 1, text.substr(quote, comma + 1 - quote));
            what = "member repeated at " + std::to_string(quote);
            break;
        }
        case 7: {
            const size_t i = at(text.size());
            // Built with a length, because a literal holding just a NUL would be read as an empty
            // C string and insert nothing.
            text.insert(i, std::string(1, '\0'));
            what = "NUL at " + std::to_string(i);
            break;
        }
        case 8: {
            // A cell or value emptied: the text between two separators removed.
            const size_t i = text.find_first_of(",:", at(text.size()));
            const size_t end = i == std::string::npos ? i : text.find_first_of(",\n}", i + 1);
            if (end == std::string::npos) return Mutate(text, rng, what);
            // Both separators stay: "gen": 6, becomes "gen":, and the sheet row a,b,c can become
            // a,,c.
            text.erase(i + 1, end - i - 1);
            what = "value emptied at " + std::to_string(i);
            break;
        }
        default: {
            // Copies up to 255 bytes, fewer near the end of the text, to any place in the file. A
            // length of 0 leaves the file as it was.
            const size_t a = at(text.size()), n = at(256);
            text.insert(at(text.size()), text.substr(a, n));
            what = "bytes repeated from " + std::to_string(a);
            break;
        }
    }
    return text;
}

// A host for the tour's small scripts: the scene of a running game, nothing else asked.
class TourHost : public engine::ScriptHost {
  public:
    explicit TourHost(engine::GameRunner& runner) : runner(runner) {}
    engine::Scene& ScriptScene() override { return runner.GetScene(); }
    void ScriptFocus(bool) override {}
    void ScriptPause(bool) override {}
    bool ScriptScreenshot(const fs::path&) override { return false; }
    void ScriptDraw() override {}

  private:
    engine::GameRunner& runner;
};

// One step of the tour: what a player presses (or types), then how long the game runs after it.
struct TourStep {
    const char* command;  // "tap-on" or "type"
    const char* path;     // the object pressed, or the text typed
    double seconds;
};

// A player's way through every part of the game: the tutorial, a league match (a move, then
// skipped to its result), the pass (its first box claimed), the quests (ten taps on the pitch,
// the first quest claimed), the profile (a crest and a name) and the settings (both languages).
const TourStep kTour[] = {
    {"tap-on", "TutorialCanvas/TutorialPanel1/NextButton", 0.1},
    {"tap-on", "TutorialCanvas/TutorialPanel2/NextButton", 0.1},
    {"tap-on", "TutorialCanvas/TutorialPanel3/NextButton", 0.1},
    {"tap-on", "TutorialCanvas/TutorialPanel4/NextButton", 0.6},
    {"tap-on", "Canvas/BottomBar/LeagueButton", 0.5},
    {"tap-on", "Canvas/Panels/LeaguePanel/Teams/Content/Slot0/TeamRow", 0.6},
    {"tap-on", "Canvas/Panels/LeaguePanel/MatchPanel/Card/StartButton", 0.1},
    {"tap-on", "TutorialCanvas/TutorialPanel5/NextButton", 0.6},
    {"tap-on", "Canvas/MatchScreen/AttackButtons/PassButton", 2},
    {"tap-on", "Canvas/MatchScreen/SkipButton", 0.5},
    {"tap-on", "Canvas/Panels/LeaguePanel/MatchPanel/Card/CloseButton", 0.3},
    {"tap-on", "Canvas/Panels/LeaguePanel/CloseButton", 0.5},
    {"tap-on", "Canvas/TopBar/PassButton", 0.6},
    {"tap-on",
     "Canvas/Panels/BattlePassPanel/Window/Viewport/Content/NormalRow/NormalBox1/ClaimButton", 0.6},
    {"tap-on", "Canvas/Panels/RewardClaimedPanel/Window/OkButton", 0.5},
    {"tap-on", "Canvas/Panels/BattlePassPanel/Window/CloseButton", 0.5},
    {"tap-on", "Pitch/PitchRenderer", 0.05},
    {"tap-on", "Pitch/PitchRenderer", 0.05},
    {"tap-on", "Pitch/PitchRenderer", 0.05},
    {"tap-on", "Pitch/PitchRenderer", 0.05},
    {"tap-on", "Pitch/PitchRenderer", 0.05},
    {"tap-on", "Pitch/PitchRenderer", 0.05},
    {"tap-on", "Pitch/PitchRenderer", 0.05},
    {"tap-on", "Pitch/PitchRenderer", 0.05},
    {"tap-on", "Pitch/PitchRenderer", 0.05},
    {"tap-on", "Pitch/PitchRenderer", 0.05},
    {"tap-on", "Canvas/TopBar/QuestButton", 0.5},
    {"tap-on", "Canvas/Panels/QuestPanel/Content/Quest0/ClaimButton", 0.3},
    {"tap-on", "Canvas/Panels/QuestPanel/CloseButton", 0.5},
    {"tap-on", "Canvas/TopBar/TeamLogo", 0.5},
    {"tap-on", "Canvas/Panels/ProfilePanel/BackgroundChoices/Background2", 0.1},
    {"tap-on", "Canvas/Panels/ProfilePanel/ChangeNameButton", 0.5},
    {"type", "Fuzz United", 0.1},
    {"tap-on", "Canvas/Panels/TeamNamePopUp/OkButton", 0.5},
    {"tap-on", "Canvas/Panels/ProfilePanel/CloseButton", 0.5},
    {"tap-on", "Canvas/TopBar/SettingsButton", 0.5},
    {"tap-on", "Canvas/Panels/SettingsPanel/Content/TurkishButton", 0.2},
    {"tap-on", "Canvas/Panels/SettingsPanel/Content/EnglishButton", 0.2},
    {"tap-on", "Canvas/Panels/SettingsPanel/CloseButton", 0.5},
};

struct TourResult {
    int taken = 0;
    std::vector<std::string> passedBy;         // the steps whose object was not there to press
    std::string failure;                       // what went wrong with the game, if anything
    std::map<std::string, std::string> saved;  // the save at the end, key -> value
};

// Plays the tour on a content folder in a language, from a new club: each step whose object is
// there and shown is taken, the others passed by. The game must run every frame, and keep its
// gold and gems in range.
TourResult PlayTour(const fs::path& content, const char* language) {
    TourResult result;
    run_test::TempDir save;
    engine::RunOptions options;
    options.contentDir = content;
    options.saveFile = save / "save.db";
    options.headless = true;
    options.seed = 1;
    options.language = language;
    options.culture = std::string_view(language) == "English" ? "en-US" : "tr-TR";
    options.clockStart = engine::UtcTime(*engine::ParseIsoUtc("2026-12-23T06:00:00Z"));
    engine::GameRunner runner(options);
    if (const std::string error = runner.Load(); !error.empty()) {
        result.failure = "no load: " + error;
        return result;
    }
    if (const std::string error = runner.Begin(); !error.empty()) {
        result.failure = "no start: " + error;
        return result;
    }
    TourHost host(runner);
    auto run = [&](double seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5); ++f)
            if (!runner.Frame(nullptr)) return false;
        return true;
    };
    if (!run(0.1)) result.failure = "the game stopped at its start";
    for (const TourStep& step : kTour) {
        if (!result.failure.empty()) break;
        const bool press = std::string_view(step.command) == "tap-on";
        if (press) {
            const engine::SceneObject* object = runner.GetScene().Find(step.path);
            if (object == nullptr || !object->ActiveInHierarchy()) {
                result.passedBy.push_back(step.path);
                if (!run(step.seconds)) result.failure = "the game stopped";
                continue;
            }
        }
        std::string error;
        auto commands = engine::ScriptRunner::Parse(
            "tour", std::string(step.command) + " " + step.path + "\n", error);
        if (!commands) {
            result.failure = error;
            break;
        }
        engine::ScriptRunner::Status status = engine::ScriptRunner::Status::Running;
        while ((status = commands->BeforeFrame(host, 1.0 / 60)) ==
               engine::ScriptRunner::Status::Running)
            if (!runner.Frame(nullptr)) break;
        if (status == engine::ScriptRunner::Status::Failed) {
            result.passedBy.push_back(step.path);
        } else {
            ++result.taken;
        }
        if (!run(step.seconds)) result.failure = "the game stopped";
    }
    const engine::PreferenceStore& prefs = runner.Prefs();
    const double gold = std::strtod(prefs.GetString("Carrots", "0").c_str(), nullptr);
    if (!std::isfinite(gold) || gold < 0) result.failure += " gold " + std::to_string(gold);
    if (prefs.GetInt("Gem", 0) < 0)
        result.failure += " gems " + std::to_string(prefs.GetInt("Gem", 0));
    if (!runner.Failure().empty()) result.failure += " " + runner.Failure();
    for (const auto& e : prefs.Entries()) result.saved[e.key] = e.value;
    return result;
}

class ContentFuzz : public ::testing::Test {
  protected:
    void SetUp() override {
        // The components have to be registered before a load, which builds the scene from them.
        // This runs before each test, so registration is repeated within one process.
        game::RegisterGameComponents();
        engine::Log::SetConsoleEnabled(false);
    }
    // The console setting is shared by the whole process, so it is put back for the tests that
    // follow.
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
};

// The baseline for the tests below: if the undamaged content were refused, a refusal after a
// damage would prove nothing.
TEST_F(ContentFuzz, TheGamesOwnContentLoads) {
    EXPECT_EQ(Load(PT_CONTENT_DIR), "");
}

// The tour reaches every part of the game on its own content, in both languages: a damaged
// content that is played along it is played through.
TEST_F(ContentFuzz, TheTourPlaysEveryPartOfTheGameInBothLanguages) {
    for (const char* language : {"English", "Türkçe"}) {
        SCOPED_TRACE(language);
        const TourResult tour = PlayTour(PT_CONTENT_DIR, language);
        EXPECT_EQ(tour.failure, "");
        EXPECT_EQ(tour.taken, static_cast<int>(std::size(kTour)));
        for (const std::string& step : tour.passedBy) ADD_FAILURE() << "passed by " << step;
        // What the tour did is saved: the tutorial read, the match played and left behind, the
        // pass's first box and the first quest claimed, the club renamed.
        EXPECT_EQ(tour.saved.at("Tutorial"), "1");
        EXPECT_EQ(tour.saved.at("TutorialMatch"), "1");
        EXPECT_FALSE(tour.saved.contains("MatchUnderway"));
        const auto box = tour.saved.lower_bound("RewardClaimed");
        EXPECT_TRUE(box != tour.saved.end() && box->first.starts_with("RewardClaimed"))
            << "no pass box claimed";
        EXPECT_EQ(tour.saved.at("Quest0"), "1");
        EXPECT_EQ(tour.saved.at("TeamName"), "Fuzz United");
    }
}

TEST_F(ContentFuzz, EveryDamagedContentFileLoadsOrGivesOneLineNamingAFile) {
    const long seed = EnvNumber("PT_FUZZ_SEED", 17);
    const long mutations = EnvNumber("PT_FUZZ_MUTATIONS", 60);
    ContentCopy content;
    ASSERT_FALSE(content.textFiles.empty());
    std::mt19937 rng(static_cast<unsigned>(seed));
    long refused = 0, played = 0, steps = 0;
    for (long n = 0; n < mutations; ++n) {
        const std::string& file = content.textFiles[rng() % content.textFiles.size()];
        const fs::path path = content.root / file;
        const std::string original = Read(path);
        std::string what;
        Write(path, Mutate(original, rng, what));
        const std::string trace = file + ", mutation " + std::to_string(n) + " of seed " +
                                  std::to_string(seed) + ": " + what;
        std::string error;
        try {
            error = Load(content.root);
        } catch (const std::exception& e) {
            ADD_FAILURE() << trace << ": an exception escaped the load: " << e.what();
        }
        ExpectCleanResult(error, trace);
        if (!error.empty()) {
            ++refused;
        } else {
            // Accepted: played through in both languages.
            for (const char* language : {"English", "Türkçe"}) {
                const TourResult tour = PlayTour(content.root, language);
                EXPECT_EQ(tour.failure, "") << trace << ", played in " << language;
                steps += tour.taken;
            }
            ++played;
        }
        Write(path, original);
    }
    std::printf(
        "content fuzz: %ld mutations (seed %ld), %ld refused with one line, %ld accepted and "
        "played in both languages (%ld steps taken)\n",
        mutations, seed, refused, played, steps);
}

// Each file here once crashed or aborted the load; it names the content file it stands for
// ("data--players.json--what.json" stands for data/players.json).
TEST_F(ContentFuzz, FilesThatOnceBrokeTheLoadGiveOneLine) {
    const fs::path fixtures = fs::path(PT_FIXTURES_DIR) / "fuzz";
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(fixtures)) {
        const std::string name = entry.path().filename().string();
        // For data--players.json--what.json the separators are at 4 and 18, which gives "data"
        // and, 12 characters from 6, "players.json". The last part only describes the case.
        const size_t cut = name.find("--");
        const size_t cut2 = name.find("--", cut + 2);
        ASSERT_NE(cut2, std::string::npos) << name;
        const std::string target = name.substr(0, cut) + "/" + name.substr(cut + 2, cut2 - cut - 2);
        SCOPED_TRACE(name);
        // A new copy for each fixture, so the file replaced by the one before is whole again.
        ContentCopy content;
        ASSERT_TRUE(fs::exists(content.root / target)) << target;
        fs::copy_file(entry.path(), content.root / target, fs::copy_options::overwrite_existing);
        const std::string error = Load(content.root);
        // Stricter than the general check below: the message must name the very file that was
        // replaced, not just some content file.
        EXPECT_TRUE(error.starts_with(target + ":")) << error;
        ExpectCleanResult(error, name);
        ++replayed;
    }
    // An empty fixture folder would otherwise pass without checking anything.
    EXPECT_GT(replayed, 0);
}

TEST_F(ContentFuzz, DeepNestingAnywhereIsRefusedWithItsPlace) {
    ContentCopy content;
    const fs::path players = content.root / "data/players.json";
    std::string text = Read(players);
    // The 7 is the length of "gen": with its quotes, colon and space, so the insertion lands right
    // before the value.
    const size_t at = text.find("\"gen\": ") + 7;
    // The nested arrays become the value of gen, and the old value moves to a new member x. The
    // text stays well-formed JSON, so depth is the one reason the parser has to refuse it.
    text.insert(at, std::string(200000, '[') + std::string(200000, ']') + ", \"x\": ");
    Write(players, text);
    const std::string error = Load(content.root);
    EXPECT_TRUE(error.starts_with("data/players.json: line ")) << error;
    // The message gives the limit, 64, which the 200000 levels pass near their start.
    EXPECT_TRUE(error.ends_with(": nesting deeper than 64")) << error;
}

}  // namespace

namespace {

struct BrokenContent {
    const char* what;
    const char* file;
    // Must occur in the file exactly as written, spaces included; the first occurrence is the one
    // replaced.
    const char* from;  // replaced by `to` in the file, once
    const char* to;
    // The whole expected message, or empty when the test checks just its start and the name it
    // must mention.
    const char* error;
};

TEST_F(ContentFuzz, ContentThatWouldLoadIntoABrokenGameIsRefusedWithOneLine) {
    // The edits keep the syntax intact where the fault lies in the meaning. Removing basePrice
    // takes its comma and space along, so the loader sees a valid object with a field missing.
    const BrokenContent cases[] = {
        {"a player without a price", "data/players.json", "\"basePrice\": 100, ", "",
         "data/players.json: /items/0: missing field \"basePrice\""},
        {"a number no type holds", "data/players.json", "\"basePrice\": 100",
         "\"basePrice\": 1e400", "data/players.json: number overflow parsing '1e400'"},
        {"a member given twice", "data/players.json", "\"gen\": 6", "\"gen\": 6, \"gen\": 7",
         "data/players.json: /items/0/gen: the member is given twice"},
        {"a sheet row without a language", "localisation/messages.csv",
         "NOT ENOUGH GOLD,NOT ENOUGH GOLD,YETERLİ ALTIN YOK", "NOT ENOUGH GOLD,NOT ENOUGH GOLD",
         "localisation/messages.csv:2: the row has 2 columns, the header has 3"},
        {"an empty text in a sheet", "localisation/messages.csv",
         "NOT ENOUGH GOLD,NOT ENOUGH GOLD,YETERLİ ALTIN YOK", "NOT ENOUGH GOLD,NOT ENOUGH GOLD,",
         "localisation/messages.csv: NOT ENOUGH GOLD: no Türkçe text"},
        {"a reference that names nothing", "scenes/main.json", "Canvas/TopBar/GemCounter/GemText",
         "Canvas/TopBar/GemCounter/NoSuchText", ""},
    };
    for (const BrokenContent& c : cases) {
        SCOPED_TRACE(c.what);
        ContentCopy content;
        const fs::path path = content.root / c.file;
        std::string text = Read(path);
        const size_t at = text.find(c.from);
        // Fails clearly if the content has changed and no longer holds the text to replace, which
        // would otherwise leave nothing damaged.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string_view(c.from).size(), c.to);
        Write(path, text);
        const std::string error = Load(content.root);
        if (*c.error != '\0') {
            EXPECT_EQ(error, c.error);
        } else {
            // For the broken reference the message must point to a place inside the scene file and
            // repeat the name that was not found.
            EXPECT_TRUE(error.starts_with(std::string(c.file) + ": /")) << error;
            EXPECT_NE(error.find("NoSuchText"), std::string::npos) << error;
        }
        ExpectCleanResult(error, c.what);
    }
}

}  // namespace
