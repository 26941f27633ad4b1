#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/SavedGame.h"

namespace {

using Game = gametest::SavedGame;

// Whether the object is on screen: shown, and not shrunk away.
bool Shown(Game& g, const std::string& path) {
    engine::SceneObject* o = g.Scene().Find(path);
    return o && o->ActiveInHierarchy() && o->Scale().x > 0.5f;
}

// Whether a sheet of the bottom menu has slid in.
bool SlidIn(Game& g, const std::string& path) {
    engine::SceneObject* o = g.Scene().Find(path);
    return o && o->Rect() && o->Rect()->AnchoredPosition().x == 0;
}

// Whether the battle pass shows (a hidden pass stays active, see-through).
bool PassShown(Game& g) {
    engine::SceneObject* o = g.Scene().Find("Canvas/Panels/BattlePassPanel");
    const engine::CanvasGroup* group = o ? o->Get<engine::CanvasGroup>() : nullptr;
    return group && group->alpha > 0;
}

struct Panel {
    const char* name;
    const char* button;  // the main screen's button that opens it
    std::function<bool(Game&)> open;
};

std::vector<Panel> EveryPanel() {
    auto shown = [](const char* path) { return [path](Game& g) { return Shown(g, path); }; };
    auto sheet = [](const char* path) { return [path](Game& g) { return SlidIn(g, path); }; };
    return {
        {"settings", "Canvas/TopBar/SettingsButton", shown("Canvas/Panels/SettingsPanel")},
        {"inbox", "Canvas/TopBar/InboxButton", shown("Canvas/Panels/InboxPanel")},
        {"quests", "Canvas/TopBar/QuestButton", shown("Canvas/Panels/QuestPanel")},
        {"club house", "Canvas/BottomBar/HouseButton", shown("Canvas/Panels/ClubHousePanel")},
        {"fans", "Canvas/Panels/Supporters/FansButton",
         shown("Canvas/Panels/Supporters/FansPanel")},
        // The name pop-up is the profile's own question: opened over the profile, it keeps it.
        {"club-name pop-up", "Canvas/TopBar/ClubName", shown("Canvas/Panels/TeamNamePopUp")},
        {"club profile", "Canvas/TopBar/TeamLogo", shown("Canvas/Panels/ProfilePanel")},
        {"battle pass", "Canvas/TopBar/PassButton", PassShown},
        {"shop", "Canvas/BottomBar/ShopButton", sheet("Canvas/Panels/ShopPanel")},
        {"first eleven", "Canvas/BottomBar/ElevenButton", sheet("Canvas/Panels/ElevenPanel")},
        {"ranks", "Canvas/BottomBar/LeaderboardButton", sheet("Canvas/Panels/LeaderboardPanel")},
        {"league", "Canvas/BottomBar/LeagueButton", sheet("Canvas/Panels/LeaguePanel")},
        {"events", "Canvas/BottomBar/EventsButton", sheet("Canvas/Panels/EventsPanel")},
    };
}

std::vector<std::string> OpenNow(Game& g, const std::vector<Panel>& panels) {
    std::vector<std::string> open;
    for (const Panel& p : panels)
        if (p.open(g)) open.push_back(p.name);
    return open;
}

using Names = std::vector<std::string>;

// A club past the tutorials, with its three first players and gold to spend.
// A club past its first run: the gifted goalkeeper, midfielder and striker fielded.
const std::vector<std::pair<std::string, std::string>> kClub = {
    {"Carrots", "100000"}, {"Tutorial", "1"}, {"TutorialMatch", "1"}, {"FreePlayer", "1"},
    {"Upgrade0", "1"},     {"Upgrade1", "1"}, {"Upgrade2", "1"},      {"Eleven0", "0"},
    {"Eleven7", "1"},      {"Eleven10", "2"}};

}  // namespace

// Each panel opens over another one, which closes; Escape closes it, and on the main screen
// Escape does nothing.
TEST(Panels, EachPanelOpensAloneAndEscapeClosesIt) {
    const std::vector<Panel> panels = EveryPanel();
    Game g(kClub);
    g.Seconds(0.1);
    ASSERT_EQ(OpenNow(g, panels), Names{});
    for (size_t i = 0; i < panels.size(); ++i) {
        const Panel& before = panels[(i + panels.size() - 1) % panels.size()];
        const Panel& panel = panels[i];
        SCOPED_TRACE(std::string(panel.name) + " over " + before.name);
        g.Click(before.button);
        g.Seconds(0.5);
        ASSERT_EQ(OpenNow(g, panels), Names{before.name});
        g.Click(panel.button);
        g.Seconds(0.5);
        EXPECT_EQ(OpenNow(g, panels), Names{panel.name}) << "one panel at a time";
        g.Key("Escape");
        EXPECT_EQ(OpenNow(g, panels), Names{}) << "Escape closes the panel on top";
        g.Key("Escape");
        EXPECT_EQ(OpenNow(g, panels), Names{}) << "on the main screen Escape does nothing";
    }
}

// A panel's own dialog stays over it; Escape closes the dialog first, then the panel.
TEST(Panels, EscapeClosesADialogBeforeThePanelUnderIt) {
    struct Case {
        const char* dialog;
        const char* openPanel;
        const char* openDialog;
        const char* dialogPath;
        const char* panelName;   // in EveryPanel()
        const char* dialogName;  // in EveryPanel(), or null
    };
    const Case cases[] = {
        {"the name pop-up over the profile", "Canvas/TopBar/TeamLogo",
         "Canvas/Panels/ProfilePanel/ChangeNameButton", "Canvas/Panels/TeamNamePopUp",
         "club profile", "club-name pop-up"},
        {"a claimed reward over the pass", "Canvas/TopBar/PassButton",
         "Canvas/Panels/BattlePassPanel/Window/Viewport/Content/NormalRow/NormalBox1/ClaimButton",
         "Canvas/Panels/RewardClaimedPanel", "battle pass", nullptr},
        {"a league team's match panel over the league", "Canvas/BottomBar/LeagueButton",
         "Canvas/Panels/LeaguePanel/Teams/Content/Slot0/TeamRow",
         "Canvas/Panels/LeaguePanel/MatchPanel", "league", nullptr},
        {"an event match panel over the events", "Canvas/BottomBar/EventsButton",
         "Canvas/Panels/EventsPanel/PlayButton", "Canvas/Panels/EventsPanel/MatchPanel", "events"},
    };
    const std::vector<Panel> panels = EveryPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        Game g(kClub);
        g.Seconds(0.1);
        g.Click(c.openPanel);
        g.Seconds(0.5);
        g.Click(c.openDialog);
        g.Seconds(0.6);
        ASSERT_TRUE(Shown(g, c.dialogPath));
        Names both{c.panelName};
        if (c.dialogName) both.push_back(c.dialogName);
        Names open = OpenNow(g, panels);
        std::sort(both.begin(), both.end());
        std::sort(open.begin(), open.end());
        EXPECT_EQ(open, both) << "the panel stays under its dialog";
        g.Key("Escape");
        EXPECT_FALSE(Shown(g, c.dialogPath));
        EXPECT_EQ(OpenNow(g, panels), Names{c.panelName});
        g.Key("Escape");
        EXPECT_EQ(OpenNow(g, panels), Names{});
    }
}

// Leaving a match loses it, so the back key never does: it closes an open explanation or
// says how to leave, and the match goes on to its own result.
TEST(Panels, EscapeDuringAMatchNeverEndsIt) {
    Game g(kClub);
    g.Seconds(0.1);
    g.Click("Canvas/BottomBar/LeagueButton");
    g.Seconds(0.5);
    g.Click("Canvas/Panels/LeaguePanel/Teams/Content/Slot0/TeamRow");
    g.Click("Canvas/Panels/LeaguePanel/MatchPanel/Card/StartButton");
    g.Seconds(0.5);
    ASSERT_TRUE(Shown(g, "Canvas/MatchScreen"));

    g.Click("Canvas/MatchScreen/AttackPanel/InfoButton");
    g.Seconds(0.2);
    ASSERT_TRUE(Shown(g, "Canvas/MatchScreen/AttackInfo"));
    g.Key("Escape");
    EXPECT_FALSE(Shown(g, "Canvas/MatchScreen/AttackInfo")) << "the explanation closes";
    EXPECT_FALSE(Shown(g, "Canvas/MatchScreen/LeaveHint"));

    g.Scene().Input().keysDown.push_back("Escape");
    g.Seconds(0.1);
    EXPECT_TRUE(Shown(g, "Canvas/MatchScreen")) << "the match goes on";
    EXPECT_TRUE(Shown(g, "Canvas/MatchScreen/LeaveHint"));
    EXPECT_EQ(g.TextAt("Canvas/MatchScreen/LeaveHint/Text"), "Press LEAVE to end the match");
    EXPECT_TRUE(SlidIn(g, "Canvas/Panels/LeaguePanel")) << "nothing closes under the match";
    EXPECT_TRUE(Shown(g, "Canvas/Panels/LeaguePanel/MatchPanel"));
    EXPECT_EQ(g.TextAt("Canvas/MatchScreen/ScoreBoard/OpponentScore"), "0");
    EXPECT_FALSE(g.runner->Prefs().HasKey("WinNumber")) << "no result was counted";
    g.Seconds(3);
    EXPECT_FALSE(Shown(g, "Canvas/MatchScreen/LeaveHint")) << "the note goes by itself";

    // Only LEAVE ends it, with its result on the match panel; Escape then closes that panel.
    g.Click("Canvas/MatchScreen/LeaveButton");
    g.Seconds(0.2);
    ASSERT_FALSE(Shown(g, "Canvas/MatchScreen"));
    EXPECT_EQ(g.TextAt("Canvas/Panels/LeaguePanel/MatchPanel/Card/OpponentGoalText"), "3");
    g.Key("Escape");
    EXPECT_FALSE(Shown(g, "Canvas/Panels/LeaguePanel/MatchPanel"));
    EXPECT_TRUE(SlidIn(g, "Canvas/Panels/LeaguePanel"));
}

// The layers over every panel: the gold earned away is paid rather than dropped with its
// offer, and a tutorial step waits for its own button.
TEST(Panels, EscapeOverTheOfflineOfferClaimsItAndATutorialStepStays) {
    {
        SCOPED_TRACE("the offline earnings' offer");
        Game g({{"Carrots", "5000"},
                {"Tutorial", "1"},
                {"FreePlayer", "1"},
                {"Upgrade0", "1"},
                {"Upgrade1", "1"},
                {"Upgrade2", "1"},
                {"LastDateTime", "2026-12-23T05:00:00Z"}});
        g.Seconds(0.1);
        ASSERT_TRUE(Shown(g, "Canvas/Panels/OfflineEarnings/OfflineEarningsPopup"));
        const std::string offered = g.TextAt("**/OfflineEarningsText");
        ASSERT_EQ(offered, "42.52k");  // an hour of three players earning 11.81 a second
        g.Key("Escape");
        EXPECT_FALSE(Shown(g, "Canvas/Panels/OfflineEarnings/OfflineEarningsPopup"));
        EXPECT_EQ(g.TextAt("Canvas/TopBar/GoldCounter/GoldText"), "47.52k") << "paid";
        EXPECT_FALSE(g.runner->Prefs().HasKey("OfflineUnclaimedSeconds"));
    }
    {
        SCOPED_TRACE("the first tutorial step");
        Game g({});
        g.Seconds(0.5);
        ASSERT_TRUE(Shown(g, "TutorialCanvas/TutorialPanel1"));
        g.Key("Escape");
        EXPECT_TRUE(Shown(g, "TutorialCanvas/TutorialPanel1"));
    }
}
