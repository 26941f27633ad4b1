// Damaged saves as the player meets them: the real program, headless, on a save holding a value
// no game would write, shows every amount in its range; a save folder that cannot be written
// is still the club the player had, played in memory, with the notice on screen, and its file
// is left exactly as it was.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/run/RunTestSupport.h"
#include "engine/store/PreferenceStore.h"
#include "game/ScriptedRun.h"

namespace {

// Runs the program on the save folder inside `dir` with a fixed clock and seed, so that time and
// chance do not change what is shown. Checks written in the script show up in the returned status.
run_test::ProgramResult Play(const run_test::TempDir& dir, const std::string& script,
                             const std::string& language = "English") {
    const std::filesystem::path file = dir / "script.txt";
    // The stream is a temporary, closed at the end of this statement, so the script is completely
    // on disk before the program starts.
    std::ofstream(file) << script;
    return run_test::RunProgram(
        dir.path, "--headless --content '" PT_CONTENT_DIR "' --save-dir '" +
                      (dir / "save").string() +
                      "' --clock 2026-12-23T06:00:00Z --seed 3 --language '" + language +
                      "' --culture en-US --script '" + file.string() + "'");
}

// A club that has played a while: past the first-run gift, with some gold and gems.
void SaveClub(const std::filesystem::path& file,
              const std::function<void(engine::PreferenceStore&)>& damage) {
    auto store = engine::PreferenceStore::Open(file);
    store->SetString("Carrots", "123");
    store->SetInt("Gem", 7);
    store->SetInt("FreePlayer", 1);
    store->SetInt("Upgrade0", 1);
    store->SetInt("Eleven0", 0);
    // Runs after the ordinary values are set and before the save, so a damage can overwrite or
    // delete any of them.
    damage(*store);
    store->Save();
}

struct Damage {
    const char* what;
    std::function<void(engine::PreferenceStore&)> damage;
    // Scene path of the text to read, followed by what it must show. Both are put into the script
    // as they stand.
    const char* path;
    const char* shown;
};

TEST(DamagedSave, EverySavedNumberIsShownInItsRange) {
    using Store = engine::PreferenceStore;
    // Amounts below zero, endless or unreadable are shown as 0, while INT_MAX is a valid amount
    // and must come through unchanged. Gold is stored as text, so an int under its key is the
    // wrong type and reads as 0 too.
    const Damage cases[] = {
        {"negative gems", [](Store& s) { s.SetInt("Gem", -5); }, "Canvas/TopBar/GemCounter/GemText",
         "0"},
        {"gems at the top", [](Store& s) { s.SetInt("Gem", INT_MAX); },
         "Canvas/TopBar/GemCounter/GemText", "2147483647"},
        {"gold -0", [](Store& s) { s.SetString("Carrots", "-0"); },
         "Canvas/TopBar/GoldCounter/GoldText", "0"},
        {"negative gold", [](Store& s) { s.SetString("Carrots", "-12"); },
         "Canvas/TopBar/GoldCounter/GoldText", "0"},
        {"endless gold", [](Store& s) { s.SetString("Carrots", "1e400"); },
         "Canvas/TopBar/GoldCounter/GoldText", "0"},
        {"gold that is no number", [](Store& s) { s.SetString("Carrots", "lots"); },
         "Canvas/TopBar/GoldCounter/GoldText", "0"},
        {"gold of the wrong type", [](Store& s) { s.SetInt("Carrots", 5); },
         "Canvas/TopBar/GoldCounter/GoldText", "0"},
        {"negative wins", [](Store& s) { s.SetInt("WinNumber", -3); }, "**/WinNumberText", "0"},
        {"a negative player level is not owned",
         [](Store& s) {
             // The level of -4 must count as no player at all, so the club earns 0 cps and not a
             // negative income.
             s.SetInt("Upgrade0", -4);
             s.DeleteKey("Eleven0");
         },
         "Canvas/TopBar/CpsCounter/CpsText", "0 cps"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        run_test::TempDir dir;
        // A new folder for each case, with the save at the place Play hands to the program.
        SaveClub(dir / "save/save.db", c.damage);
        // A few frames pass before the text is read, so the scene has started and filled it in. A
        // wrong text ends the run with a status other than 0.
        const auto run =
            Play(dir, std::string("frames 3\nexpect-text ") + c.path + " " + c.shown + "\nquit\n");
        EXPECT_EQ(run.status, 0) << run.err;
    }
}

TEST(DamagedSave, AFolderThatCannotBeWrittenKeepsTheClubAndSaysSoInBothLanguages) {
    struct Language {
        // The notice has the save's path in its middle, so the text before and after it is kept
        // apart, with the spaces around the path included.
        const char* name;
        const char* before;
        const char* after;
    };
    const Language languages[] = {
        {"English", "Progress cannot be saved: the save ",
         " cannot be written. You can play on, but what you do now is lost when the game "
         "closes."},
        {"Türkçe", "İlerleme kaydedilemiyor: ",
         " kaydına yazılamıyor. Oynamaya devam edebilirsiniz, ancak şimdi yaptıklarınız oyun "
         "kapanınca kaybolur."},
    };
    for (const Language& l : languages) {
        SCOPED_TRACE(l.name);
        run_test::TempDir dir;
        const std::filesystem::path file = dir / "save/save.db";
        SaveClub(file, [](engine::PreferenceStore&) {});
        // The journal files a writable save needs cannot be made (as in a read-only folder).
        std::filesystem::create_directory(dir / "save/save.db-wal");
        // SQLite keeps its write-ahead log and shared memory in files with these names, and a
        // directory in their place blocks them. Unlike permission bits, this also holds when the
        // tests run as root.
        std::filesystem::create_directory(dir / "save/save.db-shm");
        // Read before the program starts, to be compared byte for byte afterwards.
        const std::string before = run_test::ReadFile(file);

        // The gold and gems show that the old club was loaded and not replaced by a new one. The
        // tap, the lost focus and the quit then play on past the notice, after which the file must
        // still be the same.
        const auto run = Play(dir,
                              "frames 3\n"
                              "expect-active Canvas/SaveNotice/Notice true\n"
                              "expect-text Canvas/SaveNotice/Notice/NoticeText " +
                                  std::string(l.before) + file.string() + l.after +
                                  "\n"
                                  "expect-text Canvas/TopBar/GoldCounter/GoldText 123\n"
                                  "expect-text Canvas/TopBar/GemCounter/GemText 7\n"
                                  "tap 540 1000\nframes 5\nfocus lost\nquit\n",
                              l.name);

        EXPECT_EQ(run.status, 0) << run.err;
        // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
        EXPECT_TRUE(run_test::ReadFile(file) == before) << "the saved file is never touched";
    }
}

// The counterpart of the test above: a notice that was shown on each start would pass there and
// fails here.
TEST(DamagedSave, AWritableSaveShowsNoNotice) {
    run_test::TempDir dir;
    SaveClub(dir / "save/save.db", [](engine::PreferenceStore&) {});
    const auto run = Play(dir, "frames 3\nexpect-active Canvas/SaveNotice/Notice false\nquit\n");
    EXPECT_EQ(run.status, 0) << run.err;
}

// Runs SQL on a save as an outside program would (an editor, a disk fault); "" when it ran.
std::string Tamper(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
            error = message != nullptr ? message : "error";
        sqlite3_free(message);
    } else {
        error = sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    return error;
}

using Saved = std::map<std::string, std::string>;  // key -> "type\tvalue"

Saved ReadSave(const std::filesystem::path& file) {
    Saved out;
    for (const auto& e : engine::PreferenceStore::Open(file)->Entries())
        out[e.key] = std::to_string(static_cast<int>(e.type)) + "\t" + e.value;
    return out;
}

bool AnythingMovedAside(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// The issue's own case: one gold row stored as an integer where text belongs. The club is not
// new: its gems, players and eleven stay as they were, and the gold reads as 0.
TEST(DamagedSave, AnUnreadableGoldRowIsTheGoldAloneNotANewClub) {
    run_test::TempDir dir;
    const std::filesystem::path file = dir / "save/save.db";
    SaveClub(file, [](engine::PreferenceStore& s) { s.SetInt("Gem", 5725); });
    ASSERT_EQ(Tamper(file, "UPDATE prefs SET value = 5725 WHERE key = 'Carrots'"), "");
    const Saved before = ReadSave(file);
    ASSERT_FALSE(before.contains("Carrots")) << "the row must be unreadable";

    const auto run = Play(dir,
                          "frames 3\n"
                          "expect-text Canvas/TopBar/GemCounter/GemText 5725\n"
                          "expect-text Canvas/TopBar/GoldCounter/GoldText 0\n"
                          "quit\n");
    EXPECT_EQ(run.status, 0) << run.err;

    const Saved after = ReadSave(file);
    for (const char* key : {"Gem", "FreePlayer", "Upgrade0", "Eleven0"})
        EXPECT_EQ(after.at(key), before.at(key)) << key;
    EXPECT_FALSE(after.contains("Eleven7")) << "no first-run gift fielded";
    EXPECT_FALSE(after.contains("FixPanel")) << "no new-club mark written";
}

// A save the scripts of tests/scripts/ leave after playing from a new club.
struct PlayedClub {
    const char* script;
    int seed;
    bool dev;
};

std::filesystem::path MakePlayedClub(const run_test::TempDir& dir, const PlayedClub& club) {
    const auto run = run_test::RunProgram(
        dir.path, gametest::GameOptions(dir, {.seed = club.seed}) + (club.dev ? " --dev" : "") +
                      gametest::ScriptOption(club.script));
    EXPECT_EQ(run.status, 0) << club.script << ": " << run.err;
    return dir / "save.db";
}

// Every key a played club saves, one at a time, is made unreadable (a row of an unknown type):
// the game starts on it and changes no other key beyond what the same start on the undamaged
// save changes. No damaged value may make the game take the club for a new one, pay a gift
// again or move the save aside.
TEST(DamagedSave, AnyOneUnreadableKeyChangesNoOtherKey) {
    const PlayedClub clubs[] = {
        {"league-first-win.txt", 1, false},       {"events-win-and-loss.txt", 2, false},
        {"quests-click-claim.txt", 1, false},     {"pass-season.txt", 1, true},
        {"profile-crest-and-name.txt", 1, false},
    };
    const std::string restart =
        "frames 3\nclick Canvas/BottomBar/ShopButton\nwait 0.5\nfocus lost\nquit\n";
    struct Case {
        std::filesystem::path club;
        std::string key;
    };
    std::vector<std::unique_ptr<run_test::TempDir>> clubDirs;
    std::vector<Case> cases;
    std::set<std::string> covered;
    for (const PlayedClub& club : clubs) {
        clubDirs.push_back(std::make_unique<run_test::TempDir>());
        const std::filesystem::path file = MakePlayedClub(*clubDirs.back(), club);
        for (const auto& [key, value] : ReadSave(file))
            if (covered.insert(key).second) cases.push_back({file, key});
    }
    ASSERT_GE(covered.size(), 30u) << "the played clubs hold the keys the game saves";

    // What a start on the undamaged club changes by itself (the time it was left, income).
    auto startOn = [&](const std::filesystem::path& club, const std::string& damagedKey,
                       std::string& failure) -> std::pair<Saved, Saved> {
        run_test::TempDir dir;
        std::filesystem::create_directories(dir / "save");
        std::filesystem::copy_file(club, dir / "save/save.db");
        if (!damagedKey.empty()) {
            std::string key = damagedKey;
            for (size_t at = 0; (at = key.find('\'', at)) != std::string::npos; at += 2)
                key.insert(at, "'");
            failure =
                Tamper(dir / "save/save.db", "UPDATE prefs SET type = 9 WHERE key = '" + key + "'");
        }
        const Saved before = ReadSave(dir / "save/save.db");
        std::ofstream(dir / "script.txt") << restart;
        const auto run = run_test::RunProgram(
            dir.path, "--headless --content '" PT_CONTENT_DIR "' --save-dir '" +
                          (dir / "save").string() +
                          "' --clock 2026-12-23T07:00:00Z --seed 3 --language English "
                          "--culture en-US --script '" +
                          (dir / "script.txt").string() + "'");
        if (run.status != 0) failure += "exit " + std::to_string(run.status) + ": " + run.err;
        if (AnythingMovedAside(dir / "save")) failure += "the save was moved aside";
        return {before, ReadSave(dir / "save/save.db")};
    };
    std::map<std::filesystem::path, std::set<std::string>> movesByItself;
    for (const auto& clubDir : clubDirs) {
        std::string failure;
        const auto [before, after] = startOn(*clubDir / "save.db", "", failure);
        EXPECT_EQ(failure, "");
        for (const auto& [key, value] : after)
            if (!before.contains(key) || before.at(key) != value)
                movesByItself[*clubDir / "save.db"].insert(key);
        for (const auto& [key, value] : before)
            if (!after.contains(key)) movesByItself[*clubDir / "save.db"].insert(key);
    }

    // Worked out from other keys and written whenever they are read: the fan count follows the
    // team power, which a damaged level or eleven slot lowers.
    const std::set<std::string> derived = {"FansNumber"};
    // A season end that cannot be read starts a new season: what a damaged season keeps is
    // the season validation's to decide, tested with the pass.
    const std::set<std::string> seasonDates = {"SeasonEndTime"};

    std::vector<std::string> problems(cases.size());
    std::vector<std::thread> workers;
    const size_t threads = 4;
    for (size_t t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (size_t i = t; i < cases.size(); i += threads) {
                const Case& c = cases[i];
                if (seasonDates.contains(c.key)) continue;
                std::string failure;
                const auto [before, after] = startOn(c.club, c.key, failure);
                if (before.contains(c.key)) failure += "the row was not made unreadable; ";
                const std::set<std::string>& moving = movesByItself[c.club];
                for (const auto& [key, value] : after) {
                    if (key == c.key || moving.contains(key) || derived.contains(key)) continue;
                    if (!before.contains(key) || before.at(key) != value)
                        failure += "wrote " + key + "; ";
                }
                for (const auto& [key, value] : before)
                    if (key != c.key && !moving.contains(key) && !after.contains(key))
                        failure += "deleted " + key + "; ";
                problems[i] = failure;
            }
        });
    for (std::thread& w : workers) w.join();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(problems[i], "") << "unreadable " << cases[i].key;
    std::printf("damaged saves: %zu keys made unreadable one at a time\n", cases.size());
}

// A save SQLite cannot use is kept aside under a name of the game's clock, and the first screen
// says so in the player's language: what happened, where the old file is, that a new club
// started. A tap closes the line.
TEST(DamagedSave, AnUnusableSaveIsKeptAsideAndThePlayerIsToldInBothLanguages) {
    struct Language {
        const char* name;
        const char* before;
        const char* after;
    };
    const Language languages[] = {
        {"English",
         "Your save could not be read, so a new club has started. The old save is kept as ",
         ". Tap to close."},
        {"Türkçe", "Kaydınız okunamadı, bu yüzden yeni bir kulüp başladı. Eski kayıt ",
         " olarak saklanıyor. Kapatmak için dokunun."},
    };
    for (const Language& l : languages) {
        SCOPED_TRACE(l.name);
        run_test::TempDir dir;
        const std::filesystem::path file = dir / "save/save.db";
        std::filesystem::create_directories(dir / "save");
        run_test::WriteFile(file, "a save the disk has damaged beyond any reading");
        const std::filesystem::path kept = dir / "save/save.db.corrupt-20261223T060000Z";
        const auto run = Play(dir,
                              "frames 3\n"
                              "expect-active Canvas/SaveNotice/Notice true\n"
                              "expect-text Canvas/SaveNotice/Notice/NoticeText " +
                                  std::string(l.before) + kept.string() + l.after +
                                  "\n"
                                  "expect-text Canvas/TopBar/GoldCounter/GoldText 5.00k\n"
                                  "tap-on Canvas/SaveNotice/Notice\nframes 2\n"
                                  "expect-active Canvas/SaveNotice/Notice false\nquit\n",
                              l.name);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run_test::ReadFile(kept), "a save the disk has damaged beyond any reading");
        EXPECT_EQ(ReadSave(file).at("Carrots"), "2\t5000") << "a new club is saved in its place";
    }
}

// Something other than a file where the save belongs is refused at once, before anything is
// opened: a FIFO would otherwise keep the game waiting for ever.
TEST(DamagedSave, ASavePathThatIsNoFileIsRefusedWithExit2) {
    run_test::TempDir dir;
    std::filesystem::create_directories(dir / "fifo");
    ASSERT_EQ(::mkfifo((dir / "fifo/save.db").c_str(), 0600), 0);
    std::filesystem::create_directories(dir / "folder/save.db");
    run_test::WriteFile(dir / "file", "x");
    const struct {
        std::filesystem::path saveDir;
        std::string message;
    } cases[] = {
        {dir / "fifo",
         "--save-dir: " + (dir / "fifo/save.db").string() + " is a FIFO, not a save file\n"},
        {dir / "folder",
         "--save-dir: " + (dir / "folder/save.db").string() + " is a folder, not a save file\n"},
        {dir / "file", "--save-dir: " + (dir / "file").string() + " is not a folder\n"},
    };
    for (const auto& c : cases) {
        for (const char* mode : {"--print-prefs", "--headless --content '" PT_CONTENT_DIR "'"}) {
            SCOPED_TRACE(c.saveDir.string() + " " + mode);
            const auto run = run_test::RunProgram(
                dir.path, std::string(mode) + " --save-dir '" + c.saveDir.string() + "'");
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err, c.message);
            EXPECT_EQ(run.out, "");
        }
    }
    EXPECT_EQ(std::filesystem::status(dir / "fifo/save.db").type(),
              std::filesystem::file_type::fifo);
}

}  // namespace
