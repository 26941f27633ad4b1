// Damaged saves as the player meets them: the real program, headless, on a save holding a value
// no game would write, shows every amount in its range; a save folder that cannot be written
// is still the club the player had, played in memory, with the notice on screen, and its file
// is left exactly as it was.

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <string>

#include "engine/run/RunTestSupport.h"
#include "engine/store/PreferenceStore.h"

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

}  // namespace
