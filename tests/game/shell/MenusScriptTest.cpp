#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "game/ScriptedRun.h"

using gametest::GameOptions;
using gametest::PrintedSave;
using gametest::ScriptOption;

namespace {

// No language nor culture: some cases let the program pick them from the system.
std::string Common(const run_test::TempDir& dir) {
    return GameOptions(dir, {.seed = 5, .language = "", .culture = ""});
}

// Sets the system language the program sees for the life of the object.
class SystemLanguage {
  public:
    // Changes the environment of the test process itself, so the object has to be created before
    // RunProgram is called and must live until it returns.
    explicit SystemLanguage(const char* locale) {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            // Copied into a string at once, because the pointer from getenv may no longer hold the
            // old value after setenv. An empty optional keeps "not set" apart from "set to an
            // empty value".
            saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            setenv(name, locale, 1);
        }
    }
    ~SystemLanguage() {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            // Entry i of the saved values belongs to name i. A variable that was missing is
            // removed again, since leaving it empty would not be the same environment.
            if (saved[i])
                setenv(kNames[i], saved[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }

  private:
    // Gettext's order of precedence, highest first. Setting all four keeps a value from the
    // tester's own shell from overruling the locale under test.
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
};

}  // namespace

TEST(MenusScript, PanelsLanguageRepairAndGiftsInTheMainScene) {
    run_test::TempDir dir;
    const auto run = run_test::RunProgram(
        dir.path, Common(dir) + " --language English" + ScriptOption("menus.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "shop-open.png"));
    const PrintedSave save(dir);
    EXPECT_TRUE(save.Holds("FixPanel\tint\t1")) << "a new club needs no repair";
    EXPECT_FALSE(save.HasKey("Increment")) << save;
    // The update gift makes up for an old fault: a new club is not owed it.
    EXPECT_TRUE(save.Holds("bugfixgift\tint\t2")) << save;
    // 5000 to start and 100 from the sponsor (once per ten minutes); the squad's passive
    // income adds a few gold a second while the script runs.
    const double gold = save.Gold();
    EXPECT_GE(gold, 5100) << save;
    EXPECT_LT(gold, 5100 + 1000) << save;
    EXPECT_FALSE(save.HasKey("discordGift")) << "no link was opened";

    const auto again = run_test::RunProgram(
        dir.path, Common(dir) + " --language English" + ScriptOption("menus-again.txt"));
    ASSERT_EQ(again.status, 0) << again.err;
    const double later = PrintedSave(dir).Gold();
    EXPECT_GE(later, gold);
    EXPECT_LT(later, gold + 1000) << "no gift is paid twice";
}

TEST(MenusScript, ARefusedExchangeShowsThePopUpForAboutTwoSeconds) {
    run_test::TempDir dir;
    const auto run = run_test::RunProgram(
        dir.path, Common(dir) + " --language English" + ScriptOption("menus-popup.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
}

TEST(MenusScript, TheStartingLanguageFollowsTheSystemUnlessTheCommandLineNamesOne) {
    struct Case {
        const char* locale;
        const char* option;
        const char* script;
    };
    const Case cases[] = {{"tr_TR.UTF-8", "", "menus-starts-turkish.txt"},
                          {"de_DE.UTF-8", "", "menus-starts-english.txt"},
                          {"en_US.UTF-8", "", "menus-starts-english.txt"},
                          {"tr_TR.UTF-8", "--language English", "menus-starts-english.txt"},
                          {"en_US.UTF-8", "--language Türkçe", "menus-starts-turkish.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.option);
        SystemLanguage system(c.locale);
        run_test::TempDir dir;
        // The culture is fixed, so the language is the one thing the cases vary. German has no
        // texts here and falls back to English; a language on the command line beats the system's.
        const auto run = run_test::RunProgram(
            dir.path, Common(dir) + " --culture en-US " + c.option + ScriptOption(c.script));
        EXPECT_EQ(run.status, 0) << run.err;
    }
}

// A new player's tour in each language with its own number style: texts, amounts and refusals.
TEST(MenusScript, ANewPlayersTourShowsTheLanguagesTextsAndNumbersAndEveryRefusal) {
    struct Case {
        const char* options;
        const char* script;
        const char* lastPicture;
    };
    const Case cases[] = {
        {"--culture en-US --language English", "tour-english.txt", "tour-en-08-name.png"},
        {"--culture tr-TR --language Türkçe", "tour-turkish.txt", "tour-tr-08-name.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        run_test::TempDir dir;
        const auto run =
            run_test::RunProgram(dir.path, Common(dir) + " " + c.options + ScriptOption(c.script));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::filesystem::exists(dir / c.lastPicture));
    }
}

// The display choices are made in the settings in both languages, and the next start has them
// all again.
TEST(MenusScript, TheDisplayChoicesAreMadeInBothLanguagesAndLastAcrossStarts) {
    for (const auto& [language, culture] : gametest::kShownLanguages) {
        SCOPED_TRACE(language);
        run_test::TempDir dir;
        const auto run = run_test::RunProgram(
            dir.path, GameOptions(dir, {.language = language, .culture = culture}) +
                          ScriptOption("readme-settings.txt"));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::filesystem::exists(dir / "settings-display.png"));
        EXPECT_TRUE(std::filesystem::exists(dir / "settings-large-text.png"));
        const PrintedSave save(dir);
        EXPECT_TRUE(save.Holds("NumberStyle\tint\t1")) << save;
        EXPECT_TRUE(save.Holds("ReducedMotion\tint\t1")) << save;
        EXPECT_TRUE(save.Holds("LargeText\tint\t1")) << save;
        if (std::string(language) != "English") continue;
        const auto again = run_test::RunProgram(
            dir.path, GameOptions(dir, {.language = language, .culture = culture}) +
                          ScriptOption("menus-settings-again.txt"));
        EXPECT_EQ(again.status, 0) << again.err;
    }
}

// The sound choices are made in the settings in both languages, and the next start has them
// all again.
TEST(MenusScript, TheSoundChoicesAreMadeInBothLanguagesAndLastAcrossStarts) {
    for (const auto& [language, culture] : gametest::kShownLanguages) {
        SCOPED_TRACE(language);
        run_test::TempDir dir;
        const auto run = run_test::RunProgram(
            dir.path, GameOptions(dir, {.language = language, .culture = culture}) +
                          ScriptOption("readme-sound.txt"));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::filesystem::exists(dir / "settings-sound.png"));
        const PrintedSave save(dir);
        gametest::ExpectLines(save,
                              {"MusicOff\tint\t1", "SoundVolume\tint\t60", "MusicVolume\tint\t60"});
        EXPECT_FALSE(save.Holds("SoundOff\tint\t1")) << save;
        if (std::string(language) != "English") continue;
        const auto again = run_test::RunProgram(
            dir.path, GameOptions(dir, {.language = language, .culture = culture}) +
                          ScriptOption("menus-sound-again.txt"));
        EXPECT_EQ(again.status, 0) << again.err;
    }
}

// The menu's dots show what waits to be claimed and go once it is claimed, in both languages.
TEST(MenusScript, TheMenuDotsFollowWhatCanBeClaimed) {
    for (const auto& [language, culture] : gametest::kShownLanguages) {
        SCOPED_TRACE(language);
        run_test::TempDir dir;
        const auto run = run_test::RunProgram(
            dir.path, GameOptions(dir, {.language = language, .culture = culture}) +
                          ScriptOption("readme-badges.txt"));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::filesystem::exists(dir / "badges.png"));
    }
}

TEST(MenusScript, TheOpenTabIsMarked) {
    run_test::TempDir dir;
    const auto run =
        run_test::RunProgram(dir.path, GameOptions(dir) + ScriptOption("menus-tab-highlight.txt"));
    EXPECT_EQ(run.status, 0) << run.err;
}
