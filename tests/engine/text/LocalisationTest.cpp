/*
 * Drives a Localisation object from the outside: CSV sheets go in through LoadSheet or
 * LoadSheetText, and the tests read back texts, language names, listener calls and log lines. The
 * fixture pairs a fresh object with a LogCapture, so a refused sheet or a missing key is judged by
 * its exact message as well as by the returned value. A sheet is loaded before SetLanguage is
 * expected to succeed, because the known languages come from the sheet headers.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/Localisation.h"

namespace {

using engine::Localisation;
using engine::LogCapture;
using engine::LogLevel;
using Strings = std::vector<std::string>;

// Literal joining builds the path, so PT_FIXTURES_DIR has to be a string literal without a closing
// slash.
const std::string kMenu = PT_FIXTURES_DIR "/localisation/menu.csv";
const std::string kExtra = PT_FIXTURES_DIR "/localisation/extra.csv";

class LocalisationTest : public testing::Test {
  protected:
    // The console switch is a static one shared by the whole process, so TearDown turns it on
    // again for tests outside this fixture.
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    Localisation loc;
    LogCapture log;
};

TEST_F(LocalisationTest, ReadsASheetAndSwitchesLanguage) {
    ASSERT_TRUE(loc.LoadSheet(kMenu));
    EXPECT_EQ(loc.Languages(), (Strings{"English", "Türkçe"}));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.Get("menu.play"), "Play");
    EXPECT_EQ(loc.Get("menu.greeting"), "Hello, coach!");

    ASSERT_TRUE(loc.SetLanguage("Türkçe"));
    EXPECT_EQ(loc.CurrentLanguage(), "Türkçe");
    EXPECT_EQ(loc.Get("menu.play"), "Oyna");
    EXPECT_EQ(loc.Get("menu.shop"), "Mağaza");
    EXPECT_EQ(loc.Get("menu.help"), "Altın için\nsahaya dokun");
    EXPECT_EQ(loc.Get("menu.settings"), "Settings");  // empty Turkish cell: the English text
    EXPECT_EQ(loc.Get("menu.play", "English"), "Play");
    // A language no sheet has falls back to the English text, and the empty log below shows that
    // this costs no warning.
    EXPECT_EQ(loc.Get("menu.play", "Deutsch"), "Play");
    EXPECT_TRUE(loc.HasKey("menu.help"));
    // "Key" is the first cell of the header row, which must not be stored as an entry.
    EXPECT_FALSE(loc.HasKey("Key"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalisationTest, AMissingKeyGivesTheKeyAndOneWarning) {
    ASSERT_TRUE(loc.LoadSheet(kMenu));
    EXPECT_EQ(loc.Get("menu.nope"), "menu.nope");
    EXPECT_EQ(loc.Get("menu.nope", "Türkçe"), "menu.nope");
    EXPECT_EQ(loc.Get("other.nope"), "other.nope");
    EXPECT_FALSE(loc.HasKey("menu.nope"));
    // Three failed lookups leave two warnings: "menu.nope" was asked for in two languages but is
    // reported once per key. HasKey adds none.
    EXPECT_EQ(log.Texts(LogLevel::Warning), (Strings{"Missing localisation key \"menu.nope\"",
                                                     "Missing localisation key \"other.nope\""}));
}

TEST_F(LocalisationTest, ATextEmptyInEveryLanguageGivesTheKey) {
    ASSERT_TRUE(loc.LoadSheetText("t.csv", "Key,English,Türkçe\nblank,,\nturkish,,Yalnız\n"));
    ASSERT_TRUE(loc.SetLanguage("Türkçe"));
    EXPECT_EQ(loc.Get("turkish"), "Yalnız");
    // The fallback runs towards English only. An English request does not borrow the Turkish text,
    // so the key itself comes back.
    EXPECT_EQ(loc.Get("turkish", "English"), "turkish");
    EXPECT_EQ(loc.Get("blank"), "blank");
    EXPECT_TRUE(log.Lines().empty());  // the key exists: no missing-key warning
}

TEST_F(LocalisationTest, ListenersHearEachChangeOnce) {
    ASSERT_TRUE(loc.LoadSheet(kMenu));
    int first = 0, second = 0;
    loc.AddLanguageListener([&] { ++first; });
    const Localisation::ListenerId id = loc.AddLanguageListener([&] { ++second; });

    ASSERT_TRUE(loc.SetLanguage("Türkçe"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // Choosing the current language again succeeds, while an unknown one fails and leaves the
    // language as it was. Neither reaches the listeners, so both counts stay at 1.
    EXPECT_TRUE(loc.SetLanguage("Türkçe"));  // no change, no call
    EXPECT_FALSE(loc.SetLanguage("Deutsch"));
    EXPECT_EQ(loc.CurrentLanguage(), "Türkçe");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              Strings{"Unknown language \"Deutsch\"; the language stays \"Türkçe\""});

    loc.RemoveLanguageListener(id);
    ASSERT_TRUE(loc.SetLanguage("English"));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(LocalisationTest, ListenersMayAddAndRemoveListenersWhileCalled) {
    ASSERT_TRUE(loc.LoadSheet(kMenu));
    std::vector<std::string> calls;
    // Both ids are captured by reference and declared before the lambdas, because each gets its
    // value only when AddLanguageListener returns. The lambdas read them later, during
    // SetLanguage.
    Localisation::ListenerId self = 0, victim = 0;
    self = loc.AddLanguageListener([&] {
        calls.push_back("self");
        loc.RemoveLanguageListener(self);
    });
    loc.AddLanguageListener([&] {
        calls.push_back("remover");
        loc.RemoveLanguageListener(victim);
        loc.AddLanguageListener([&] { calls.push_back("added"); });
    });
    victim = loc.AddLanguageListener([&] { calls.push_back("victim"); });

    ASSERT_TRUE(loc.SetLanguage("Türkçe"));
    // The victim stands behind the remover, so its removal counts within the same round. A
    // listener added during a round waits for the next one.
    EXPECT_EQ(calls, (Strings{"self", "remover"}));
    calls.clear();
    ASSERT_TRUE(loc.SetLanguage("English"));
    // The remover runs again here, removes the same id a second time and adds a second "added"
    // listener. Only the one from the first round is heard, hence a single entry.
    EXPECT_EQ(calls, (Strings{"remover", "added"}));
}

// A removal finds its listener wherever it stands, also after the list was compacted; an id
// removed twice, or never given, takes no other listener with it.
TEST_F(LocalisationTest, RemovingTakesExactlyThatListenerAndOnlyOnce) {
    ASSERT_TRUE(loc.LoadSheet(kMenu));
    constexpr int kCount = 100;
    std::vector<int> calls(kCount, 0);
    std::vector<Localisation::ListenerId> ids;
    // The index is captured by value, so listener i keeps counting into its own slot after the
    // loop moves on.
    for (int i = 0; i < kCount; ++i)
        ids.push_back(loc.AddLanguageListener([&calls, i] { ++calls[static_cast<size_t>(i)]; }));
    // All but the multiples of ten go, from the back: the list compacts on the way.
    for (int i = kCount - 1; i >= 0; --i)
        if (i % 10 != 0) loc.RemoveLanguageListener(ids[static_cast<size_t>(i)]);
    loc.RemoveLanguageListener(ids[1]);  // removed already
    loc.RemoveLanguageListener(0);       // never given
    loc.RemoveLanguageListener(-7);
    // 100 listeners less the 90 removed leave 10. The three calls above must not change that.
    EXPECT_EQ(loc.ListenerCount(), 10u);
    // This one counts into slot 1, whose first listener is gone, so a 1 there can only come from
    // the new listener.
    const Localisation::ListenerId late = loc.AddLanguageListener([&calls] { ++calls[1]; });
    ASSERT_TRUE(loc.SetLanguage("Türkçe"));
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(calls[static_cast<size_t>(i)], i % 10 == 0 || i == 1 ? 1 : 0) << i;
    loc.RemoveLanguageListener(ids[0]);
    loc.RemoveLanguageListener(late);
    ASSERT_TRUE(loc.SetLanguage("English"));
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(calls[1], 1);
    EXPECT_EQ(calls[10], 2);
    // Ten survivors plus the late one, less the two just removed, make 9.
    EXPECT_EQ(loc.ListenerCount(), 9u);
}

TEST_F(LocalisationTest, ALaterSheetAddsKeysAndReplacesDuplicates) {
    ASSERT_TRUE(loc.LoadSheet(kMenu));
    ASSERT_TRUE(loc.LoadSheet(kExtra));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              Strings{kExtra +
                      ":2: the key \"menu.shop\" is defined again; this row replaces the earlier "
                      "one"});
    ASSERT_TRUE(loc.SetLanguage("Türkçe"));
    EXPECT_EQ(loc.Get("menu.shop"), "Dükkan");
    EXPECT_EQ(loc.Get("quest.title"), "Görevler");
    EXPECT_EQ(loc.Get("menu.play"), "Oyna");

    // A new language column joins the list; its empty cells fall back to English.
    ASSERT_TRUE(loc.LoadSheetText("de.csv", "Key,Türkçe,Deutsch\nde.only,Sadece,Nur\n"));
    // Columns are matched by name, not position: Türkçe is the second column here and the third in
    // other sheets. Only Deutsch is new, and it goes to the end of the list.
    EXPECT_EQ(loc.Languages(), (Strings{"English", "Türkçe", "Deutsch"}));
    ASSERT_TRUE(loc.SetLanguage("Deutsch"));
    EXPECT_EQ(loc.Get("de.only"), "Nur");
    EXPECT_EQ(loc.Get("menu.play"), "Play");
    // That sheet has no English column, so there is no English text to fall back on and the key is
    // returned.
    EXPECT_EQ(loc.Get("de.only", "English"), "de.only");
}

TEST_F(LocalisationTest, ABadSheetNamesFileAndLineAndAddsNothing) {
    struct Case {
        std::string file;
        std::string error;
    };
    const std::string dir = PT_FIXTURES_DIR "/localisation/";
    const Case cases[] = {
        {dir + "broken_quote.csv", dir + "broken_quote.csv:3: unterminated quoted field"},
        {dir + "no_key_column.csv",
         dir + "no_key_column.csv:1: the first column must be \"Key\", found \"Id\""},
        {dir + "wrong_columns.csv",
         dir + "wrong_columns.csv:4: the row has 2 columns, the header has 3"},
        {dir + "absent.csv", dir + "absent.csv: cannot open file"},
    };
    // A good sheet goes in first, so each failed load can be seen to leave its languages and texts
    // untouched.
    ASSERT_TRUE(loc.LoadSheet(kMenu));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        log.Clear();
        EXPECT_FALSE(loc.LoadSheet(c.file));
        EXPECT_EQ(log.Texts(LogLevel::Error), Strings{c.error});
        EXPECT_FALSE(loc.HasKey("bad.first"));
        EXPECT_EQ(loc.Languages(), (Strings{"English", "Türkçe"}));
        EXPECT_EQ(loc.Get("menu.play"), "Play");
    }
}

TEST_F(LocalisationTest, RejectsMalformedSheetText) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "s.csv:1: the sheet has no header row"},
        {"\n,,\n", "s.csv:1: the sheet has no header row"},
        {"Key\na\n", "s.csv:1: the sheet has no language columns"},
        {"key,English\n", "s.csv:1: the first column must be \"Key\", found \"key\""},
        {"Key,English,\n", "s.csv:1: column 3 has no language name"},
        {"Key,English,English\n", "s.csv:1: the language \"English\" has two columns"},
        {"Key,English\nok,Fine\n,Orphan\n", "s.csv:3: the row has no key"},
        {"Key,English\nok,Fine,Extra\n", "s.csv:2: the row has 3 columns, the header has 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        EXPECT_FALSE(loc.LoadSheetText("s.csv", c.text));
        EXPECT_EQ(log.Texts(LogLevel::Error), Strings{c.error});
        // In the orphan case the row "ok" is well formed and stands before the bad one, yet it
        // must not be kept: a sheet is taken whole or not at all.
        EXPECT_FALSE(loc.HasKey("ok"));
        EXPECT_TRUE(loc.Languages().empty());
    }
    // Blank rows anywhere are skipped, also before the header.
    EXPECT_TRUE(loc.LoadSheetText("s.csv", "\n,\nKey,English\n\nok,Fine\n,\n"));
    EXPECT_EQ(loc.Get("ok"), "Fine");
}

TEST_F(LocalisationTest, ReportsKeysMissingALanguage) {
    ASSERT_TRUE(loc.LoadSheet(kMenu));
    ASSERT_TRUE(loc.LoadSheetText("t.csv", "Key,English,Türkçe\nonly.turkish,,Türkçe metin\n"));
    EXPECT_EQ(loc.KeysMissingLanguage("Türkçe"), Strings{"menu.settings"});
    EXPECT_EQ(loc.KeysMissingLanguage("English"), Strings{"only.turkish"});
    // No sheet has Deutsch, so every key counts as missing: five from the menu sheet plus
    // "only.turkish". A key added to menu.csv changes this number.
    EXPECT_EQ(loc.KeysMissingLanguage("Deutsch").size(), 6u);
}

TEST(Localisation, SystemLanguageIsTurkishForTurkishLocales) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // Letter case is ignored, and the language part ends at "-", "_" or the end of the text. It
    // must match as a whole: "trv" begins with "tr" but gives English.
    const Case cases[] = {
        {"tr", "Türkçe"},          {"tr-TR", "Türkçe"},  {"TR_tr", "Türkçe"},
        {"tr_TR.UTF-8", "Türkçe"}, {"en-US", "English"}, {"", "English"},
        {"de_DE", "English"},      {"t", "English"},     {"trv", "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Localisation::SystemLanguageFor(c.locale), c.language);
    }
}

}  // namespace
