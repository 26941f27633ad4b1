#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameTestScene.h"
#include "game/shell/Panel.h"
#include "game/shell/UIManager.h"

using game::Panel;
using game::UIManager;

namespace {

// A main screen with panels that only the Panel component makes panels: no list of them is
// kept anywhere else.
struct Screen : gametest::GameTestScene {
    UIManager& menu = scene->CreateObject("Menu").Add<UIManager>();

    Panel& Make(const std::string& name, int order, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = scene->CreateObject(name, parent);
        o.SetActive(false);
        Panel& p = o.Add<Panel>();
        p.order = order;
        return p;
    }
    std::vector<std::string> Open() const {
        std::vector<std::string> open;
        for (const Panel* p : game::PanelsTopFirst(*scene))
            if (p->IsOpen()) open.push_back(p->Object().Name());
        return open;
    }
};

using Names = std::vector<std::string>;

}  // namespace

TEST(Panel, TheBackKeyClosesTheOpenPanelOfTheHighestOrderFirst) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> panels;  // in scene order
        Names closed;                                     // by each press, in turn
    };
    const Case cases[] = {
        {"orders", {{"Low", 10}, {"High", 90}, {"Middle", 50}}, {"High", "Middle", "Low"}},
        // Of equal orders the later in the scene is drawn on top, and goes first.
        {"ties", {{"First", 40}, {"Second", 40}, {"Dialog", 60}}, {"Dialog", "Second", "First"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s;
        for (const auto& [name, order] : c.panels) s.Make(name, order);
        s.scene->Start();
        // Shown together, as a dialog over the panel it belongs to is.
        for (const auto& [name, order] : c.panels) s.scene->Find(name)->SetActive(true);
        for (const std::string& name : c.closed) {
            ASSERT_TRUE(s.menu.CloseTopPanel());
            EXPECT_FALSE(s.scene->Find(name)->ActiveSelf()) << name;
        }
        EXPECT_EQ(s.Open(), Names{});
        EXPECT_FALSE(s.menu.CloseTopPanel()) << "nothing left to close";
    }
}

TEST(Panel, OpeningOnePanelClosesEveryOther) {
    Screen s;
    Panel& a = s.Make("A", 10);
    Panel& b = s.Make("B", 20);
    Panel& c = s.Make("C", 30);
    s.scene->Start();
    a.Open();
    b.Open();
    EXPECT_EQ(s.Open(), Names{"B"});
    c.Toggle();
    EXPECT_EQ(s.Open(), Names{"C"});
    c.Toggle();
    EXPECT_EQ(s.Open(), Names{});
}

TEST(Panel, AScalingPanelGrowsInAndIsClosedAsSoonAsItStartsShrinking) {
    Screen s;
    Panel& p = s.Make("Settings", 40);
    p.scales = true;
    s.scene->Start();
    p.Open();
    EXPECT_EQ(p.Object().Scale().x, 0) << "grows from nothing";
    s.Run(0.3);
    EXPECT_FLOAT_EQ(p.Object().Scale().x, 1);
    p.Close();
    s.Frame();
    // Still on screen while it shrinks, but the back key and the other panels see it closed.
    EXPECT_TRUE(p.Object().ActiveSelf());
    EXPECT_FALSE(p.IsOpen());
    EXPECT_FALSE(s.menu.CloseTopPanel());
    s.Run(0.3);
    EXPECT_FALSE(p.Object().ActiveSelf());
    // A press during the shrink opens it again from where it is.
    p.Open();
    s.Run(0.05);
    p.Toggle();
    EXPECT_FALSE(p.IsOpen());
    p.Toggle();
    EXPECT_TRUE(p.IsOpen());
    s.Run(0.3);
    EXPECT_TRUE(p.Object().ActiveSelf());
    EXPECT_FLOAT_EQ(p.Object().Scale().x, 1);
}

TEST(Panel, ClosesThroughItsCallsAndCountsHiddenOrLeavingPanelsAsClosed) {
    Screen s;
    // A panel that closes its own way: here its call shows a marker instead of hiding it.
    Panel& own = s.Make("OwnWay", 10);
    engine::SceneObject& marker = s.scene->CreateObject("Marker");
    marker.SetActive(false);
    engine::PersistentCall call;
    call.object = &marker;
    call.shown = true;
    own.closeCalls.push_back(call);
    // A panel kept active under a see-through group, as the battle pass is when hidden.
    engine::SceneObject& holder = s.scene->CreateObject("Holder");
    auto& group = holder.Add<engine::CanvasGroup>();
    Panel& under = s.Make("UnderGroup", 20, &holder);
    // A panel on its way out while its animator plays the closing clip.
    Panel& animated = s.Make("Animated", 30);
    auto& animator = animated.Object().Add<engine::Animator>();
    animator.target = &animated.Object();
    engine::AnimatorState open, close;
    open.name = "Open";
    close.name = "Close";
    close.activeAtEnd = false;
    animator.states = {open, close};
    animated.animator = &animator;
    animated.closingState = "Close";
    s.scene->Start();

    own.Object().SetActive(true);
    EXPECT_TRUE(s.menu.CloseTopPanel());
    EXPECT_TRUE(marker.ActiveSelf()) << "its call ran";
    EXPECT_TRUE(own.Object().ActiveSelf()) << "and it was not simply hidden";

    under.Object().SetActive(true);
    group.alpha = 0;
    EXPECT_FALSE(under.IsOpen());
    group.alpha = 1;
    EXPECT_TRUE(under.IsOpen());

    animated.Object().SetActive(true);
    animator.Play("Open");
    EXPECT_TRUE(animated.IsOpen());
    animator.Play("Close");
    EXPECT_FALSE(animated.IsOpen());
}

TEST(Panel, ATogglePressOnAnObjectThatIsNoPanelIsReportedAndChangesNothing) {
    Screen s;
    engine::SceneObject& plain = s.scene->CreateObject("Plain");
    plain.SetActive(false);
    s.menu.settingsPanel = &plain;
    s.scene->Start();
    engine::LogCapture log;
    s.menu.GetSettingsPanel();
    EXPECT_FALSE(plain.ActiveSelf());
    const std::vector<std::string> warnings = log.Texts(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"Plain\" is not a Panel"), std::string::npos) << warnings[0];
}
