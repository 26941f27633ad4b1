/*
 * Exercises a Button whose click actions are authored as JSON. LoadCalls sends a list of targets,
 * methods and arguments through the registered field loader, and Click runs the result against
 * objects in a small scene. Club is the receiving component; its methods write to a journal that
 * the fixture points at its own lines while a test runs, so the order of calls can be compared.
 * Types must be registered before the scene objects are built, and the tests load calls first,
 * then start the scene, then click.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using engine::testing::SceneLoadContext;
using engine::testing::UiTestScene;

namespace {

// Components made by the scene or by cloning have no link to the fixture, so they reach its lines
// through this pointer. It is null outside SetUp and TearDown, which is why the methods test it.
std::vector<std::string>* journal = nullptr;

// A target for authored button calls.
class Club : public Component {
  public:
    // Held per instance, unlike the journal, so the clone test can tell which Club received a
    // call.
    int gold = 0;
    // The names given here are the ones a call such as "Club.AddGold" is resolved against. One
    // method without an argument and one with an integer cover both sides of the argument check.
    static void Describe(Fields<Club>& f) {
        f.Method("Upgrade", &Club::Upgrade);
        f.Method("AddGold", &Club::AddGold);
    }
    void Upgrade() {
        if (journal) journal->push_back("upgrade");
    }
    void AddGold(int amount) {
        gold += amount;
        if (journal) journal->push_back("gold " + std::to_string(amount));
    }
};

// Registers the test types before any fixture member attaches a component.
struct Registration {
    // GoogleTest builds a new fixture for each test, so this runs repeatedly in one process and
    // registering the same type again has to be harmless.
    Registration() {
        RegisterUiComponents();
        TypeRegistry::Get().RegisterComponent<Club>("Club");
    }
};

class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override { journal = &lines; }
    void TearDown() override { journal = nullptr; }

    // Loads the button's authored calls; returns the error and where it is.
    std::pair<std::string, std::string> LoadCalls(Button& b, const nlohmann::json& calls) {
        // Goes through the field table registered for Button, as a single "onClickCalls" field. An
        // empty error means success; otherwise the second value is a path into the JSON, such as
        // "/onClickCalls/0/arg".
        SceneLoadContext ctx(ui.scene);
        std::string where;
        std::string err = LoadFields(TypeRegistry::Get().Find("Button")->fields,
                                     {{"onClickCalls", calls}}, &b, ctx, where, "Button");
        return {err, where};
    }

    // Members are initialised in the order of declaration, so registration stays above the scene,
    // and the scene above the objects and components made in it.
    Registration registration;
    std::vector<std::string> lines;
    UiTestScene ui;
    SceneObject& hub = ui.scene.CreateObject("Hub", &ui.canvas);
    Club& club = hub.Add<Club>();
    SceneObject& empty = ui.scene.CreateObject("Empty", &ui.canvas);
    Button& button = ui.scene.CreateObject("Upgrade", &ui.canvas).Add<Button>();
};

}  // namespace

TEST_F(ButtonTest, AuthoredCallLoadErrorsNameTheProblem) {
    struct Case {
        nlohmann::json call;
        std::string error;
        std::string where;
    };
    // The expected place points at the offending part of call 0, even if that part is absent: a
    // call without "arg" is reported at "/arg". SceneObject is no component type; SetActive is
    // accepted on it as a special case, so "SceneObject.Hide" ends in the component lookup and
    // fails there.
    const Case cases[] = {
        {{{"target", "Canvas/Nope"}, {"method", "Club.Upgrade"}},
         "no object at path \"Canvas/Nope\"",
         "/onClickCalls/0/target"},
        {{{"target", "Canvas/Hub"}, {"method", "Bank.Upgrade"}},
         "no component type \"Bank\"",
         "/onClickCalls/0/method"},
        {{{"target", "Canvas/Empty"}, {"method", "Club.Upgrade"}},
         "the object at \"Canvas/Empty\" has no Club",
         "/onClickCalls/0/target"},
        {{{"target", "Canvas/Hub"}, {"method", "Club.Sell"}},
         "no method \"Sell\" on Club",
         "/onClickCalls/0/method"},
        {{{"target", "Canvas/Hub"}, {"method", "Club.AddGold"}, {"arg", "ten"}},
         "Club.AddGold expects an integer",
         "/onClickCalls/0/arg"},
        {{{"target", "Canvas/Hub"}, {"method", "Club.AddGold"}},
         "Club.AddGold expects an integer",
         "/onClickCalls/0/arg"},
        {{{"target", "Canvas/Hub"}, {"method", "Club.Upgrade"}, {"arg", 3}},
         "Club.Upgrade takes no argument",
         "/onClickCalls/0/arg"},
        {{{"target", "Canvas/Hub"}, {"method", "Upgrade"}},
         "expected a method \"<Component>.<Method>\", not \"Upgrade\"",
         "/onClickCalls/0/method"},
        {{{"method", "Club.Upgrade"}}, "expected an object path", "/onClickCalls/0/target"},
        {{{"target", "Canvas/Hub"}, {"method", "Club.Upgrade"}, {"args", 1}},
         "unknown field \"args\" of a button call",
         "/onClickCalls/0/args"},
        {"Club.Upgrade",
         "expected {\"target\": \"<object path>\", \"method\": \"<Component>.<Method>\"}",
         "/onClickCalls/0"},
        {{{"target", "Canvas/Empty"}, {"method", "SceneObject.SetActive"}},
         "SceneObject.SetActive expects true or false",
         "/onClickCalls/0/arg"},
        {{{"target", "Canvas/Empty"}, {"method", "SceneObject.SetActive"}, {"arg", 1}},
         "SceneObject.SetActive expects true or false",
         "/onClickCalls/0/arg"},
        {{{"target", "Canvas/Empty"}, {"method", "SceneObject.Hide"}},
         "no component type \"SceneObject\"",
         "/onClickCalls/0/method"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call.dump());
        // The array is spelled out because braces around a single json value may copy it instead
        // of wrapping it in a list.
        const auto [err, where] = LoadCalls(button, nlohmann::json::array({c.call}));
        EXPECT_EQ(err, c.error);
        EXPECT_EQ(where, c.where);
        EXPECT_TRUE(button.onClickCalls.empty()) << "nothing is kept from a bad list";
    }
}

TEST_F(ButtonTest, ClickRunsAuthoredCallsInOrderThenListenersAndTakesTheSelection) {
    const auto [err, where] =
        LoadCalls(button, {{{"target", "Canvas/Hub"}, {"method", "Club.AddGold"}, {"arg", 25}},
                           {{"target", "**/Hub"}, {"method", "Club.Upgrade"}}});
    ASSERT_EQ(err, "") << where;
    Connection c = button.onClick.Add([&] { lines.push_back("listener"); });
    ui.scene.Start();
    button.Click();
    EXPECT_EQ(lines, (std::vector<std::string>{"gold 25", "upgrade", "listener"}));
    EXPECT_EQ(club.gold, 25);
    // The selection holds the object that carries the button, not the Button component.
    EXPECT_EQ(ui.scene.uiSelection, &button.Object());
}

TEST_F(ButtonTest, ButtonsThatTakeNoPressDoNotClick) {
    ASSERT_EQ(LoadCalls(button, {{{"target", "Canvas/Hub"}, {"method", "Club.Upgrade"}}}).first,
              "");
    Connection c = button.onClick.Add([&] { lines.push_back("listener"); });
    ui.scene.Start();

    struct Case {
        const char* name;
        std::function<void()> block;
        std::function<void()> unblock;
    };
    SceneObject& self = button.Object();
    CanvasGroup& group = ui.canvas.Add<CanvasGroup>();
    // Each case undoes its own block, so the next one starts from a button that works, and a
    // failure points to one cause only.
    const Case cases[] = {
        {"not interactable", [&] { button.interactable = false; },
         [&] { button.interactable = true; }},
        {"inactive", [&] { self.SetActive(false); }, [&] { self.SetActive(true); }},
        {"parent inactive", [&] { ui.canvas.SetActive(false); },
         [&] { ui.canvas.SetActive(true); }},
        {"disabled", [&] { button.SetEnabled(false); }, [&] { button.SetEnabled(true); }},
        {"canvas group above refuses", [&] { group.interactable = false; },
         [&] { group.interactable = true; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        lines.clear();
        k.block();
        EXPECT_FALSE(button.IsInteractable());
        EXPECT_EQ(button.CurrentTint(), button.disabledColor);
        button.Click();
        EXPECT_TRUE(lines.empty());
        // No click has succeeded in this test, so the selection is still null; a refused click
        // must not take it.
        EXPECT_EQ(ui.scene.uiSelection, nullptr);
        k.unblock();
        EXPECT_TRUE(button.IsInteractable());
    }
    // The group still refuses here; what frees the button is that the group itself is disabled.
    group.interactable = false;
    group.SetEnabled(false);
    EXPECT_TRUE(button.IsInteractable()) << "a disabled canvas group has no say";

    EXPECT_EQ(button.CurrentTint(), button.normalColor);
    // The flag is set by hand to reach the pressed tint without any pointer input. It shows
    // because the button is interactable at this point.
    button.pressed = true;
    EXPECT_EQ(button.CurrentTint(), button.pressedColor);
}

TEST_F(ButtonTest, CloneCallsTheClonedTarget) {
    SceneObject& card = ui.scene.CreateObject("Card", &ui.canvas);
    Club& cardClub = card.Add<Club>();
    Button& cardButton = ui.scene.CreateObject("Buy", &card).Add<Button>();
    // The amounts differ so that the totals tell the targets apart: 3 belongs to the card, which
    // is inside the cloned tree, and 1 to the hub outside it.
    ASSERT_EQ(
        LoadCalls(cardButton, {{{"target", "Canvas/Card"}, {"method", "Club.AddGold"}, {"arg", 3}},
                               {{"target", "Canvas/Hub"}, {"method", "Club.AddGold"}, {"arg", 1}}})
            .first,
        "");
    // Cloned after the calls are loaded, so the copy has to bring them along with the card target
    // redirected to itself.
    SceneObject& copy = ui.scene.Clone(card, ui.canvas);
    ui.scene.Start();
    copy.Find("Buy")->Get<Button>()->Click();
    EXPECT_EQ(copy.Get<Club>()->gold, 3) << "a call into the template calls into the clone";
    EXPECT_EQ(cardClub.gold, 0);
    EXPECT_EQ(club.gold, 1) << "a call outside the template stays";
}

TEST_F(ButtonTest, SetActiveShowsAndHidesAnyObjectWithoutAComponentOfItsOwn) {
    SceneObject& panel = ui.scene.CreateObject("Panel", &ui.canvas);
    Button& close = ui.scene.CreateObject("Close", &panel).Add<Button>();
    ASSERT_EQ(
        LoadCalls(
            close,
            {{{"target", "Canvas/Panel"}, {"method", "SceneObject.SetActive"}, {"arg", false}},
             {{"target", "Canvas/Empty"}, {"method", "SceneObject.SetActive"}, {"arg", false}}})
            .first,
        "");
    // Open stands outside the panel on purpose: a button under an inactive parent does not click,
    // so one inside could never bring the panel back.
    Button& open = ui.scene.CreateObject("Open", &ui.canvas).Add<Button>();
    ASSERT_EQ(
        LoadCalls(
            open,
            {{{"target", "Canvas/Panel"}, {"method", "SceneObject.SetActive"}, {"arg", true}}})
            .first,
        "");
    SceneObject& copy = ui.scene.Clone(panel, ui.canvas);
    ui.scene.Start();
    // The first call hides the clone, which is the parent of the very button being clicked. The
    // second must still run, as the hidden Empty object shows.
    copy.Find("Close")->Get<Button>()->Click();
    EXPECT_FALSE(copy.ActiveSelf()) << "a call into the template hides the clone";
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_FALSE(empty.ActiveSelf()) << "a call outside the template stays";
    // The original panel is still active, so its own button can be clicked and hides only that
    // panel.
    close.Click();
    EXPECT_FALSE(panel.ActiveSelf());
    open.Click();
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_FALSE(copy.ActiveSelf()) << "the clone is an object of its own";
}
