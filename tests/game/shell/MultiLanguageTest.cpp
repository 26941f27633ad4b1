/*
 * Checks that the MultiLanguage component keeps the language chosen before the scene starts,
 * switches the texts when a button names another, and refuses names the sheet lacks. A small
 * two-language sheet is loaded, handed to the scene as a service and shown through one label, so
 * each test can compare the current language with the text on screen. The service and the language
 * must be in place before Start().
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/Localisation.h"
#include "engine/ui/LocalizedText.h"
#include "game/GameTestScene.h"
#include "game/shell/MultiLanguage.h"

using engine::Localisation;
using game::MultiLanguage;

namespace {

// The header row names the languages and the first column holds the keys, so the names passed to
// Language() must match a header exactly as written here.
constexpr const char* kSheet =
    "Key,English,Türkçe\n"
    "menu.settings,Settings,Ayarlar\n";

// A scene whose platform picked `platformPick` before it was created, as the app does from
// the system language or --language.
// The localisation outlives the scene whose texts listen to it.
struct SheetHolder {
    Localisation loc;
};

// SheetHolder comes first in the base list because bases are built in order and destroyed in
// reverse. As an ordinary member, the localisation would be gone before the scene that still
// refers to it.
struct Languages : SheetHolder, gametest::GameTestScene {
    engine::Text* label = nullptr;
    MultiLanguage* ml = nullptr;

    explicit Languages(const char* platformPick) {
        EXPECT_TRUE(loc.LoadSheetText("menu.csv", kSheet));
        if (platformPick) loc.SetLanguage(platformPick);
        scene->services.localisation = &loc;
        engine::SceneObject& o = scene->CreateObject("SettingsTitle");
        label = &o.Add<engine::Text>();
        o.Add<engine::LocalizedText>().key = "menu.settings";
        ml = &scene->CreateObject("MultiLanguage").Add<MultiLanguage>();
        scene->Start();
    }
};

}  // namespace

TEST(MultiLanguage, StartsInThePlatformsPick) {
    struct Case {
        const char* pick;  // null: the platform set nothing
        const char* language;
        const char* title;
    };
    const Case cases[] = {{"Türkçe", "Türkçe", "Ayarlar"},
                          {"English", "English", "Settings"},
                          {nullptr, "English", "Settings"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick ? c.pick : "none");
        Languages l(c.pick);
        EXPECT_EQ(l.loc.CurrentLanguage(), c.language);
        EXPECT_EQ(l.label->text, c.title);
    }
}

TEST(MultiLanguage, TheLanguageButtonsSwitchEveryLocalisedText) {
    Languages l("Türkçe");
    // The label is never touched directly: its new text has to arrive through LocalizedText,
    // without a restart of the scene.
    l.ml->Language("English");
    EXPECT_EQ(l.loc.CurrentLanguage(), "English");
    EXPECT_EQ(l.label->text, "Settings");
    l.ml->Language("Türkçe");
    EXPECT_EQ(l.label->text, "Ayarlar");
}

TEST(MultiLanguage, AnUnknownNameIsRefusedAndTheLanguageStays) {
    Languages l("Türkçe");
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    l.ml->Language("Deutsch");
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(l.loc.CurrentLanguage(), "Türkçe");
    EXPECT_EQ(l.label->text, "Ayarlar");
    EXPECT_FALSE(log.Texts(engine::LogLevel::Warning).empty());
}

TEST(MultiLanguage, TheChoiceIsNotSavedSoTheNextStartPicksAgain) {
    std::unique_ptr<engine::PreferenceStore> saved;
    {
        Languages l("Türkçe");
        l.ml->Language("English");
        // A few frames of play, so that a write put off until after the press would show up too.
        l.Run(0.1);
        EXPECT_TRUE(l.prefs->Entries().empty()) << "nothing written";
        // The store is taken out before the scene is destroyed, so the second scene below starts
        // on exactly what the first one left.
        saved = std::move(l.prefs);
    }
    Localisation loc;
    ASSERT_TRUE(loc.LoadSheetText("menu.csv", kSheet));
    loc.SetLanguage("Türkçe");  // the Turkish system, again
    gametest::GameTestScene next("en-US", std::move(saved));
    next.scene->services.localisation = &loc;
    next.scene->CreateObject("MultiLanguage").Add<MultiLanguage>();
    next.scene->Start();
    EXPECT_EQ(loc.CurrentLanguage(), "Türkçe");
}

TEST(MultiLanguage, WithoutLocalisationNothingBreaks) {
    gametest::GameTestScene s;
    s.scene->services.localisation = nullptr;
    auto& ml = s.scene->CreateObject("MultiLanguage").Add<MultiLanguage>();
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    s.scene->Start();
    ml.Language("English");
    engine::Log::SetConsoleEnabled(true);
    // Compares the whole list: one warning at the start and one for the press, in that order, and
    // no others.
    EXPECT_EQ(
        log.Texts(engine::LogLevel::Warning),
        (std::vector<std::string>{"MultiLanguage: no localisation, the texts stay as authored",
                                  "MultiLanguage: no localisation, cannot switch to \"English\""}));
}
