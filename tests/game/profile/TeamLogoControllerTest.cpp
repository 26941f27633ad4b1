/*
 * Drives a real TeamLogoController in a scene built from code and checks which pictures, texts and
 * saved values come out of it. ProfileScene builds and wires the objects but leaves Start to each
 * test, so a test can first put values in the preference store, choose a language or begin
 * capturing the log. After Start the tests call the controller's methods as the buttons would,
 * type through the scene's input, and read results back from sprites, labels and preferences.
 * TeamLogoController::instance is shared by the whole process, so a scene must be gone before the
 * next one's controller can take its place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Localisation.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/GameTestScene.h"
#include "game/profile/SaveKeys.h"
#include "game/profile/TeamLogoController.h"
#include "game/shell/UIManager.h"

namespace {

using engine::LogLevel;
using game::TeamLogoController;

// The two lists differ in length on purpose of the checks below: index 4 is a valid icon but one
// past the last background. The expected log texts spell out the counts 4 and 5, so adding a
// picture here means changing those texts too.
const std::vector<std::string> kBacks = {"logo/back-0.svg", "logo/back-1.svg", "logo/back-2.svg",
                                         "logo/back-3.svg"};
const std::vector<std::string> kIcons = {"logo/icon-0.svg", "logo/icon-1.svg", "logo/icon-2.svg",
                                         "logo/icon-3.svg", "logo/icon-4.svg"};

// The profile's part of the main screen: the panel with its logo and its two rows of choice
// buttons, the menu's logo and name, the name pop-up with its field, and the menu's one-line
// message pop-up.
struct ProfileScene {
    // A null store is handed on as it is, while a filled one lets a test start from saved values.
    // The button counts default to one per picture; a larger count gives buttons that have no
    // picture to show.
    explicit ProfileScene(std::unique_ptr<engine::PreferenceStore> store = nullptr,
                          size_t backButtons = kBacks.size(), size_t iconButtons = kIcons.size())
        : game("en-US", std::move(store)) {
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor. If the sheet fails to load, the failure is recorded and
        // the building goes on.
        EXPECT_TRUE(texts.LoadSheet(std::string(PT_CONTENT_DIR) + "/localisation/profile.csv"));
        engine::Scene& s = *game.scene;
        s.services.localisation = &texts;
        // The game's font has no football emoji.
        s.services.canShowCharacter = [](char32_t c) { return c != U'\u26BD'; };

        auto& menu = s.CreateObject("Menu");
        // The controller is given no pointer to this UIManager; the fixture keeps one so that
        // tests can look at the name pop-up and the message pop-up.
        ui = &menu.Add<game::UIManager>();
        ui->popUpName = &s.CreateObject("TeamNamePopUp");
        ui->popUpName->SetActive(false);
        ui->_popUpPanel = &s.CreateObject("PopUp");
        ui->_popUpPanel->SetActive(false);
        ui->_popUpPanelText = &s.CreateObject("PopUpText", ui->_popUpPanel).Add<engine::Text>();
        field = &s.CreateObject("NameField", ui->popUpName).Add<engine::InputField>();

        panel = &s.CreateObject("ProfilePanel");
        // Starts closed, so the first ProfilePanelOpen call in a test opens the panel and the
        // second closes it.
        panel->SetActive(false);
        auto& controller = s.CreateObject("Profile").Add<TeamLogoController>();
        controller.profilePanel = panel;
        controller.background = kBacks;
        controller.icon = kIcons;
        // Row parents its buttons to the panel member, so the panel has to be created before this
        // call.
        controller.backgroundParent = &Row("BackgroundChoices", backButtons);
        controller.iconParent = &Row("IconChoices", iconButtons);
        controller.teamLogo = &Logo("TeamLogo", panel);
        // Has no parent, unlike the panel's logo, so opening or closing the panel does not switch
        // it on or off.
        controller.menuTeamLogo = &Logo("MenuTeamLogo", nullptr);
        controller.menuTeamName = &s.CreateObject("ClubName").Add<engine::Text>();
        controller.profileTeamName = &s.CreateObject("TeamName", panel).Add<engine::Text>();
        controller.teamNameInput = field;
        logo = &controller;
    }

    // Builds one choice row in the shape the checks count on: child i is the button for picture i,
    // with an Image on the button itself.
    engine::SceneObject& Row(const std::string& name, size_t buttons) {
        engine::SceneObject& row = game.scene->CreateObject(name, panel);
        for (size_t i = 0; i < buttons; ++i) {
            engine::SceneObject& b = game.scene->CreateObject(name + std::to_string(i), &row);
            b.Add<engine::Image>();
            // The mark has to stay the button's first child, since Marked reads it as child 0. It
            // starts hidden, so a mark that shows was put there by the controller.
            game.scene->CreateObject("Selected", &b).SetActive(false);
        }
        return row;
    }
    // The order of creation matters: the background becomes child 0 and the icon child 1, which is
    // how Shown tells them apart.
    engine::SceneObject& Logo(const std::string& name, engine::SceneObject* parent) {
        engine::SceneObject& l = game.scene->CreateObject(name, parent);
        game.scene->CreateObject("Back", &l).Add<engine::Image>();
        game.scene->CreateObject("Icon", &l).Add<engine::Image>();
        return l;
    }

    // Looks the layer up by position without checking, so child must be 0 or 1 on an object made
    // by Logo.
    static std::string Layer(const engine::SceneObject* logo, size_t child) {
        return logo->Children()[child]->Get<engine::Image>()->sprite;
    }
    std::pair<std::string, std::string> Shown(const engine::SceneObject* l) const {
        return {Layer(l, 0), Layer(l, 1)};
    }
    std::pair<std::string, std::string> PanelLogo() const { return Shown(logo->teamLogo); }
    std::pair<std::string, std::string> MenuLogo() const { return Shown(logo->menuTeamLogo); }
    // The choice whose "Selected" mark shows, -1 for none (or more than one).
    static int Marked(const engine::SceneObject* row) {
        // With marks on buttons 1 and 3, marked becomes 1 and the loop then returns -1 at button
        // 3, so a test expecting one choice also fails when an old mark was left showing.
        int marked = -1;
        const auto& buttons = row->Children();
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->Children()[0]->ActiveSelf()) {
                if (marked >= 0) return -1;
                marked = static_cast<int>(i);
            }
        return marked;
    }
    // A closed pop-up gives an empty string whatever text it still holds, so an old message is not
    // taken for a new one.
    std::string Message() const {
        return ui->_popUpPanel->ActiveSelf() ? ui->_popUpPanelText->text : std::string();
    }
    // Lets the message pop-up close, so that the next one shows.
    void MessageGone() { game.Run(3); }
    // The whole text arrives as the input of a single frame. The field has to be focused first,
    // which is why tests open the name pop-up before typing.
    void Type(const std::string& text) {
        game.scene->Input().textTyped = text;
        game.Frame();
    }

    // The sheets outlive the scene, as the game's do.
    engine::Localisation texts;
    gametest::GameTestScene game;
    // These four point at things the scene owns. They dangle once game.scene is reset, so a test
    // that resets it must not follow them afterwards.
    game::UIManager* ui = nullptr;
    engine::InputField* field = nullptr;
    engine::SceneObject* panel = nullptr;
    TeamLogoController* logo = nullptr;
};

using Pair = std::pair<std::string, std::string>;

TEST(TeamLogoController, AFreshInstallShowsTheFirstBackgroundAndIconOnBothLogos) {
    ProfileScene p;
    p.game.scene->Start();
    EXPECT_EQ(TeamLogoController::instance, p.logo);
    EXPECT_EQ(p.PanelLogo(), Pair(kBacks[0], kIcons[0]));
    EXPECT_EQ(p.MenuLogo(), Pair(kBacks[0], kIcons[0]));
    // Each choice button shows its own picture; the first of each row is marked.
    for (size_t i = 0; i < kBacks.size(); ++i)
        EXPECT_EQ(p.logo->backgroundParent->Children()[i]->Get<engine::Image>()->sprite, kBacks[i]);
    for (size_t i = 0; i < kIcons.size(); ++i)
        EXPECT_EQ(p.logo->iconParent->Children()[i]->Get<engine::Image>()->sprite, kIcons[i]);
    EXPECT_EQ(ProfileScene::Marked(p.logo->backgroundParent), 0);
    EXPECT_EQ(ProfileScene::Marked(p.logo->iconParent), 0);
    // Showing the defaults must not save them: the keys stay absent until the player chooses.
    EXPECT_FALSE(p.game.prefs->HasKey(game::kTeamLogoBackKey));
    EXPECT_FALSE(p.game.prefs->HasKey(game::kTeamLogoIconKey));
}

TEST(TeamLogoController, AChoiceShowsOnThePanelAtOnceAndOnTheMenuWhenThePanelCloses) {
    ProfileScene p;
    p.game.scene->Start();
    p.logo->ProfilePanelOpen();
    EXPECT_TRUE(p.panel->ActiveSelf());

    p.logo->SelectBackground(3);
    EXPECT_EQ(p.PanelLogo(), Pair(kBacks[3], kIcons[0]));
    EXPECT_EQ(p.game.prefs->GetInt(game::kTeamLogoBackKey), 3);
    EXPECT_EQ(ProfileScene::Marked(p.logo->backgroundParent), 3);
    p.logo->SelectIcon(4);
    EXPECT_EQ(p.PanelLogo(), Pair(kBacks[3], kIcons[4]));
    EXPECT_EQ(p.game.prefs->GetInt(game::kTeamLogoIconKey), 4);
    EXPECT_EQ(ProfileScene::Marked(p.logo->iconParent), 4);
    // A whole frame passes with the panel still open, to show that no per-frame update carries the
    // choice over to the menu.
    p.game.Frame();
    EXPECT_EQ(p.MenuLogo(), Pair(kBacks[0], kIcons[0])) << "not before the panel closes";

    // The same call as before, now closing the panel; this is the moment the menu's logo takes
    // over the new pair.
    p.logo->ProfilePanelOpen();
    EXPECT_FALSE(p.panel->ActiveSelf());
    EXPECT_EQ(p.MenuLogo(), Pair(kBacks[3], kIcons[4]));
}

TEST(TeamLogoController, ARestartShowsTheSavedPair) {
    std::unique_ptr<engine::PreferenceStore> store;
    {
        ProfileScene first;
        first.game.scene->Start();
        // Chosen without opening the panel: saving depends only on the choice, and the menu gets
        // the pair at the next start.
        first.logo->SelectBackground(2);
        first.logo->SelectIcon(1);
        first.game.Frame();
        // The scene goes before its preferences are moved out, so nothing in it is left to use a
        // store it no longer has. It also frees TeamLogoController::instance for the second
        // scene's controller.
        first.game.scene.reset();
        store = std::move(first.game.prefs);
    }
    ProfileScene again(std::move(store));
    again.game.scene->Start();
    EXPECT_EQ(again.PanelLogo(), Pair(kBacks[2], kIcons[1]));
    EXPECT_EQ(again.MenuLogo(), Pair(kBacks[2], kIcons[1]));
    EXPECT_EQ(ProfileScene::Marked(again.logo->backgroundParent), 2);
    EXPECT_EQ(ProfileScene::Marked(again.logo->iconParent), 1);
}

TEST(TeamLogoController, ASavedIndexOutsideTheListsShowsTheFirstAndStaysSaved) {
    // The pairs cover one value past each end, far outside, and a good value beside a bad one. In
    // {4, 1} only the background falls back, in {2, 5} only the icon, and in the other two both
    // do.
    const struct { int back, icon; } cases[] = {{4, 1}, {-1, 9}, {2, 5}, {1000000, -7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.back) + " " + std::to_string(c.icon));
        auto store = engine::PreferenceStore::InMemory();
        store->SetInt(game::kTeamLogoBackKey, c.back);
        store->SetInt(game::kTeamLogoIconKey, c.icon);
        ProfileScene p(std::move(store));
        engine::Log::SetConsoleEnabled(false);
        // Capturing begins after the scene is built, so it holds what Start logs. The console is
        // switched off meanwhile to keep the expected warnings out of the test output.
        engine::LogCapture log;
        p.game.scene->Start();
        engine::Log::SetConsoleEnabled(true);
        const bool backFits = c.back >= 0 && c.back < static_cast<int>(kBacks.size());
        const bool iconFits = c.icon >= 0 && c.icon < static_cast<int>(kIcons.size());
        // For {4, 1}, 4 is not below 4, so the background is kBacks[0], while 1 is below 5 and the
        // icon stays kIcons[1]. Each half falls back by itself.
        const Pair expected(kBacks[backFits ? static_cast<size_t>(c.back) : 0],
                            kIcons[iconFits ? static_cast<size_t>(c.icon) : 0]);
        EXPECT_EQ(p.PanelLogo(), expected);
        EXPECT_EQ(p.MenuLogo(), expected);
        // The crest the other floors show (the match screen, the ranks) is the same one.
        EXPECT_EQ(p.logo->SavedCrestSprites(),
                  (std::vector<std::string>{expected.first, expected.second}));
        // Comparing with !backFits checks both directions: a bad index must be warned about, and a
        // good one must not be.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Saved TeamLogoBack " + std::to_string(c.back) +
                                                      " is not one of the 4 authored; showing 0"),
                  !backFits);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Saved TeamLogoIcon " + std::to_string(c.icon) +
                                                      " is not one of the 5 authored; showing 0"),
                  !iconFits);
        EXPECT_EQ(p.game.prefs->GetInt(game::kTeamLogoBackKey), c.back);
        EXPECT_EQ(p.game.prefs->GetInt(game::kTeamLogoIconKey), c.icon);
    }
}

TEST(TeamLogoController, ButtonsWithoutAPictureAreHiddenAndBadChoicesRefused) {
    // Six background buttons for four pictures: buttons 4 and 5 have nothing to show, and each is
    // hidden with one logged error, which makes the two errors expected below.
    ProfileScene p(nullptr, kBacks.size() + 2, kIcons.size());
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    p.game.scene->Start();
    const auto& backs = p.logo->backgroundParent->Children();
    EXPECT_TRUE(backs[3]->ActiveSelf());
    EXPECT_FALSE(backs[4]->ActiveSelf());
    EXPECT_FALSE(backs[5]->ActiveSelf());
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);

    log.Clear();
    // Button 4 exists in this row but picture 4 does not, so the choice has to be judged by the
    // list of pictures and not by the buttons.
    p.logo->SelectBackground(4);
    p.logo->SelectIcon(-1);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"TeamLogoController: there is no background 4",
                                        "TeamLogoController: there is no icon -1"}));
    EXPECT_EQ(p.PanelLogo(), Pair(kBacks[0], kIcons[0]));
    EXPECT_FALSE(p.game.prefs->HasKey(game::kTeamLogoBackKey));
    EXPECT_FALSE(p.game.prefs->HasKey(game::kTeamLogoIconKey));
}

TEST(TeamLogoController, TheNamePopUpStartsFromTheClubsNameWithTheKeyboardUp) {
    ProfileScene p;
    p.game.scene->Start();
    EXPECT_EQ(p.logo->menuTeamName->text, "FC PITCH");
    EXPECT_EQ(p.logo->profileTeamName->text, "FC PITCH");
    p.logo->OpenNamePopUp();
    EXPECT_TRUE(p.ui->popUpName->ActiveSelf());
    EXPECT_TRUE(p.field->Focused());
    // The labels show the default name, yet the field stays empty, so the default is not offered
    // as though the player had typed it.
    EXPECT_EQ(p.field->Value(), "") << "a club without a name starts from nothing";
    EXPECT_EQ(p.field->characterLimit, 20);

    p.Type("Moda FK");
    p.logo->ConfirmTeamName();
    EXPECT_FALSE(p.ui->popUpName->ActiveSelf());
    EXPECT_EQ(p.game.prefs->GetString(game::kTeamNameKey), "Moda FK");
    EXPECT_EQ(p.logo->menuTeamName->text, "Moda FK");
    EXPECT_EQ(p.logo->profileTeamName->text, "Moda FK");

    p.logo->OpenNamePopUp();
    EXPECT_EQ(p.field->Value(), "Moda FK");
}

TEST(TeamLogoController, NamesAreTakenOrRefusedWithAMessageInTheChosenLanguage) {
    struct Case {
        const char* label;
        std::string typed;
        const char* messageKey;  // null when the name is taken
        // Read only for names that are taken; for a refused name the test expects the old one to
        // remain.
        std::string saved;
    };
    const Case cases[] = {
        {"empty", "", "profile.name.empty", ""},
        {"spaces only", "    ", "profile.name.empty", ""},
        {"a tab", "FC\tModa", "profile.name.control", ""},
        {"a line break", "FC\nModa", "profile.name.control", ""},
        {"an emoji the font lacks", "FC \u26BD", "profile.name.unshowable", ""},
        {"Turkish letters", "Çiğli Güneşspor", nullptr, "Çiğli Güneşspor"},
        {"spaces around", "  Göztepe  ", nullptr, "Göztepe"},
        {"20 characters", "ABCDEFGHIJKLMNOPQRST", nullptr, "ABCDEFGHIJKLMNOPQRST"},
    };
    for (const char* language : {"English", "Türkçe"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + ": " + c.label);
            auto store = engine::PreferenceStore::InMemory();
            // A name saved beforehand makes a refusal visible: it must still be in the preferences
            // and on the menu afterwards.
            store->SetString(game::kTeamNameKey, "Old Name");
            ProfileScene p(std::move(store));
            p.texts.SetLanguage(language);
            p.game.scene->Start();
            p.logo->OpenNamePopUp();
            // The pop-up opens with "Old Name" in the field. Emptying it leaves just the typed
            // text to be judged, and makes the "empty" case truly empty.
            p.field->SetValue("");
            p.Type(c.typed);
            p.logo->ConfirmTeamName();
            if (c.messageKey) {
                EXPECT_EQ(p.Message(), p.texts.Get(c.messageKey, language));
                EXPECT_TRUE(p.ui->popUpName->ActiveSelf()) << "the player may try again";
                EXPECT_EQ(p.game.prefs->GetString(game::kTeamNameKey), "Old Name");
                EXPECT_EQ(p.logo->menuTeamName->text, "Old Name");
            } else {
                EXPECT_EQ(p.Message(), "");
                EXPECT_FALSE(p.ui->popUpName->ActiveSelf());
                EXPECT_EQ(p.game.prefs->GetString(game::kTeamNameKey), c.saved);
                EXPECT_EQ(p.logo->menuTeamName->text, c.saved);
            }
        }
    }
}

TEST(TeamLogoController, TheTwentyFirstCharacterIsLeftOutAndThePlayerToldWhy) {
    ProfileScene p;
    p.game.scene->Start();
    p.logo->OpenNamePopUp();
    // Twenty letters that take two bytes each in UTF-8, 40 bytes in all, so a limit counted in
    // bytes would cut this name short.
    p.Type("ĞÜŞİÖÇğüşıöçĞÜŞİÖÇğü");
    EXPECT_EQ(p.Message(), "");
    // The twenty-first character: the field keeps its twenty and the message appears while typing,
    // before any confirming.
    p.Type("x");
    EXPECT_EQ(p.field->Value(), "ĞÜŞİÖÇğüşıöçĞÜŞİÖÇğü");
    EXPECT_EQ(p.Message(), p.texts.Get("profile.name.toolong"));
    p.MessageGone();
    p.logo->ConfirmTeamName();
    EXPECT_EQ(p.game.prefs->GetString(game::kTeamNameKey), "ĞÜŞİÖÇğüşıöçĞÜŞİÖÇğü");
}

TEST(TeamLogoController, ASavedNameThatBreaksTheRulesShowsTheDefaultAndStaysSaved) {
    auto store = engine::PreferenceStore::InMemory();
    // Forty characters, twice the limit of 20, as a save changed outside the name pop-up could
    // hold.
    store->SetString(game::kTeamNameKey, "A name far longer than twenty characters");
    ProfileScene p(std::move(store));
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    p.game.scene->Start();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(p.logo->menuTeamName->text, "FC PITCH");
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    p.logo->OpenNamePopUp();
    // The refused name is not put in the field either; the player starts from nothing, as a club
    // without a name does.
    EXPECT_EQ(p.field->Value(), "");
    EXPECT_EQ(p.game.prefs->GetString(game::kTeamNameKey),
              "A name far longer than twenty characters");
    // The default name follows the language.
    p.texts.SetLanguage("Türkçe");
    // No frame runs after SetLanguage, so the label has to change within that call.
    EXPECT_EQ(p.logo->menuTeamName->text, p.texts.Get("profile.name.default", "Türkçe"));
}

TEST(TeamLogoController, ASecondControllerGivesWay) {
    ProfileScene p;
    // Added after the fixture's controller and left without any of its fields set, so it must step
    // aside without needing them.
    auto& second = p.game.scene->CreateObject("Second").Add<TeamLogoController>();
    p.game.scene->Start();
    p.game.Frame();
    EXPECT_EQ(TeamLogoController::instance, p.logo);
    EXPECT_NE(TeamLogoController::instance, &second);
    p.game.scene.reset();
    // With the scene gone the shared pointer must be null again, or the next scene's controller
    // would find a destroyed one in its place.
    EXPECT_EQ(TeamLogoController::instance, nullptr);
}

}  // namespace
