/*
 * Exercises the menu's UIManager in a small hand-built scene and checks both what the player would
 * see and what ends up in the preferences. A test prepares a Menu by setting preferences and
 * fields, starts it, calls UIManager methods the way buttons would, and plays time forward.
 * Results are then read from the scene objects, the DataManager's gold, the saved keys and the
 * recorded addresses. What is set before the start matters, because the gifts, the repair offer,
 * the sponsor's cooldown and the power bar take their first state there. UIManager::instance is
 * static and so shared between tests, which is why its clearing has a test of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Localisation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/GameTestScene.h"
#include "game/economy/DataManager.h"
#include "game/economy/UpgradeSO.h"
#include "game/shell/OutsideLinks.h"
#include "game/shell/Panel.h"
#include "game/shell/UIManager.h"

using engine::LogCapture;
using engine::LogLevel;
using game::DataManager;
using game::UIManager;

namespace {

// The main screen's menu over an economy, with a browser that records what it was asked to
// open.
struct Menu : gametest::GameTestScene {
    using GameTestScene::GameTestScene;

    // Starts hidden, so a panel found active later was shown by the code under test or by the test
    // itself.
    engine::SceneObject& Panel(const char* name) {
        engine::SceneObject& o = scene->CreateObject(name);
        o.SetActive(false);
        return o;
    }
    // A panel of the menu that scales in and away.
    engine::SceneObject& ScalingPanel(const char* name) {
        engine::SceneObject& o = Panel(name);
        o.Add<game::Panel>().scales = true;
        return o;
    }

    // These members are initialised in the order they are written, after the base class has made
    // the scene. An object used as a parent must therefore stand above its child: popUp before
    // popUpText, sponsorButton before sponsorLabel.
    engine::SceneObject& settings = ScalingPanel("Settings");
    engine::SceneObject& inbox = ScalingPanel("Inbox");
    engine::SceneObject& quests = ScalingPanel("Quests");
    engine::SceneObject& clubHouse = ScalingPanel("ClubHouse");
    engine::SceneObject& fix = Panel("Fix");
    engine::SceneObject& name = Panel("Name");
    engine::SceneObject& popUp = Panel("PopUp");
    engine::Text& popUpText = scene->CreateObject("PopUpText", &popUp).Add<engine::Text>();
    engine::Slider& power = scene->CreateObject("Power").Add<engine::Slider>();
    engine::Button& giftButton = scene->CreateObject("Gift").Add<engine::Button>();
    engine::Button& sponsorButton = scene->CreateObject("Sponsor").Add<engine::Button>();
    engine::Text& sponsorLabel =
        scene->CreateObject("SponsorLabel", &sponsorButton.Object()).Add<engine::Text>();
    engine::Text& sponsorText = Label("SponsorText");
    engine::Text& updateText = Label("UpdateText");
    engine::Text& fixText = Label("FixText");
    // In order: the community page that DiscordLink opens, the social page of FacebookLink and the
    // store page of PlayStoreLink.
    game::OutsideLinks links{"https://discord.gg/pitch", "https://facebook.com/pitch",
                             "https://play.google.com/store/apps/details?id=pitch"};
    std::vector<std::string> opened;
    // The answer of the fake browser. The address is recorded before the answer is given, so a
    // page that fails to open still appears in `opened`.
    bool browserWorks = true;
    // Fill this before Make(): the DataManager is given pointers to the elements, and a later
    // push_back could move them and leave those pointers dangling.
    std::vector<game::UpgradeSO> catalogue;
    // Both pointers are null until Make() runs; the scene owns the components they point to.
    DataManager* dm = nullptr;
    UIManager* ui = nullptr;

    // Wires everything but does not start the scene, so that a test can still clear a reference or
    // change a tunable that is read at the start.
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
        u.goldRewardButton = &sponsorButton;
        u.goldRewardLabel = &sponsorLabel;
        u.goldRewardText = &sponsorText;
        u.updateGiftText = &updateText;
        u.fixText = &fixText;
        ui = &u;
        return u;
    }
    // For tests that need no change between wiring and start. Preferences and the catalogue have
    // to be in place before this call.
    UIManager& Started() {
        Make();
        scene->Start();
        return *ui;
    }
    // The smallest and largest scale of the object (x axis) over the next seconds of play.
    std::pair<float, float> ScaleRange(engine::SceneObject& o, double seconds) {
        // The scale before the first frame counts too, so a range of exactly 1 to 1 also proves
        // that the object was at full size when the call began.
        float lo = o.Scale().x, hi = o.Scale().x;
        // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so a product
        // that falls just under a whole number loses none: 0.25 s gives 15.5, hence 15 frames, and
        // 2.1 s gives 126.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frame();
            lo = std::min(lo, o.Scale().x);
            hi = std::max(hi, o.Scale().x);
        }
        return {lo, hi};
    }
};

// A button drawn greyed: still pressable, so that a press can say why nothing happens.
bool Greyed(const engine::Button& b) {
    // A button without a CanvasGroup, or one that cannot be pressed at all, does not count as
    // greyed.
    const auto* group = b.Object().Get<engine::CanvasGroup>();
    return b.interactable && group && group->alpha < 1.0f;
}

}  // namespace

TEST(UIManager, EachPanelButtonScalesItsPanelInWithOvershootAndOutWithABackwardSwing) {
    struct Case {
        const char* what;
        void (UIManager::*toggle)();
        // A function rather than a reference, because the loop builds a new Menu for each case and
        // the panel does not exist until then.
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
    EXPECT_EQ(panel.Scale(), engine::Vec3::All(0)) << "grows from nothing";
    // 0.25 s is 15 frames, enough for the whole opening: the peak must pass 1 on the way, and the
    // scale must have settled at exactly 1 by the end.
    const auto [openLo, openHi] = m.ScaleRange(panel, 0.25);
    EXPECT_GT(openHi, 1.0f) << "a small overshoot on the way in";
    EXPECT_EQ(panel.Scale(), engine::Vec3::One());
    EXPECT_TRUE(panel.ActiveSelf());

    (ui.*c.toggle)();
    EXPECT_TRUE(panel.ActiveSelf()) << "still shown while it shrinks";
    // The panel stands at scale 1 when this range begins, so a largest value above 1 can only come
    // from the closing movement.
    const auto [closeLo, closeHi] = m.ScaleRange(panel, 0.25);
    EXPECT_GT(closeHi, 1.0f) << "swings back before shrinking";
    EXPECT_FALSE(panel.ActiveSelf()) << "hidden once shrunk";
    EXPECT_EQ(panel.Scale(), engine::Vec3::All(0));
    (void)openLo;
    (void)closeLo;
}
}

TEST(UIManager, APressDuringTheOpeningClosesThePanelFromWhereItIs) {
    Menu m;
    UIManager& ui = m.Started();
    ui.GetSettingsPanel();
    // Stops partway through the opening, which needs less than 0.25 s in full.
    m.Run(0.1);
    const float midway = m.settings.Scale().x;
    EXPECT_GT(midway, 0.0f);
    ui.GetSettingsPanel();
    m.Frame();
    // One frame of shrinking may take a little off, so half the earlier scale is the limit; a
    // close that restarted from zero would fall below it.
    EXPECT_GT(m.settings.Scale().x, 0.5f * midway) << "no jump: the shrink starts where it was";
    m.Run(0.25);
    EXPECT_FALSE(m.settings.ActiveSelf());
    // Waits well past the time the opening would have needed, so that a leftover step of it would
    // show the panel again.
    m.Run(0.5);
    EXPECT_FALSE(m.settings.ActiveSelf()) << "the cancelled opening does not come back";
    // With no tween left on the object, nothing can change its scale or visibility behind the next
    // press.
    EXPECT_EQ(m.scene->GetTweens().CountFor(m.settings), 0u);
}

TEST(UIManager, PopUpGrowsStaysAndShrinksAwayAfterAboutTwoSeconds) {
    Menu m;
    UIManager& ui = m.Started();
    ui.OpenPopUp("NOT ENOUGH GOLD");
    EXPECT_TRUE(m.popUp.ActiveSelf());
    // Checked before any frame has run: the call itself activates the panel and sets it to zero,
    // so it never flashes up at its old size.
    EXPECT_EQ(m.popUp.Scale(), engine::Vec3::All(0));
    EXPECT_EQ(m.popUpText.text, "NOT ENOUGH GOLD");
    m.Run(0.2);
    EXPECT_TRUE(m.popUp.ActiveSelf());
    EXPECT_EQ(m.popUp.Scale(), engine::Vec3::One()) << "fully grown at 0.2 s";
    m.Run(0.9);  // 1.1 s: still
    EXPECT_EQ(m.popUp.Scale(), engine::Vec3::One());
    m.Run(1.0);  // 2.1 s: shrinking, still on screen
    EXPECT_TRUE(m.popUp.ActiveSelf());
    EXPECT_LT(m.popUp.Scale().x, 1.0f);
    m.Run(0.2);  // 2.3 s
    EXPECT_FALSE(m.popUp.ActiveSelf());
}

TEST(UIManager, ASecondMessageReplacesTheFirstAndGetsItsWholeTime) {
    Menu m;
    UIManager& ui = m.Started();
    ui.OpenPopUp("NOT ENOUGH GOLD");
    // The second call comes at 1.5 s, while the first message still stands at full size and its
    // wait is running.
    m.Run(1.5);  // the first is about to shrink
    ui.OpenPopUp("NOT ENOUGH GEMS");
    EXPECT_TRUE(m.popUp.ActiveSelf());
    EXPECT_EQ(m.popUpText.text, "NOT ENOUGH GEMS") << "the refusal is always reported";
    // The first message's wait would have ended at 2.2 s; it must not cut this one short.
    m.Run(2.1);
    EXPECT_TRUE(m.popUp.ActiveSelf()) << "on screen 2.1 s after its call";
    EXPECT_EQ(m.popUpText.text, "NOT ENOUGH GEMS");
    m.Run(0.2);
    EXPECT_FALSE(m.popUp.ActiveSelf());
    // A message during the shrink of another one comes back to full size.
    ui.OpenPopUp("NOT ENOUGH GOLD");
    // At 1.9 s the shrink has begun but the panel is still active, so the next call lands in the
    // middle of it.
    m.Run(1.9);
    ASSERT_LT(m.popUp.Scale().x, 1.0f);
    ui.OpenPopUp("ADDED TO FIRST 11");
    // Long enough for the interrupted shrink to have finished. Full size here means the new
    // message cancelled it instead of running alongside it.
    m.Run(0.5);
    EXPECT_EQ(m.popUp.Scale(), engine::Vec3::One());
    EXPECT_EQ(m.popUpText.text, "ADDED TO FIRST 11");
}

TEST(UIManager, PopUpShowsTheMessageInTheCurrentLanguageAndFollowsASwitch) {
    Menu m;
    // The language is set before the start, so the very first message already has to be looked up
    // in it.
    ASSERT_TRUE(m.localisation.SetLanguage("Türkçe"));
    UIManager& ui = m.Started();
    ui.OpenPopUp("NOT ENOUGH GOLD");
    EXPECT_EQ(m.popUpText.text, "YETERLİ ALTIN YOK");
    ASSERT_TRUE(m.localisation.SetLanguage("English"));
    EXPECT_EQ(m.popUpText.text, "NOT ENOUGH GOLD") << "a switch while it is up";
    // The pattern and its arguments are passed separately. The menu must keep both while the
    // message is up, because a switch translates the pattern anew and then fills {0} again with
    // 4:10.
    ui.OpenPopUp("THE SPONSOR PAYS AGAIN IN {0}", {"4:10"});
    EXPECT_EQ(m.popUpText.text, "THE SPONSOR PAYS AGAIN IN 4:10");
    ASSERT_TRUE(m.localisation.SetLanguage("Türkçe"));
    EXPECT_EQ(m.popUpText.text, "SPONSOR 4:10 SONRA YİNE ÖDER") << "with its arguments";
}

TEST(UIManager, EconomyMessagesAppearInThePopUp) {
    struct Case {
        void (DataManager::*action)();
        const char* message;
    };
    // The gold-for-gems exchange lacks gold, and says so.
    const Case cases[] = {{&DataManager::UpgradeClubHouse, "NOT ENOUGH GOLD"},
                          {&DataManager::EnergyBuy20, "NOT ENOUGH GOLD"},
                          {&DataManager::GoldIncrementDouble, "NOT ENOUGH GEMS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Menu m;
        // Without these two lines the purchases might succeed, as a club with nothing saved starts
        // with 5000 gold.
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
    // Cleared between wiring and start, so the UIManager never has a panel to show the message in.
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
    // A new club's 5000 gold plus the gift of 500.
    EXPECT_EQ(m.dm->totalGoldText, 5500);
    EXPECT_EQ(m.prefs->GetInt("discordGift", 0), 1);
    EXPECT_EQ(m.prefs->GetString("Carrots"), "5500") << "saved at once";
    EXPECT_EQ(m.popUpText.text, "LINK GIFT PAID: 500 GOLD") << "the gift says it paid";
    // Both links share the one key discordGift, so after the first payment neither pays again,
    // though their pages still open.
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
    // The store page leaves the shared gift unclaimed, which is why the social page can still pay
    // it below.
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
    EXPECT_TRUE(Greyed(m.giftButton)) << "the claimed update gift shows as claimed";
    ui.DiscordLink();
    ui.UpdateBugGift();
    EXPECT_EQ(m.dm->totalGoldText, 5000);
    // The one address comes from DiscordLink: a claimed gift does not stop the page from opening,
    // and the update gift opens none.
    EXPECT_EQ(m.opened.size(), 1u);
}

TEST(UIManager, AddressesThatAreNotHttpsAreRefusedAndPayNothing) {
    // The refusals have different grounds: another scheme or none, an empty address, no host after
    // the slashes, and a space or line break inside or in front.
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
        // The errors are expected here, so they are kept off the test's console output; LogCapture
        // still receives them. The console is switched on again afterwards because the setting is
        // global and would silence later tests.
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
    // The scheme may be in any letter case, but both slashes must follow it. At least one host
    // character has to come before any /, ? or #, and spaces and control characters, 0x7f
    // included, are refused anywhere.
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
    // The browser was asked and answered false, so the failure is reported after the attempt and
    // the gift stays unpaid.
    EXPECT_EQ(m.opened.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Could not open the community page \"https://discord.gg/pitch\""));
    EXPECT_EQ(m.dm->totalGoldText, 5000);
    EXPECT_FALSE(m.prefs->HasKey("discordGift"));
    // The failed attempt must leave no trace in the preferences, or this second press on the same
    // menu would pay nothing.
    m.browserWorks = true;
    ui.DiscordLink();
    EXPECT_EQ(m.dm->totalGoldText, 5500) << "paid once the page opens";
}

TEST(UIManager, WithoutLinksOrABrowserNothingOpens) {
    Menu m;
    UIManager& ui = m.Make();
    // Without links the address reads as empty and is refused by the https check, before the
    // browser matters.
    ui.links = nullptr;
    m.scene->Start();
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    ui.FacebookLink();
    // Now the address is valid but there is nothing to open it with, which has to give a different
    // message.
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

TEST(UIManager, ANewClubIsNotOfferedTheUpdateGift) {
    // The gift makes up for a fault of an earlier version, which a club founded now never had.
    Menu m;
    engine::SceneObject& row = m.scene->CreateObject("UpdateGiftRow");
    // What gets hidden is the button's parent, so the whole row goes and not just the button.
    m.giftButton.Object().SetParent(row);
    UIManager& ui = m.Started();
    EXPECT_FALSE(row.ActiveSelf()) << "the gift's row leaves the inbox";
    // 2 records that the gift was never owed, as opposed to 1 for a paid one. Either value stops a
    // payment.
    EXPECT_EQ(m.prefs->GetInt("bugfixgift", 0), 2);
    ui.UpdateBugGift();
    EXPECT_EQ(m.dm->totalGoldText, 5000);
}

TEST(UIManager, UpdateGiftPaysHalfAMillionOnce) {
    Menu m;
    // A club from before the update: it is owed the gift.
    m.prefs->SetString("Carrots", "5000");
    UIManager& ui = m.Started();
    EXPECT_FALSE(Greyed(m.giftButton));
    ui.UpdateBugGift();
    // 5000 saved plus the gift of 500000.
    EXPECT_EQ(m.dm->totalGoldText, 505000);
    EXPECT_EQ(m.prefs->GetInt("bugfixgift", 0), 1);
    EXPECT_EQ(m.prefs->GetString("Carrots"), "505000");
    EXPECT_TRUE(Greyed(m.giftButton));
    // Longer than a message stays up, so one shown by the payment is gone before the refusal is
    // checked.
    m.Run(2.5);
    ui.UpdateBugGift();
    EXPECT_EQ(m.popUpText.text, "ALREADY CLAIMED") << "a press on the greyed button says why";
    ui.UpdateBugGift();
    EXPECT_EQ(m.dm->totalGoldText, 505000);
}

TEST(UIManager, TheSponsorPaysOncePerCooldownAndTheButtonShowsTheTimeLeft) {
    Menu m;
    UIManager& ui = m.Started();
    EXPECT_EQ(ui.goldRewardCooldownSeconds, 600) << "ten minutes unless the content says";
    EXPECT_EQ(m.sponsorLabel.text, "COLLECT");
    EXPECT_FALSE(Greyed(m.sponsorButton));
    EXPECT_EQ(m.sponsorText.text, "Your sponsor pays 100 gold, once every 10 minutes.");
    ui.GoldRewards();
    EXPECT_EQ(m.dm->totalGoldText, 5100);
    EXPECT_EQ(m.prefs->GetString("Carrots"), "5100");
    EXPECT_EQ(m.sponsorLabel.text, "WAIT 10:00");
    EXPECT_TRUE(Greyed(m.sponsorButton));
    m.Run(1);
    EXPECT_EQ(m.sponsorLabel.text, "WAIT 9:59") << "the button counts down";

    // A press before the time is up is refused on screen and pays nothing.
    m.clock.AdvanceSeconds(250);
    // The clock jumps 250 s, then 1.1 s of play lets the button refresh. With the first second,
    // 252.1 s have passed since the payment.
    m.Run(1.1);
    ui.GoldRewards();
    EXPECT_EQ(m.dm->totalGoldText, 5100);
    EXPECT_TRUE(m.popUp.ActiveSelf());
    // 600 - 252.1 leaves 347.9 s, rounded up to 348, which reads 5:48. Rounding up keeps the text
    // from reaching 0:00 while a press would still be refused.
    EXPECT_EQ(m.popUpText.text, "THE SPONSOR PAYS AGAIN IN 5:48");

    // Once the ten minutes are over he pays again, and only once.
    m.clock.AdvanceSeconds(350);
    // 252.1 + 350 + 1.1 is 603.2 s, just past the ten minutes.
    m.Run(1.1);
    EXPECT_EQ(m.sponsorLabel.text, "COLLECT");
    EXPECT_FALSE(Greyed(m.sponsorButton));
    ui.GoldRewards();
    ui.GoldRewards();
    EXPECT_EQ(m.dm->totalGoldText, 5200);
}

TEST(UIManager, TheSponsorCooldownSurvivesARestartAndAClockSetBack) {
    struct Case {
        const char* what;
        const char* saved;  // the time of the last payment
        // Seconds expected at the start: 4 minutes are 240 s, so 600 - 240 leaves 360, while 11
        // minutes are more than the cooldown and leave 0. A payment dated in the future is held to
        // the full 600 instead of adding a day, and a time that cannot be read counts as no
        // payment.
        double left;
    };
    // The scene's clock starts at 2026-12-23T06:00:00Z.
    const Case cases[] = {{"paid 4 minutes ago", "2026-12-23T05:56:00Z", 360},
                          {"paid 11 minutes ago", "2026-12-23T05:49:00Z", 0},
                          {"clock set back a day", "2026-12-24T06:00:00Z", 600},
                          {"unreadable", "yesterday", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Menu m;
        m.prefs->SetString("GoldRewardsTime", c.saved);
        UIManager& ui = m.Started();
        EXPECT_DOUBLE_EQ(ui.GoldRewardSecondsLeft(), c.left);
        EXPECT_EQ(!Greyed(m.sponsorButton), c.left == 0);
    }
}

TEST(UIManager, TheUpdateGiftsAmountIsATunableNamedOnItsText) {
    Menu m;
    m.prefs->SetString("Carrots", "5000");  // a club owed the gift
    UIManager& ui = m.Make();
    // Set before the start, where the text that names the amount is filled in; the payment below
    // must use the same value.
    ui.updateGiftGold = 2500;
    m.scene->Start();
    EXPECT_EQ(m.updateText.text, "Thanks for updating! Here are 2.50k gold for your club.");
    EXPECT_EQ(
        m.fixText.text,
        "Raises your club house to level 298 (a higher level stays) and adds 5.00M gold. Once "
        "per club.");
    ui.UpdateBugGift();
    EXPECT_EQ(m.dm->totalGoldText, 7500);
}

TEST(UIManager, FixPanelShowsUntilTheFixIsPaidAndNeverAfter) {
    std::unique_ptr<engine::PreferenceStore> saved;
    {
        // A club from before the repair existed: it has gold saved and no record of the fix.
        Menu m;
        m.prefs->SetString("Carrots", "5000");
        UIManager& ui = m.Started();
        EXPECT_TRUE(m.fix.ActiveSelf()) << "offered at start while unpaid";
        m.scene->uiSelection = &m.giftButton.Object();
        m.dm->FixIncrement();
        EXPECT_EQ(m.prefs->GetInt("FixPanel", 0), 1) << "paying the fix records it";
        // The repair lifts the club house to 298 and adds 5000000 to the 5000 saved.
        EXPECT_EQ(m.dm->goldIncrement, 298);
        EXPECT_EQ(m.dm->totalGoldText, 5005000);
        ui.FixPanel();
        EXPECT_FALSE(m.fix.ActiveSelf());
        // The preferences outlive this Menu and are handed to the next one, which stands for a
        // restart on the same save.
        saved = std::move(m.prefs);
    }
    // The next start, with the panel authored visible, does not offer it again.
    Menu next("en-US", std::move(saved));
    // Panels are created hidden here, so without this line the check below would pass even if the
    // start did nothing.
    next.fix.SetActive(true);
    next.Started();
    EXPECT_FALSE(next.fix.ActiveSelf());
    EXPECT_EQ(next.dm->totalGoldText, 5005000);
    EXPECT_EQ(next.dm->goldIncrement, 298);
}

TEST(UIManager, ANewClubIsNeverOfferedTheRepair) {
    Menu m;
    m.fix.SetActive(true);
    m.Started();
    // The same key as for a paid repair, so later starts treat the club as needing none.
    EXPECT_EQ(m.prefs->GetInt("FixPanel", 0), 1) << "a new game records that it needs none";
    EXPECT_FALSE(m.fix.ActiveSelf());
    EXPECT_EQ(m.dm->totalGoldText, 5000);
}

TEST(UIManager, PowerBarShowsTheTeamPowerAndIsFullFrom1000) {
    struct Case {
        int gen;
        int level;
        float value;
        float fill;
    };
    // The power is the player's gen plus his level. 248 + 2 fills 250 of 1000, a quarter, while
    // 1490 + 10 makes 1500 and is held at 1000 on the bar, though totalTeamGen keeps the full sum.
    const Case cases[] = {
        {0, 0, 0, 0}, {248, 2, 250, 0.25f}, {1000, 0, 1000, 1}, {1490, 10, 1000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gen + c.level);
        Menu m;
        game::UpgradeSO player;
        player.gen = c.gen;
        m.catalogue.push_back(player);
        // The key names the place in the team and the value is the player's index in the
        // catalogue, here the only one, 0.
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
    // The player was fielded in the preferences after the start, so the power has to be recomputed
    // before the bar is refreshed.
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
    // The whole object goes, not only its second UIManager.
    EXPECT_TRUE(other.Destroyed());
    // After a frame the copy's removal has run its course, and it must not have cleared the
    // instance that belongs to the first.
    m.Frame();
    EXPECT_EQ(UIManager::instance, &first);
}

TEST(UIManager, NothingOfItOutlivesTheScene) {
    {
        Menu m;
        // Leaves a message half grown, so the scene is torn down with its animation and its wait
        // still pending.
        m.Started().OpenPopUp("NOT ENOUGH GOLD");
        m.Run(0.1);
    }
    // A pointer left behind would dangle, and the UIManager of the next scene could take itself
    // for a second copy.
    EXPECT_EQ(UIManager::instance, nullptr);
}

TEST(UIManager, MissingSceneReferencesAreHarmless) {
    // The plain scene rather than Menu, so no panel, button, text, link or DataManager is wired.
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
    // Runs past the life of a message, so that steps delayed by the calls above also meet the
    // missing references.
    s.Run(3);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_FALSE(s.prefs->HasKey("bugfixgift")) << "a gift with no economy to pay it waits";
}

// With reduced motion a panel is there at its size at once and gone at once, and a message
// stands still for as long as its grow, pause and shrink would take.
TEST(UIManager, ReducedMotionShowsPanelsAndMessagesWithoutScaling) {
    Menu m;
    // Saved before the start, like a setting kept from an earlier session.
    m.prefs->SetInt("ReducedMotion", 1);
    UIManager& ui = m.Started();
    ui.GetSettingsPanel();
    EXPECT_TRUE(m.settings.ActiveSelf());
    EXPECT_EQ(m.ScaleRange(m.settings, 0.5), std::make_pair(1.0f, 1.0f)) << "no overshoot";
    ui.GetSettingsPanel();
    EXPECT_FALSE(m.settings.ActiveSelf()) << "closed at once";

    ui.OpenPopUp("NOT ENOUGH GOLD");
    EXPECT_EQ(m.ScaleRange(m.popUp, 2.1), std::make_pair(1.0f, 1.0f));
    EXPECT_TRUE(m.popUp.ActiveSelf());
    // From 2.1 s to 2.3 s after the call, so the end at about 2.2 s falls between the two checks.
    m.Run(0.2);
    EXPECT_FALSE(m.popUp.ActiveSelf()) << "gone about 2.2 s after the call, as with motion";
}
