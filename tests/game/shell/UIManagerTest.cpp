#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Localisation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/GameTestScene.h"
#include "game/economy/DataManager.h"
#include "game/shell/OutsideLinks.h"
#include "game/shell/UIManager.h"
#include "game/squad/UpgradeSO.h"

using engine::LogCapture;
using engine::LogLevel;
using game::DataManager;
using game::UIManager;

namespace {

// The main screen's menu over an economy, with a browser that records what it was asked to
// open.
struct Menu : gametest::GameTestScene {
    using GameTestScene::GameTestScene;

    engine::SceneObject& Panel(const char* name) {
        engine::SceneObject& o = scene->CreateObject(name);
        o.SetActive(false);
        return o;
    }

    engine::SceneObject& settings = Panel("Settings");
    engine::SceneObject& inbox = Panel("Inbox");
    engine::SceneObject& quests = Panel("Quests");
    engine::SceneObject& clubHouse = Panel("ClubHouse");
    engine::SceneObject& fix = Panel("Fix");
    engine::SceneObject& name = Panel("Name");
    engine::SceneObject& popUp = Panel("PopUp");
    engine::Text& popUpText = scene->CreateObject("PopUpText", &popUp).Add<engine::Text>();
    engine::Slider& power = scene->CreateObject("Power").Add<engine::Slider>();
    engine::Button& giftButton = scene->CreateObject("Gift").Add<engine::Button>();
    game::OutsideLinks links{"https://discord.gg/pitch", "https://facebook.com/pitch",
                             "https://play.google.com/store/apps/details?id=pitch"};
    std::vector<std::string> opened;
    bool browserWorks = true;
    std::vector<game::UpgradeSO> catalogue;
    DataManager* dm = nullptr;
    UIManager* ui = nullptr;

    UIManager& Make() {
        scene->services.openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return browserWorks;
        };
        auto& d = scene->CreateObject("DataManager").Add<DataManager>();
        for (const auto& p : catalogue) d.upgrades.push_back(&p);
        dm = &d;
        auto& u = scene->CreateObject("UIManager").Add<UIManager>();
        u.powerSlider = &power;
        u.settingsPanel = &settings;
        u.fixPanel = &fix;
        u.popUpName = &name;
        u.inboxPanel = &inbox;
        u.questPanel = &quests;
        u.clubHousePanel = &clubHouse;
        u._popUpPanel = &popUp;
        u._popUpPanelText = &popUpText;
        u.links = &links;
        u.updateGiftButton = &giftButton;
        ui = &u;
        return u;
    }
    UIManager& Started() {
        Make();
        scene->Start();
        return *ui;
    }
    // The smallest and largest scale of the object (x axis) over the next seconds of play.
    std::pair<float, float> ScaleRange(engine::SceneObject& o, double seconds) {
        float lo = o.scale.x, hi = o.scale.x;
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frame();
            lo = std::min(lo, o.scale.x);
            hi = std::max(hi, o.scale.x);
        }
        return {lo, hi};
    }
};

}  // namespace

TEST(UIManager, EachPanelButtonScalesItsPanelInWithOvershootAndOutWithABackwardSwing) {
    struct Case {
        const char* what;
        void (UIManager::*toggle)();
        engine::SceneObject& (*panel)(Menu&);
    };
    const Case cases[] = {
        {"settings", &UIManager::GetSettingsPanel, [](Menu & m) -> auto& {return m.settings;
}
}
, {"inbox", &UIManager::GetInboxPanel, [](Menu& m) -> auto& {return m.inbox;
}
}
, {"quests", &UIManager::GetQuestPanel, [](Menu& m) -> auto& {return m.quests;
}
}
, {"club house", &UIManager::ClubHouse, [](Menu& m) -> auto& {return m.clubHouse;
}
}
,
}
;
for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Menu m;
    UIManager& ui = m.Started();
    engine::SceneObject& panel = c.panel(m);

    (ui.*c.toggle)();
    EXPECT_TRUE(panel.ActiveSelf()) << "shown at once";
    EXPECT_EQ(panel.scale, engine::Vec3::All(0)) << "grows from nothing";
    const auto [openLo, openHi] = m.ScaleRange(panel, 0.25);
    EXPECT_GT(openHi, 1.0f) << "a small overshoot on the way in";
    EXPECT_EQ(panel.scale, engine::Vec3::One());
    EXPECT_TRUE(panel.ActiveSelf());

    (ui.*c.toggle)();
    EXPECT_TRUE(panel.ActiveSelf()) << "still shown while it shrinks";
    const auto [closeLo, closeHi] = m.ScaleRange(panel, 0.25);
    EXPECT_GT(closeHi, 1.0f) << "swings back before shrinking";
    EXPECT_FALSE(panel.ActiveSelf()) << "hidden once shrunk";
    EXPECT_EQ(panel.scale, engine::Vec3::All(0));
    (void)openLo;
    (void)closeLo;
}
}

TEST(UIManager, APressDuringTheOpeningClosesThePanelFromWhereItIs) {
    Menu m;
    UIManager& ui = m.Started();
    ui.GetSettingsPanel();
    m.Run(0.1);
    const float midway = m.settings.scale.x;
    EXPECT_GT(midway, 0.0f);
    ui.GetSettingsPanel();
    m.Frame();
    EXPECT_GT(m.settings.scale.x, 0.5f * midway) << "no jump: the shrink starts where it was";
    m.Run(0.25);
    EXPECT_FALSE(m.settings.ActiveSelf());
    m.Run(0.5);
    EXPECT_FALSE(m.settings.ActiveSelf()) << "the cancelled opening does not come back";
    EXPECT_EQ(m.scene->GetTweens().CountFor(m.settings), 0u);
}

TEST(UIManager, PopUpGrowsStaysAndShrinksAwayAfterAboutTwoSeconds) {
    Menu m;
    UIManager& ui = m.Started();
    ui.OpenPopUp("NOT ENOUGH GOLD");
    EXPECT_TRUE(m.popUp.ActiveSelf());
    EXPECT_EQ(m.popUp.scale, engine::Vec3::All(0));
    EXPECT_EQ(m.popUpText.text, "NOT ENOUGH GOLD");
    m.Run(0.2);
    EXPECT_TRUE(m.popUp.ActiveSelf());
    EXPECT_EQ(m.popUp.scale, engine::Vec3::One()) << "fully grown at 0.2 s";
    m.Run(0.9);  // 1.1 s: still
    EXPECT_EQ(m.popUp.scale, engine::Vec3::One());
    m.Run(1.0);  // 2.1 s: shrinking, still on screen
    EXPECT_TRUE(m.popUp.ActiveSelf());
    EXPECT_LT(m.popUp.scale.x, 1.0f);
    m.Run(0.2);  // 2.3 s
    EXPECT_FALSE(m.popUp.ActiveSelf());
}

TEST(UIManager, ASecondMessageClosesTheFirstAndShowsNothingNew) {
    Menu m;
    UIManager& ui = m.Started();
    ui.OpenPopUp("NOT ENOUGH GOLD");
    m.Run(0.5);
    ui.OpenPopUp("NOT ENOUGH ENERGY");
    EXPECT_EQ(m.popUpText.text, "NOT ENOUGH GOLD") << "the new text is not shown";
    m.Run(0.25);
    EXPECT_FALSE(m.popUp.ActiveSelf()) << "closed in 0.2 s";
    m.Run(3);
    EXPECT_FALSE(m.popUp.ActiveSelf()) << "and stays closed";
}

TEST(UIManager, AMessageAfterAClosedOneGetsItsWholeTime) {
    Menu m;
    UIManager& ui = m.Started();
    ui.OpenPopUp("NOT ENOUGH GOLD");
    m.Run(0.5);
    ui.OpenPopUp("NOT ENOUGH GEMS");  // closes the first
    m.Run(0.3);                       // 0.8 s
    ASSERT_FALSE(m.popUp.ActiveSelf());
    ui.OpenPopUp("ADDED TO FIRST 11");
    EXPECT_EQ(m.popUpText.text, "ADDED TO FIRST 11");
    // The first message's wait would have ended at 1.2 s; it must not cut this one short.
    m.Run(2.1);
    EXPECT_TRUE(m.popUp.ActiveSelf()) << "on screen 2.1 s after its call";
    m.Run(0.2);
    EXPECT_FALSE(m.popUp.ActiveSelf());
}

TEST(UIManager, PopUpShowsTheGamesOwnTextAsWrittenInEveryLanguage) {
    engine::Localisation loc;
    Menu m;
    ASSERT_TRUE(loc.LoadSheetText("menu.csv",
                                  "Key,English,Türkçe\n"
                                  "NOT ENOUGH GOLD,NOT ENOUGH GOLD,YETERLİ ALTIN YOK\n"));
    ASSERT_TRUE(loc.SetLanguage("Türkçe"));
    m.scene->services.localisation = &loc;
    UIManager& ui = m.Started();
    ui.OpenPopUp("NOT ENOUGH GOLD");
    EXPECT_EQ(m.popUpText.text, "NOT ENOUGH GOLD");
}

TEST(UIManager, EconomyMessagesAppearInThePopUp) {
    struct Case {
        void (DataManager::*action)();
        const char* message;
    };
    const Case cases[] = {{&DataManager::UpgradeClubHouse, "NOT ENOUGH GOLD"},
                          {&DataManager::EnergyBuy20, "NOT ENOUGH ENERGY"},
                          {&DataManager::GoldIncrementDouble, "NOT ENOUGH GEMS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Menu m;
        m.prefs->SetString("Carrots", "0");
        m.prefs->SetInt("Gem", 0);
        m.Started();
        (m.dm->*c.action)();
        EXPECT_TRUE(m.popUp.ActiveSelf());
        EXPECT_EQ(m.popUpText.text, c.message);
    }
}

TEST(UIManager, WithoutAPopUpPanelTheMessageGoesToTheLog) {
    Menu m;
    UIManager& ui = m.Make();
    ui._popUpPanel = nullptr;
    m.scene->Start();
    LogCapture log;
    ui.OpenPopUp("NOT ENOUGH GOLD");
    EXPECT_TRUE(log.Contains(LogLevel::Information, "NOT ENOUGH GOLD"));
}

TEST(UIManager, LinkGiftIsPaidOnceForEitherLink) {
    Menu m;
    UIManager& ui = m.Started();
    ui.DiscordLink();
    EXPECT_EQ(m.opened, std::vector<std::string>{"https://discord.gg/pitch"});
    EXPECT_EQ(m.dm->totalGoldText, 5500);
    EXPECT_EQ(m.prefs->GetInt("discordGift", 0), 1);
    EXPECT_EQ(m.prefs->GetString("Carrots"), "5500") << "saved at once";
    ui.FacebookLink();
    ui.DiscordLink();
    ui.FacebookLink();
    EXPECT_EQ(m.opened.size(), 4u) << "every press opens its page";
    EXPECT_EQ(m.opened[1], "https://facebook.com/pitch");
    EXPECT_EQ(m.dm->totalGoldText, 5500) << "nothing more after the first";
}

TEST(UIManager, SocialPageFirstPaysTheSharedGiftAndTheStorePageNone) {
    Menu m;
    UIManager& ui = m.Started();
    ui.PlayStoreLink();
    EXPECT_EQ(m.opened, std::vector<std::string>{m.links.storePage});
    EXPECT_EQ(m.dm->totalGoldText, 5000);
    EXPECT_FALSE(m.prefs->HasKey("discordGift"));
    ui.FacebookLink();
    EXPECT_EQ(m.dm->totalGoldText, 5500);
    ui.DiscordLink();
    EXPECT_EQ(m.dm->totalGoldText, 5500);
}

TEST(UIManager, AGiftPaidInAnEarlierGameIsNotPaidAgain) {
    Menu m;
    m.prefs->SetInt("discordGift", 1);
    m.prefs->SetInt("bugfixgift", 1);
    UIManager& ui = m.Started();
    EXPECT_FALSE(m.giftButton.interactable) << "the claimed update gift shows as claimed";
    ui.DiscordLink();
    ui.UpdateBugGift();
    EXPECT_EQ(m.dm->totalGoldText, 5000);
    EXPECT_EQ(m.opened.size(), 1u);
}

TEST(UIManager, AddressesThatAreNotHttpsAreRefusedAndPayNothing) {
    const char* bad[] = {"http://discord.gg/pitch",
                         "",
                         "https://",
                         "https:///path",
                         "file:///etc/passwd",
                         "javascript:alert(1)",
                         "https://example.com/a b",
                         "https://example.com/\nx",
                         "discord.gg/pitch",
                         " https://discord.gg/pitch"};
    for (const char* url : bad) {
        SCOPED_TRACE(url);
        Menu m;
        m.links.communityInvite = url;
        UIManager& ui = m.Started();
        engine::Log::SetConsoleEnabled(false);
        LogCapture log;
        ui.DiscordLink();
        engine::Log::SetConsoleEnabled(true);
        EXPECT_TRUE(m.opened.empty()) << "never handed to the browser";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Refused to open the community page \"" +
                                                      std::string(url) +
                                                      "\": only https:// addresses are opened"));
        EXPECT_EQ(m.dm->totalGoldText, 5000);
        EXPECT_FALSE(m.prefs->HasKey("discordGift"));
    }
}

TEST(UIManager, SafeAddressCheck) {
    struct Case {
        const char* url;
        bool safe;
    };
    const Case cases[] = {{"https://discord.gg/pitch", true},
                          {"HTTPS://Example.com", true},
                          {"https://a", true},
                          {"https://example.com/path?q=1#top", true},
                          {"http://example.com", false},
                          {"https:/example.com", false},
                          {"https://", false},
                          {"https://?q", false},
                          {"https://#x", false},
                          {"https://exa mple.com", false},
                          {"https://example.com\t", false},
                          {"https://example.com\x7f", false},
                          {"ftp://example.com", false},
                          {"mailto:club@example.com", false}};
    for (const Case& c : cases)
        EXPECT_EQ(game::OutsideLinks::IsSafeAddress(c.url), c.safe) << c.url;
}

TEST(UIManager, APageTheSystemCouldNotOpenPaysNoGift) {
    Menu m;
    m.browserWorks = false;
    UIManager& ui = m.Started();
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    ui.DiscordLink();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(m.opened.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Could not open the community page \"https://discord.gg/pitch\""));
    EXPECT_EQ(m.dm->totalGoldText, 5000);
    EXPECT_FALSE(m.prefs->HasKey("discordGift"));
    m.browserWorks = true;
    ui.DiscordLink();
    EXPECT_EQ(m.dm->totalGoldText, 5500) << "paid once the page opens";
}

TEST(UIManager, WithoutLinksOrABrowserNothingOpens) {
    Menu m;
    UIManager& ui = m.Make();
    ui.links = nullptr;
    m.scene->Start();
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    ui.FacebookLink();
    m.scene->services.openUrl = nullptr;
    ui.links = &m.links;
    ui.PlayStoreLink();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(m.opened.empty());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "Refused to open the social page \"\": only https:// addresses are opened"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Cannot open the store page: this platform opens no outside pages"));
}

TEST(UIManager, UpdateGiftPaysHalfAMillionOnce) {
    Menu m;
    UIManager& ui = m.Started();
    EXPECT_TRUE(m.giftButton.interactable);
    ui.UpdateBugGift();
    EXPECT_EQ(m.dm->totalGoldText, 505000);
    EXPECT_EQ(m.prefs->GetInt("bugfixgift", 0), 1);
    EXPECT_EQ(m.prefs->GetString("Carrots"), "505000");
    EXPECT_FALSE(m.giftButton.interactable);
    ui.UpdateBugGift();
    ui.UpdateBugGift();
    EXPECT_EQ(m.dm->totalGoldText, 505000);
}

TEST(UIManager, GoldRewardsPays100EveryTime) {
    Menu m;
    UIManager& ui = m.Started();
    for (int i = 1; i <= 3; ++i) {
        ui.GoldRewards();
        EXPECT_EQ(m.dm->totalGoldText, 5000 + 100 * i);
    }
    EXPECT_EQ(m.prefs->GetString("Carrots"), "5300");
}

TEST(UIManager, FixPanelShowsUntilTheFixIsPaidAndNeverAfter) {
    std::unique_ptr<engine::PreferenceStore> saved;
    {
        Menu m;
        UIManager& ui = m.Started();
        EXPECT_TRUE(m.fix.ActiveSelf()) << "offered at start while unpaid";
        m.scene->uiSelection = &m.giftButton.Object();
        m.dm->FixIncrement();
        EXPECT_EQ(m.prefs->GetInt("FixPanel", 0), 1) << "paying the fix records it";
        EXPECT_EQ(m.dm->goldIncrement, 298);
        EXPECT_EQ(m.dm->totalGoldText, 5005000);
        ui.FixPanel();
        EXPECT_FALSE(m.fix.ActiveSelf());
        saved = std::move(m.prefs);
    }
    // The next start, with the panel authored visible, does not offer it again.
    Menu next("en-US", std::move(saved));
    next.fix.SetActive(true);
    next.Started();
    EXPECT_FALSE(next.fix.ActiveSelf());
    EXPECT_EQ(next.dm->totalGoldText, 5005000);
    EXPECT_EQ(next.dm->goldIncrement, 298);
}

TEST(UIManager, PowerBarShowsTheTeamPowerAndIsFullFrom1000) {
    struct Case {
        int gen;
        int level;
        float value;
        float fill;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {248, 2, 250, 0.25f}, {1000, 0, 1000, 1}, {1490, 10, 1000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gen + c.level);
        Menu m;
        game::UpgradeSO player;
        player.gen = c.gen;
        m.catalogue.push_back(player);
        m.prefs->SetInt("Eleven9", 0);
        m.prefs->SetInt("Upgrade0", c.level);
        m.Started();
        EXPECT_EQ(m.power.maxValue, 1000);
        EXPECT_EQ(m.dm->totalTeamGen, c.gen + c.level);
        EXPECT_EQ(m.power.Value(), c.value);
        EXPECT_FLOAT_EQ(m.power.NormalizedValue(), c.fill);
    }
}

TEST(UIManager, PowerBarFollowsEveryChangeThroughUpdateSlider) {
    Menu m;
    game::UpgradeSO player;
    player.gen = 40;
    m.catalogue.push_back(player);
    UIManager& ui = m.Started();
    EXPECT_EQ(m.power.Value(), 0);
    m.prefs->SetInt("Eleven0", 0);
    m.dm->totalGen();
    ui.UpdateSlider();
    EXPECT_EQ(m.power.Value(), 40);
}

TEST(UIManager, NameChangeHidesTheTeamNamePopUp) {
    Menu m;
    UIManager& ui = m.Started();
    m.name.SetActive(true);
    ui.NameChange();
    EXPECT_FALSE(m.name.ActiveSelf());
}

TEST(UIManager, ASecondCopyRemovesItselfAndTheFirstStaysInCharge) {
    Menu m;
    UIManager& first = m.Make();
    engine::SceneObject& other = m.scene->CreateObject("OtherMenu");
    other.Add<UIManager>();
    m.scene->Start();
    EXPECT_EQ(UIManager::instance, &first);
    EXPECT_TRUE(other.Destroyed());
    m.Frame();
    EXPECT_EQ(UIManager::instance, &first);
}

TEST(UIManager, NothingOfItOutlivesTheScene) {
    {
        Menu m;
        m.Started().OpenPopUp("NOT ENOUGH GOLD");
        m.Run(0.1);
    }
    EXPECT_EQ(UIManager::instance, nullptr);
}

TEST(UIManager, MissingSceneReferencesAreHarmless) {
    gametest::GameTestScene s;
    auto& ui = s.scene->CreateObject("UIManager").Add<UIManager>();
    engine::Log::SetConsoleEnabled(false);
    s.scene->Start();
    ui.GetSettingsPanel();
    ui.GetInboxPanel();
    ui.GetQuestPanel();
    ui.ClubHouse();
    ui.NameChange();
    ui.FixPanel();
    ui.UpdateSlider();
    ui.GoldRewards();
    ui.UpdateBugGift();
    ui.DiscordLink();
    ui.OpenPopUp("NOT ENOUGH GOLD");
    s.Run(3);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_FALSE(s.prefs->HasKey("bugfixgift")) << "a gift with no economy to pay it waits";
}
