// The game program run as a player's machine or a test machine runs it: the command line,
// scripts, exit statuses and what it leaves on disk.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "RunTestSupport.h"
#include "engine/store/PreferenceStore.h"

namespace {

using run_test::FixtureContent;
using run_test::ProgramResult;
using run_test::RunProgram;
using run_test::TempDir;
using run_test::WriteFile;

// Single quotes keep a path with spaces as one argument on the command line. The path itself must
// not contain a single quote, which would end the argument early.
std::string Quote(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// A headless scripted run over the fixture content, saving under `dir`/save.
ProgramResult RunScript(const TempDir& dir, const std::string& script,
                        const std::string& extra = "") {
    // The program runs with `dir` as its working folder, so script and save are given as relative
    // names. That is why the expected failures start with plain "script.txt:" and not with a
    // temporary path.
    WriteFile(dir / "script.txt", script);
    return RunProgram(dir.path, "--headless --content " + Quote(FixtureContent()) +
                                    " --save-dir save --script script.txt " + extra);
}

// A picture file read back for checking, in one fixed layout whatever format the file had. The
// surface stays null when loading fails, so a test must check it before calling At.
struct Pixels {
    SDL_Surface* surface = nullptr;
    explicit Pixels(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
            // The conversion makes a new surface, so the loaded one is freed here and the
            // converted one is this object's to free. RGBA32 means the bytes lie in the order r,
            // g, b, a on any machine, which At relies on.
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    // SDL accepts a null surface here, so a failed load needs no special case.
    ~Pixels() { SDL_FreeSurface(surface); }
    // A copy would hold the same surface and free it a second time.
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    // Rows are stepped by the pitch, since a row may be padded beyond width * 4 bytes. Nothing
    // checks the range: x and y must lie inside the picture.
    SDL_Color At(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        const uint8_t* p = row + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
};

TEST(ProgramTest, ScriptTapsClicksChecksAndTakesAScreenshot) {
    TempDir dir;
    const ProgramResult r = RunScript(dir,
                                      "# the fixture screen as it starts\n"
                                      "expect-text Canvas/Title Welcome\n"
                                      "expect-active Canvas/Panel false\n"
                                      "expect-active **/Label false\n"
                                      "tap 540 960\n"
                                      "tap-on Canvas/Locked\n"
                                      "tap-on Ball\n"
                                      "key Escape\n"
                                      "wait 0.25\n"
                                      "focus lost\n"
                                      "focus gained\n"
                                      "screenshot shots/main.png\n"
                                      "quit\n"
                                      "expect-text Canvas/Title never checked\n");
    // Status 0 also proves that quit stops the script, as the line after it would fail if it ran.
    // Tapping the locked button is no error either, whereas the click command on the same button
    // fails a script.
    ASSERT_EQ(r.status, 0) << r.err;

    // The test never makes the shots folder, so the program has to create it for the screenshot.
    Pixels shot(dir / "shots/main.png");
    ASSERT_NE(shot.surface, nullptr) << IMG_GetError();
    EXPECT_EQ(shot.surface->w, 1080);
    EXPECT_EQ(shot.surface->h, 1920);
    std::set<uint32_t> colours;
    // Looks at one pixel in 16 each way, 120 rows of 68, which is enough to tell a drawn screen
    // from a blank one without reading two million pixels.
    for (int y = 0; y < 1920; y += 16)
        for (int x = 0; x < 1080; x += 16) {
            const SDL_Color c = shot.At(x, y);
            // Packs the three colour bytes into one number, red highest, so that the set counts
            // distinct colours. Alpha is left out and cannot make two equal colours differ.
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 3u);
    // The ball's red centre sits where the camera puts world point (2, 3): 120 pixels a unit.
    const SDL_Color centre = shot.At(540 + 240, 960 - 360);
    // The pixel is (780, 600): 2 units right of the middle is 240 pixels, and 3 units up is
    // subtracted because rows count downwards. Loose bounds ask for a clearly red pixel, not an
    // exact shade.
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 60);
}

TEST(ProgramTest, LanguageAndCultureComeFromTheCommandLine) {
    TempDir dir;
    const ProgramResult r = RunScript(dir, "expect-text Canvas/Title Hoş geldiniz\n",
                                      "--language Türkçe --culture tr-TR --seed 3 "
                                      "--clock 2026-12-23T06:00:00Z");
    // The translated title proves that the language was applied. The culture, seed and clock are
    // shown here only to be accepted together with it.
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(ProgramTest, FailingScriptsExitOneNamingTheLine) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 1\n\nexpect-text Canvas/Title Goodbye\n",
         "script.txt:3: expected text \"Goodbye\" at Canvas/Title, found \"Welcome\""},
        {"click Canvas/Locked\n", "script.txt:1: the Button at Canvas/Locked is not interactable"},
        {"tap-on Canvas/Nowhere\n", "script.txt:1: no object at \"Canvas/Nowhere\""},
        {"frames 1\njump\n", "script.txt:2: unknown command \"jump\""},
    };
    for (const auto& c : cases) {
        // Each case gets its own folder, so no script or save from the case before can affect it.
        TempDir dir;
        const ProgramResult r = RunScript(dir, c.script);
        // Status 1 stands for a script that was read and then failed; a script that cannot be read
        // at all gives 2, as the command line tests show. Blank lines count in the numbering: the
        // first script's third line is its second command.
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(ProgramTest, ContentErrorExitsTwoWithoutTouchingTheSave) {
    TempDir dir;
    // A save from an earlier run, which a failed load must leave exactly as it was.
    {
        // The block closes the store before the file's bytes are read below, so `before` is the
        // finished save and nothing else has it open when the program starts.
        auto store = engine::PreferenceStore::Open(dir / "save/save.db");
        store->SetInt("gold", 7);
        store->Save();
    }
    const std::string before = run_test::ReadFile(dir / "save/save.db");
    WriteFile(dir / "script.txt", "quit\n");

    WriteFile(dir / "broken/scenes/main.json",
              R"({"objects": [{"name": "A", "components": {"Wobble": {}}}]})");
    // A named culture and language keep the run from warning about the machine's locale.
    const std::string common = " --culture en-US --language English --script script.txt";
    // The scene is valid JSON but names a component type that is not registered, so the error
    // gives the place inside the file as well as its name.
    ProgramResult r = RunProgram(dir.path, "--headless --content broken --save-dir save" + common);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "scenes/main.json: /objects/0/components/Wobble: unknown component type "
              "\"Wobble\"\n");

    // The folder is there but holds nothing, so this run fails on the missing scene and not on a
    // missing content folder.
    std::filesystem::create_directories(dir / "empty");
    r = RunProgram(dir.path, "--headless --content empty --save-dir save" + common);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "scenes/main.json: /: missing file \"scenes/main.json\"\n");

    // Uses a save folder that does not exist yet: a failed load must not even create it.
    r = RunProgram(dir.path, "--headless --content empty --save-dir fresh" + common);
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "fresh"));
    // Comparing whole files catches a rewrite that would leave the stored values equal. A "-wal"
    // file, SQLite's write-ahead log, would be a trace of the save having been opened.
    EXPECT_EQ(run_test::ReadFile(dir / "save/save.db"), before);
    EXPECT_FALSE(std::filesystem::exists(dir / "save/save.db-wal"));
}

TEST(ProgramTest, PrintPrefsListsTheSaveSortedByKey) {
    TempDir dir;
    {
        // The keys go in out of order, gold before club, so the sorted listing cannot come from
        // the order of writing.
        auto store = engine::PreferenceStore::Open(dir / "save/save.db");
        store->SetInt("gold", 500);
        store->SetFloat("speed", 1.5f);
        store->SetString("club", "FC Pitch");
        store->SetString("motto", "one\ttwo\nthree");
        store->Save();
    }
    ProgramResult r = RunProgram(dir.path, "--print-prefs --save-dir save");
    EXPECT_EQ(r.status, 0) << r.err;
    // Tabs separate the columns and each key has one line, so a tab or newline inside a value is
    // printed as \t or \n. Without that, "motto" would break into extra columns and lines.
    EXPECT_EQ(r.out,
              "club\tstring\tFC Pitch\n"
              "gold\tint\t500\n"
              "motto\tstring\tone\\ttwo\\nthree\n"
              "speed\tfloat\t1.5\n");

    // Looking at a save that is not there prints nothing and makes none.
    r = RunProgram(dir.path, "--print-prefs --save-dir nothing");
    // A missing save counts as an empty one and not as an error, hence status 0 with no output.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "nothing"));
}

TEST(ProgramTest, CommandLineMistakesExitTwo) {
    TempDir dir;
    const struct {
        const char* args;
        int status;
        const char* inOutput;
    } cases[] = {
        {"--version", 0, "pitch-tycoon "},
        {"--help", 0, "--print-prefs"},
        {"--bogus", 2, "--bogus"},
        {"--headless --clock yesterday", 2,
         "--clock: \"yesterday\" is not an ISO 8601 UTC time such as 2026-12-23T06:00:00Z"},
        {"--seed lots", 2, "--seed"},
        {"--headless --script missing.txt", 2, "missing.txt: cannot read the script"},
    };
    for (const auto& c : cases) {
        const ProgramResult r = RunProgram(dir.path, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        // Both streams are joined because the table mixes normal output, such as the version, with
        // error messages; this test does not mind which stream the text came from.
        EXPECT_NE((r.out + r.err).find(c.inOutput), std::string::npos) << c.args << "\n"
                                                                       << r.out << r.err;
    }
}

// A value given empty or impossible is refused with one line and status 2, before any save is
// opened: "--save-dir ''" must never fall back to the player's real save.
TEST(ProgramTest, EmptyOrImpossibleValuesAreRefusedWithOneLine) {
    TempDir dir;
    // Used by the Klingon case and by the successful run at the end. A language can only be judged
    // against the ones the game's content offers.
    const std::string content = " --content " + Quote(PT_CONTENT_DIR);
    // The seeds sit where a lenient parser would slip: 18446744073709551616 is 2^64, one too many
    // for 64 bits, "-1" could wrap round and " 7" has a leading space. The window sizes do the
    // same: 16385 is one over the limit, and 99999999999 does not fit in 32 bits.
    const struct {
        std::string args;
        std::string err;
    } cases[] = {
        {"--headless --save-dir ''", "--save-dir: needs a value\n"},
        {"--print-prefs --save-dir ''", "--save-dir: needs a value\n"},
        {"--headless --save-dir s --seed ''", "--seed: needs a value\n"},
        {"--headless --save-dir s --seed 18446744073709551616",
         "--seed: \"18446744073709551616\" is not a whole number from 0 to "
         "18446744073709551615\n"},
        {"--headless --save-dir s --seed -1",
         "--seed: \"-1\" is not a whole number from 0 to 18446744073709551615\n"},
        {"--headless --save-dir s --seed ' 7'",
         "--seed: \" 7\" is not a whole number from 0 to 18446744073709551615\n"},
        {"--headless --save-dir s --clock ''", "--clock: needs a value\n"},
        {"--headless --save-dir s --culture ''", "--culture: needs a value\n"},
        {"--headless --save-dir s --language ''", "--language: needs a value\n"},
        {"--headless --save-dir s --content ''", "--content: needs a value\n"},
        {"--headless --save-dir s --script ''", "--script: needs a value\n"},
        {"--headless --save-dir s --window ''", "--window: needs a value\n"},
        {"--headless --save-dir s --window '1920'",
         "--window: \"1920\" is not a size such as 1920x1080 (whole numbers of pixels from 1 to "
         "16384)\n"},
        {"--headless --save-dir s --window '1920x'",
         "--window: \"1920x\" is not a size such as 1920x1080 (whole numbers of pixels from 1 to "
         "16384)\n"},
        {"--headless --save-dir s --window 'x1080'",
         "--window: \"x1080\" is not a size such as 1920x1080 (whole numbers of pixels from 1 to "
         "16384)\n"},
        {"--headless --save-dir s --window '0x1080'",
         "--window: \"0x1080\" is not a size such as 1920x1080 (whole numbers of pixels from 1 to "
         "16384)\n"},
        {"--headless --save-dir s --window '1920x0'",
         "--window: \"1920x0\" is not a size such as 1920x1080 (whole numbers of pixels from 1 to "
         "16384)\n"},
        {"--headless --save-dir s --window '-1920x1080'",
         "--window: \"-1920x1080\" is not a size such as 1920x1080 (whole numbers of pixels from 1 "
         "to "
         "16384)\n"},
        {"--headless --save-dir s --window '1920x1080x2'",
         "--window: \"1920x1080x2\" is not a size such as 1920x1080 (whole numbers of pixels from "
         "1 to "
         "16384)\n"},
        {"--headless --save-dir s --window '1920*1080'",
         "--window: \"1920*1080\" is not a size such as 1920x1080 (whole numbers of pixels from 1 "
         "to "
         "16384)\n"},
        {"--headless --save-dir s --window ' 1920x1080'",
         "--window: \" 1920x1080\" is not a size such as 1920x1080 (whole numbers of pixels from 1 "
         "to "
         "16384)\n"},
        {"--headless --save-dir s --window '16385x1080'",
         "--window: \"16385x1080\" is not a size such as 1920x1080 (whole numbers of pixels from 1 "
         "to "
         "16384)\n"},
        {"--headless --save-dir s --window '1920X1080'",
         "--window: \"1920X1080\" is not a size such as 1920x1080 (whole numbers of pixels from 1 "
         "to "
         "16384)\n"},
        {"--headless --save-dir s --window '99999999999x1'",
         "--window: \"99999999999x1\" is not a size such as 1920x1080 (whole numbers of pixels "
         "from 1 to "
         "16384)\n"},
        {"--headless --save-dir s --language Klingon" + content,
         "--language: \"Klingon\" is not one of the game's languages (English, Türkçe)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const ProgramResult r = RunProgram(dir.path, c.args);
        EXPECT_EQ(r.status, 2);
        // The whole error output is compared, so a second line or a stray warning fails the case
        // as surely as a wrong message.
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // The cases that name a save folder all use s, so one look after the loop covers them
    // together.
    EXPECT_FALSE(std::filesystem::exists(dir / "s/save.db")) << "no save is opened";
    // The largest seed is a seed.
    WriteFile(dir / "quit.txt", "quit\n");
    const ProgramResult r =
        RunProgram(dir.path,
                   "--headless --save-dir s --seed 18446744073709551615 --script "
                   "quit.txt" +
                       content);
    // 18446744073709551615 is 2^64 - 1, the other side of the limit refused above. The run must go
    // all the way to the script's quit, which shows that the seed was accepted and not merely
    // parsed.
    EXPECT_EQ(r.status, 0) << r.err;
}

// The sprites kept under a cache folder: each kept picture's file and when it was written.
std::map<std::string, std::filesystem::file_time_type> KeptSprites(
    const std::filesystem::path& cache) {
    // Keyed by file name without its folder, so files in different subfolders must have different
    // names to be counted apart.
    std::map<std::string, std::filesystem::file_time_type> kept;
    std::error_code ec;
    // Passing the error code makes a missing cache folder give an empty map instead of an
    // exception.
    for (const auto& e : std::filesystem::recursive_directory_iterator(cache, ec))
        if (e.is_regular_file()) kept[e.path().filename().string()] = e.last_write_time();
    return kept;
}

// The program's cache folder is the system's (XDG_CACHE_HOME here), never the save's folder.
TEST(ProgramTest, ASecondStartReadsItsSpritesBackAndDrawsTheSameScreen) {
    TempDir dir;
    WriteFile(dir / "script.txt", "screenshot shot.png\nquit\n");
    // Clock, seed, language and culture are fixed so that the cache folder is the only thing that
    // differs between runs. Each run writes the same shot.png, so a picture must be read before
    // the next run replaces it.
    const auto run = [&](const char* cache) {
        return RunProgram(dir.path,
                          "--headless --content " + Quote(PT_CONTENT_DIR) +
                              " --save-dir save --clock 2026-12-23T06:00:00Z --seed 1 "
                              "--language English --culture en-US --script script.txt",
                          {{"XDG_CACHE_HOME", (dir / cache).string()}});
    };
    ProgramResult r = run("cache");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto kept = KeptSprites(dir / "cache");
    // Guards the comparisons below, which would hold trivially if nothing had been kept.
    EXPECT_GT(kept.size(), 10u);
    EXPECT_FALSE(std::filesystem::exists(dir / "save" / "sprite-cache"));
    // The distance from the first entry to the end iterator is the number of entries directly
    // inside the save folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "save"),
                            std::filesystem::directory_iterator()),
              1)
        << "the save's folder holds the save alone";

    r = run("cache");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string withKept = run_test::ReadFile(dir / "shot.png");
    // Nothing was rasterised again, so nothing was written again.
    EXPECT_EQ(KeptSprites(dir / "cache"), kept);

    // The third run starts with no kept sprites and has to make them all again; its picture is the
    // one to match against the picture drawn from kept ones.
    r = run("empty-cache");
    ASSERT_EQ(r.status, 0) << r.err;
    // Two empty reads would compare equal, so the picture must first be shown to hold something.
    EXPECT_FALSE(withKept.empty());
    // The comparison is wrapped in EXPECT_TRUE so that a failure prints the short message and not
    // the bytes of two pictures.
    EXPECT_TRUE(run_test::ReadFile(dir / "shot.png") == withKept)
        << "the kept sprites drew another picture";
    // Only the number is compared here, as the files of this cache were written later and their
    // times differ.
    EXPECT_EQ(KeptSprites(dir / "empty-cache").size(), kept.size());
}

}  // namespace
