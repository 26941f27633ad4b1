/*
 * Plays named scale animations on a UI object and checks them by stepping the scene's clock by
 * hand. States come either from JSON, through the same field loader that reports authoring errors,
 * or directly from the states list. Play starts a tween in the scene, and Step then moves the
 * target's scale and applies its visibility at the end.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using engine::testing::SceneLoadContext;
using engine::testing::UiTestScene;

namespace {
// Members are initialised in declaration order, so ui must stay first: the references below it
// point into its scene.
struct AnimatorFixture {
    UiTestScene ui;
    SceneObject& panel = ui.scene.CreateObject("Panel", &ui.canvas);
    SceneObject& holder = ui.scene.CreateObject("Holder", &ui.canvas);
    Animator& animator = holder.Add<Animator>();

    // Returns the loader's error text, empty on success. The position written to where is dropped,
    // as these tests check only the message.
    std::string Load(const nlohmann::json& j) {
        SceneLoadContext ctx(ui.scene);
        std::string where;
        return LoadFields(TypeRegistry::Get().Find("Animator")->fields, j, &animator, ctx, where,
                          "Animator");
    }
};

const nlohmann::json kStates = {{"target", "Canvas/Panel"},
                                {"states",
                                 {{{"name", "Open"},
                                   {"fromScale", {0, 0, 1}},
                                   {"toScale", {1, 1, 1}},
                                   {"duration", 0.5},
                                   {"ease", "Linear"}},
                                  {{"name", "Close"},
                                   {"fromScale", {1, 1, 1}},
                                   {"toScale", {0, 0, 1}},
                                   {"duration", 0.25},
                                   {"ease", "InBack"},
                                   {"activeAtEnd", false}}}}};
}  // namespace

TEST(Animator, PlayTweensTheTargetsScaleAndShowsOrHidesIt) {
    AnimatorFixture f;
    ASSERT_EQ(f.Load(kStates), "");
    f.ui.scene.Start();
    f.panel.SetActive(false);

    ASSERT_TRUE(f.animator.Play("Open"));
    EXPECT_TRUE(f.panel.ActiveSelf());
    EXPECT_EQ(f.panel.Scale(), (Vec3{0, 0, 1}));
    // 0.25 s of the 0.5 s duration is half the way, and Linear maps that to a scale of 0.5.
    f.ui.scene.Step(0.25);
    EXPECT_FLOAT_EQ(f.panel.Scale().x, 0.5f) << "linear, half way";
    EXPECT_EQ(f.animator.CurrentState(), "Open");

    // A new state replaces the running one.
    ASSERT_TRUE(f.animator.Play("Close"));
    // The first tween must be gone, or two would write the same scale. The new state starts from
    // its own fromScale, so the scale jumps from 0.5 to 1.
    EXPECT_EQ(f.ui.scene.GetTweens().CountFor(f.panel), 1u);
    EXPECT_EQ(f.panel.Scale(), (Vec3{1, 1, 1}));
    f.ui.scene.Step(0.1);
    EXPECT_TRUE(f.panel.ActiveSelf());
    // The total is now 0.3 s, past the 0.25 s duration. The scale must land exactly on toScale,
    // and activeAtEnd hides the panel only at this point, not at 0.1 s.
    f.ui.scene.Step(0.2);
    EXPECT_EQ(f.panel.Scale(), (Vec3{0, 0, 1}));
    EXPECT_FALSE(f.panel.ActiveSelf()) << "hidden at the end";
    EXPECT_EQ(f.animator.CurrentState(), "Close");
}

TEST(Animator, UnknownStateWarnsAndChangesNothing) {
    AnimatorFixture f;
    f.animator.states.push_back(AnimatorState{"Open"});
    f.ui.scene.Start();
    LogCapture log;
    EXPECT_FALSE(f.animator.Play("Shake"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Animator on \"Canvas/Holder\" has no state \"Shake\""));
    EXPECT_EQ(f.ui.scene.GetTweens().Count(), 0u);
    EXPECT_EQ(f.animator.CurrentState(), "");

    // Without a target the animator plays on its own object.
    EXPECT_TRUE(f.animator.Play("Open"));
    EXPECT_EQ(f.ui.scene.GetTweens().CountFor(f.holder), 1u);
}

TEST(Animator, EaseIsAuthoredByName) {
    AnimatorFixture f;
    EXPECT_EQ(f.Load({{"states", {{{"name", "Open"}, {"ease", "Bouncy"}}}}}),
              "expected one of: Linear, InBack, OutBack, InOutSine");
}
