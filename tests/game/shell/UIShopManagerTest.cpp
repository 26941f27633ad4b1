/*
 * Drives the bottom menu through a small test scene and checks where its panels come to rest, when
 * its two sliders show, and which objects still get frame steps. BottomMenu builds five stretched
 * panels, wires them into a UIShopManager and starts the scene; a test then calls the menu's open
 * and close methods and lets time pass with Run, Frame or Settle. A panel at x 0 is open, and one
 * a full width to the right is closed. Started has to come first, because it fills the panel
 * pointers that the position helpers read.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTestScene.h"
#include "game/shell/UIShopManager.h"

using engine::Vec2;
using game::UIShopManager;

namespace {

// The order is relied on: these values index panels, the name list in Started, and, shifted by
// one, the case table of the opening test. kPanels stays last so that it equals the number of
// panels.
enum Panel { Eleven, Shop, Leaderboard, League, Events, kPanels };

// Counts the frames in which its object's components got their frame step.
struct FrameProbe : engine::Component {
    int frames = 0;
    void OnFrame(float) override { ++frames; }
};

// The bottom menu over five full-screen panels 1080 wide, under a full-screen parent.
struct BottomMenu : gametest::GameTestScene {
    // The closed place that IsClosed expects. It has to equal the width a stretched panel gets in
    // the test scene, since the menu's closed positions are compared with it exactly.
    static constexpr float w = 1080;

    // Built by a member function that uses scene, which works because the base class is
    // constructed before any member here.
    engine::SceneObject& parent = Stretched("Panels", nullptr);
    std::array<engine::RectTransform*, kPanels> panels{};
    engine::SceneObject& firstEleven = scene->CreateObject("FirstEleven");
    engine::SceneObject& leagueSlider = scene->CreateObject("LeagueSlider");
    engine::SceneObject& shopSlider = scene->CreateObject("ShopSlider");
    UIShopManager* menu = nullptr;

    // Anchors on opposite corners with a zero size delta make the rectangle exactly as large as
    // the one it lies under. A null parent puts the object at the top of the scene.
    engine::SceneObject& Stretched(const char* name, engine::SceneObject* under) {
        engine::SceneObject& o = scene->CreateObject(name, under);
        auto& r = o.Add<engine::RectTransform>();
        r.SetAnchorMin({0, 0});
        r.SetAnchorMax({1, 1});
        r.SetSizeDelta({0, 0});
        return o;
    }

    // elevenNarrower: how much narrower than the screen the eleven panel is.
    UIShopManager& Started(float elevenNarrower = 0) {
        // Listed in the order of Panel, because the loop index picks both the name and the slot in
        // panels.
        const char* names[] = {"Eleven", "Shop", "Leaderboard", "League", "Events"};
        for (int i = 0; i < kPanels; ++i)
            panels[i] = Stretched(names[i], &parent).Get<engine::RectTransform>();
        // With stretched anchors the size delta is added to the parent's width, so 80 gives a
        // panel of 1080 - 80 = 1000.
        panels[Eleven]->SetSizeDelta({-elevenNarrower, 0});
        auto& m = scene->CreateObject("UIShopManager").Add<UIShopManager>();
        m.elevenPanel = panels[Eleven];
        m.shopPanel = panels[Shop];
        m.leaderboardPanel = panels[Leaderboard];
        m.leaguePanel = panels[League];
        m.eventsPanel = panels[Events];
        m.firstElevenPanel = &firstEleven;
        m.leagueSlider = &leagueSlider;
        m.shopSlider = &shopSlider;
        menu = &m;
        // Comes after the fields are wired, so that the menu's start already finds its panels and
        // can put them in their closed place.
        scene->Start();
        return m;
    }
    Vec2 At(Panel p) const { return panels[p]->AnchoredPosition(); }
    bool IsOpen(Panel p) const { return At(p) == Vec2{0, 0}; }
    // Holds only for a menu started with an eleven panel of full width; a test with a narrower one
    // has to compare At itself. The comparison is exact, so a slide must land on its target and
    // not merely near it.
    bool IsClosed(Panel p) const { return At(p) == Vec2{w, 0}; }
    // Runs a little past one slide.
    void Settle() { Run(UIShopManager::kSlideSeconds + 0.05); }
};

}  // namespace

TEST(UIShopManager, AtStartEveryPanelRestsOneWidthToTheRightAndBothSlidersAreHidden) {
    BottomMenu b;
    UIShopManager& m = b.Started();
    for (int p = 0; p < kPanels; ++p) EXPECT_TRUE(b.IsClosed(Panel(p))) << p;
    EXPECT_FALSE(b.leagueSlider.ActiveSelf());
    EXPECT_FALSE(b.shopSlider.ActiveSelf());
    EXPECT_EQ(m.elevenOpenedPos, (Vec2{0, 0}));
    EXPECT_EQ(m.eventsOpenedPos, (Vec2{0, 0}));
    EXPECT_EQ(m.shopClosedPos, (Vec2{1080, 0}));
    EXPECT_EQ(m.leaderboardClosedPos, (Vec2{1080, 0}));
    EXPECT_EQ(b.scene->GetTweens().Count(), 0u) << "placed at once, not slid";
}

TEST(UIShopManager, TheClosedPlaceIsTheElevenPanelsWidthForAllFive) {
    BottomMenu b;
    // A narrower eleven panel: every panel closes by its width.
    b.Started(80);
    // The closed place is 1080 - 80 = 1000 here, so IsClosed, which expects 1080, cannot be used.
    for (int p = 0; p < kPanels; ++p) EXPECT_EQ(b.At(Panel(p)), (Vec2{1000, 0})) << p;
}

TEST(UIShopManager, EachOpenSlidesItsPanelInAndEveryOtherOut) {
    enum class Slider { Hidden, Shown };
    struct Case {
        const char* what;
        void (UIShopManager::*open)();
        // Empty for the house, which has no panel of its own: after it all five must be closed.
        std::optional<Panel> opened;
        Slider league, shop;
    };
    // The house comes first and the rest follow the order of Panel, so cases[from + 1] opens panel
    // from: Shop is 1 and its row is cases[2]. A new row must keep this order.
    const Case cases[] = {
        {"house", &UIShopManager::HousePanelOpen, std::nullopt, Slider::Hidden, Slider::Hidden},
        {"eleven", &UIShopManager::ElevenPanelOpen, Eleven, Slider::Hidden, Slider::Hidden},
        {"shop", &UIShopManager::ShopPanelOpen, Shop, Slider::Hidden, Slider::Shown},
        {"leaderboard", &UIShopManager::LeaderboardPanelOpen, Leaderboard, Slider::Hidden,
         Slider::Hidden},
        {"league", &UIShopManager::LeaguePanelOpen, League, Slider::Hidden, Slider::Hidden},
        {"events", &UIShopManager::EventsPanelOpen, Events, Slider::Shown, Slider::Hidden},
    };
    // From each starting panel (none open, or one of the five) to each operation.
    for (int from = -1; from < kPanels; ++from) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " from " + std::to_string(from));
            // A new scene for each pair of start and operation, so no slide or slider state
            // carries over from the pair before.
            BottomMenu b;
            UIShopManager& m = b.Started();
            if (from >= 0) {
                const Case& start = cases[from + 1];
                (m.*start.open)();
                b.Settle();
            }
            // Sliders start opposite to what the operation leaves, so that each is checked.
            b.leagueSlider.SetActive(c.league == Slider::Hidden);
            b.shopSlider.SetActive(c.shop == Slider::Hidden);
            (m.*c.open)();
            // Read before any frame runs: the sliders must switch within the call itself, not when
            // the slide ends.
            EXPECT_EQ(b.leagueSlider.ActiveSelf(), c.league == Slider::Shown);
            EXPECT_EQ(b.shopSlider.ActiveSelf(), c.shop == Slider::Shown);
            b.Settle();
            for (int p = 0; p < kPanels; ++p) {
                if (c.opened && *c.opened == p)
                    EXPECT_TRUE(b.IsOpen(Panel(p))) << "panel " << p;
                else
                    EXPECT_TRUE(b.IsClosed(Panel(p))) << "panel " << p;
            }
        }
    }
}

TEST(UIShopManager, EachCloseSlidesOnlyItsOwnPanelOut) {
    // Unchanged means still shown, because both sliders are switched on just before the close.
    enum class Slider { Unchanged, Hidden };
    struct Case {
        const char* what;
        void (UIShopManager::*open)();
        void (UIShopManager::*close)();
        Panel panel;
        Slider league, shop;
    };
    const Case cases[] = {
        {"eleven", &UIShopManager::ElevenPanelOpen, &UIShopManager::ElevenPanelClose, Eleven,
         Slider::Unchanged, Slider::Unchanged},
        {"shop", &UIShopManager::ShopPanelOpen, &UIShopManager::ShopPanelClose, Shop,
         Slider::Unchanged, Slider::Hidden},
        {"leaderboard", &UIShopManager::LeaderboardPanelOpen, &UIShopManager::LeaderboardPanelClose,
         Leaderboard, Slider::Unchanged, Slider::Unchanged},
        {"league", &UIShopManager::LeaguePanelOpen, &UIShopManager::LeaguePanelClose, League,
         Slider::Unchanged, Slider::Unchanged},
        {"events", &UIShopManager::EventsPanelOpen, &UIShopManager::EventsPanelClose, Events,
         Slider::Hidden, Slider::Hidden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BottomMenu b;
        UIShopManager& m = b.Started();
        (m.*c.open)();
        b.Settle();
        // Without this a panel that never opened would pass the closed check below.
        ASSERT_TRUE(b.IsOpen(c.panel));
        // Another panel that sits open in the middle of the screen (as a direct call can
        // leave it) stays where it is.
        const Panel other = c.panel == League ? Shop : League;
        b.panels[other]->SetAnchoredPosition({0, 0});
        b.leagueSlider.SetActive(true);
        b.shopSlider.SetActive(true);
        (m.*c.close)();
        EXPECT_EQ(b.leagueSlider.ActiveSelf(), c.league == Slider::Unchanged);
        EXPECT_EQ(b.shopSlider.ActiveSelf(), c.shop == Slider::Unchanged);
        b.Settle();
        EXPECT_TRUE(b.IsClosed(c.panel));
        EXPECT_TRUE(b.IsOpen(other)) << "a close touches no other panel";
    }
}

TEST(UIShopManager, ShopOverTheElevenSwapsBothInThreeTenthsOfASecond) {
    BottomMenu b;
    UIShopManager& m = b.Started();
    m.ElevenPanelOpen();
    b.Settle();
    m.ShopPanelOpen();
    // Half of the 0.3 second slide.
    b.Run(0.15);
    const Vec2 shopMid = b.At(Shop), elevenMid = b.At(Eleven);
    EXPECT_GT(shopMid.x, 0);
    EXPECT_LT(shopMid.x, BottomMenu::w);
    EXPECT_GT(elevenMid.x, 0);
    EXPECT_LT(elevenMid.x, BottomMenu::w);
    // The sine ease in-out is symmetric: halfway in time is halfway in space.
    EXPECT_NEAR(shopMid.x, BottomMenu::w / 2, 1);
    EXPECT_NEAR(elevenMid.x, BottomMenu::w / 2, 1);
    // Completes the 0.3 seconds with no margin, unlike Settle, so both panels must be exactly in
    // place by then.
    b.Run(0.15);
    EXPECT_TRUE(b.IsOpen(Shop));
    EXPECT_TRUE(b.IsClosed(Eleven));
    EXPECT_TRUE(b.shopSlider.ActiveSelf());
    EXPECT_FALSE(b.leagueSlider.ActiveSelf());
}

TEST(UIShopManager, OpeningTwiceRestartsTheSlideFromWhereThePanelIs) {
    BottomMenu b;
    UIShopManager& m = b.Started();
    m.ElevenPanelOpen();
    b.Run(0.15);
    const float midway = b.At(Eleven).x;
    m.ElevenPanelOpen();
    EXPECT_EQ(b.scene->GetTweens().CountFor(b.panels[Eleven]->Object()), 1u)
        << "the first slide stopped";
    // Now 0.3 seconds after the first press, when the first slide would have arrived. The
    // restarted one is half done: from about 540 it has come to about 270.
    b.Run(0.15);
    EXPECT_GT(b.At(Eleven).x, 0) << "a new 0.3 s slide, not the rest of the old one";
    EXPECT_LT(b.At(Eleven).x, midway);
    // Brings the second slide to 0.35 seconds, past its end.
    b.Run(0.2);
    EXPECT_TRUE(b.IsOpen(Eleven));
}

TEST(UIShopManager, ClosingSlidesStartOnTopOfAPanelsRunningSlide) {
    BottomMenu b;
    UIShopManager& m = b.Started();
    m.ShopPanelOpen();
    b.Run(0.1);
    m.ElevenPanelOpen();
    // Only the eleven panel's slides were stopped; the shop now runs its opening and its
    // closing slide together, and the later one decides where it goes.
    EXPECT_EQ(b.scene->GetTweens().CountFor(b.panels[Shop]->Object()), 2u);
    // The opening slide ends 0.3 seconds after its start and the closing one, begun 0.1 later, at
    // 0.4. This runs to 0.45, so both are over.
    b.Settle();
    EXPECT_TRUE(b.IsClosed(Shop));
    EXPECT_TRUE(b.IsOpen(Eleven));
    EXPECT_EQ(b.scene->GetTweens().Count(), 0u);
}

TEST(UIShopManager, EventMatchRoundTripEndsOnTheEventsPanel) {
    BottomMenu b;
    UIShopManager& m = b.Started();
    m.EventsPanelOpen();
    b.Settle();
    m.LeaguePanelOpen();  // the match starts
    b.Settle();
    EXPECT_TRUE(b.IsOpen(League));
    EXPECT_TRUE(b.IsClosed(Events));
    EXPECT_FALSE(b.leagueSlider.ActiveSelf());
    m.LeaguePanelClose();  // the match is over
    // Called with no frame in between. It slides the league panel out as well, so that panel is
    // sent to the same closed place twice and must still end there.
    m.EventsPanelOpen();
    b.Settle();
    EXPECT_TRUE(b.IsClosed(League));
    EXPECT_TRUE(b.IsOpen(Events));
    EXPECT_TRUE(b.leagueSlider.ActiveSelf());
}

TEST(UIShopManager, FirstElevenPanelToggles) {
    BottomMenu b;
    UIShopManager& m = b.Started();
    // Both starting states are tried, so the toggle has to follow the object's present state and
    // not a count of its own calls.
    for (bool start : {false, true}) {
        b.firstEleven.SetActive(start);
        m.FirstElevenPanel();
        EXPECT_EQ(b.firstEleven.ActiveSelf(), !start);
        m.FirstElevenPanel();
        EXPECT_EQ(b.firstEleven.ActiveSelf(), start) << "twice leaves it as it was";
    }
    EXPECT_EQ(b.scene->GetTweens().Count(), 0u) << "no slide";
}

TEST(UIShopManager, MissingPanelsAreSkipped) {
    // A bare scene instead of BottomMenu, so none of the menu's object fields is assigned.
    gametest::GameTestScene s;
    auto& m = s.scene->CreateObject("UIShopManager").Add<UIShopManager>();
    // Console output is off only while the scene starts and is back on before the operations run.
    engine::Log::SetConsoleEnabled(false);
    s.scene->Start();
    engine::Log::SetConsoleEnabled(true);
    for (auto op : {&UIShopManager::HousePanelOpen, &UIShopManager::ElevenPanelOpen,
                    &UIShopManager::ShopPanelOpen, &UIShopManager::LeaderboardPanelOpen,
                    &UIShopManager::LeaguePanelOpen, &UIShopManager::EventsPanelOpen,
                    &UIShopManager::ElevenPanelClose, &UIShopManager::ShopPanelClose,
                    &UIShopManager::LeaderboardPanelClose, &UIShopManager::LeaguePanelClose,
                    &UIShopManager::EventsPanelClose, &UIShopManager::FirstElevenPanel})
        (m.*op)();
    s.Run(0.5);
    EXPECT_EQ(s.scene->GetTweens().Count(), 0u);
}

TEST(UIShopManager, OneMenuPerScene) {
    BottomMenu b;
    UIShopManager& m = b.Started();
    engine::SceneObject& other = b.scene->CreateObject("Other");
    other.Add<UIShopManager>();
    EXPECT_TRUE(other.Destroyed());
    EXPECT_EQ(UIShopManager::instance, &m);
    // Checked again a frame later, so that nothing following the destruction of the second menu's
    // object may replace or clear the first one.
    b.Frame();
    EXPECT_EQ(UIShopManager::instance, &m);
}

TEST(UIShopManager, ReducedMotionPutsThePanelsInPlaceAtOnce) {
    BottomMenu b;
    // Set before the menu exists, so the choice already holds when the scene starts.
    b.prefs->SetInt("ReducedMotion", 1);
    UIShopManager& m = b.Started();
    m.ShopPanelOpen();
    EXPECT_TRUE(b.IsOpen(Shop)) << "no slide";
    m.ElevenPanelOpen();
    EXPECT_TRUE(b.IsOpen(Eleven));
    EXPECT_TRUE(b.IsClosed(Shop));
    b.Frame();
    EXPECT_TRUE(b.IsOpen(Eleven)) << "and nothing moves afterwards";
}

TEST(UIShopManager, APanelRestingOutOfSightDoesNoFrameWork) {
    BottomMenu b;
    UIShopManager& m = b.Started();
    // Deep inside the shop, as its list and its rows are.
    engine::SceneObject& deep =
        b.scene->CreateObject("Row", &b.scene->CreateObject("List", &b.panels[Shop]->Object()));
    FrameProbe& probe = deep.Add<FrameProbe>();
    // The row was created after the scene had started, so it needs its own start before the probe
    // is counted.
    b.scene->StartNew();
    b.Run(1);
    for (int p = 0; p < kPanels; ++p) EXPECT_TRUE(b.panels[p]->Object().ParkedSelf()) << p;
    EXPECT_TRUE(deep.ParkedInHierarchy());
    EXPECT_LE(probe.frames, 1) << "at most the first frame, before the menu looked";
    // Kept as a baseline because the count may be 0 or 1 here; later checks compare against it.
    const int parkedFrames = probe.frames;
    b.Run(1);
    EXPECT_EQ(probe.frames, parkedFrames) << "a second at rest costs nothing";

    // Opening it brings it back before it moves: the frame of the press already runs it.
    m.ShopPanelOpen();
    // No frame has run since the press, so the call itself must lift the parking.
    EXPECT_FALSE(deep.ParkedInHierarchy());
    b.Frame();
    EXPECT_EQ(probe.frames, parkedFrames + 1);
    b.Settle();
    const int openFrames = probe.frames;
    b.Frame();
    EXPECT_EQ(probe.frames, openFrames + 1) << "open, it runs every frame";

    // Closed again, it runs while it slides out and stops once it is out of sight.
    m.ShopPanelClose();
    // Stops halfway through the slide, while part of the shop is still in view.
    b.Run(UIShopManager::kSlideSeconds / 2);
    EXPECT_GT(probe.frames, openFrames + 1) << "still sliding";
    b.Settle();
    EXPECT_TRUE(b.panels[Shop]->Object().ParkedSelf());
    const int closedFrames = probe.frames;
    b.Run(1);
    EXPECT_EQ(probe.frames, closedFrames);

    // Put in view by anything else than a slide (a direct call), it runs again from the next
    // frame on.
    b.panels[Shop]->SetAnchoredPosition({0, 0});
    // Two frames: the first lets the menu notice the new position, and by the second at the latest
    // the probe must have run.
    b.Frame();
    b.Frame();
    EXPECT_FALSE(b.panels[Shop]->Object().ParkedSelf());
    EXPECT_GE(probe.frames, closedFrames + 1);
}

TEST(UIShopManager, APanelPartlyInSightIsNotParked) {
    BottomMenu b;
    b.Started();
    // One pixel of the eleven panel shows at the right edge.
    b.panels[Eleven]->SetAnchoredPosition({BottomMenu::w - 1, 0});
    // The eleven panel now starts at 1079 on a 1080 wide screen. The shop, at 1080, is the first
    // position fully out of sight and stays parked.
    b.Frame();
    EXPECT_FALSE(b.panels[Eleven]->Object().ParkedSelf());
    EXPECT_TRUE(b.panels[Shop]->Object().ParkedSelf());
}
