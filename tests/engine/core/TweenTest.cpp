#include <gtest/gtest.h>

#include "engine/core/Scene.h"

using namespace engine;

namespace {
struct TweenTest : ::testing::Test {
    ManualClock clock;
    Scene scene{clock};
    SceneObject& pitch = scene.CreateObject("Pitch");
    void Run(double seconds, double step = 0.01) {
        for (double t = 0; t < seconds - 1e-9; t += step) scene.Step(step);
    }
};
}  // namespace

TEST_F(TweenTest, LinearScaleIsHalfWayAtHalfTheDuration) {
    pitch.SetScale(Vec3::All(1));
    scene.GetTweens().Scale(pitch, Vec3::All(3), 1.0f).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(pitch.Scale().x, 2.0f, 1e-4);
    Run(0.5);
    EXPECT_FLOAT_EQ(pitch.Scale().x, 3.0f);
    EXPECT_EQ(scene.GetTweens().Count(), 0u);
}

TEST_F(TweenTest, PingPongOfOneLoopEndsWhereItStarted) {
    pitch.SetScale(Vec3::All(1.3f));
    bool completed = false;
    scene.GetTweens()
        .Scale(pitch, Vec3::All(1.1f), 0.15f)
        .SetLoops(1, LoopType::Yoyo)
        .OnComplete([&] { completed = true; });
    Run(0.15);
    EXPECT_NEAR(pitch.Scale().x, 1.1f, 1e-3) << "at the turn";
    EXPECT_FALSE(completed);
    Run(0.16);
    EXPECT_FLOAT_EQ(pitch.Scale().x, 1.3f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, EaseCurvesAtTheirEndsAndOvershoot) {
    for (Ease e : {Ease::Linear, Ease::InBack, Ease::OutBack, Ease::InOutSine}) {
        EXPECT_NEAR(Tweens::Evaluate(e, 0), 0, 1e-6);
        EXPECT_NEAR(Tweens::Evaluate(e, 1), 1, 1e-6);
    }
    EXPECT_LT(Tweens::Evaluate(Ease::InBack, 0.2f), 0) << "back in dips below the start";
    EXPECT_GT(Tweens::Evaluate(Ease::OutBack, 0.8f), 1) << "back out overshoots the end";
    EXPECT_NEAR(Tweens::Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6);
}

TEST_F(TweenTest, KillStopsTheTweenWithoutCompleting) {
    bool completed = false;
    scene.GetTweens().Scale(pitch, Vec3::All(2), 1).OnComplete([&] { completed = true; });
    Run(0.3);
    const Vec3 at = pitch.Scale();
    EXPECT_EQ(scene.GetTweens().Kill(pitch), 1);
    Run(1);
    EXPECT_EQ(pitch.Scale(), at);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelayAndDiesWithItsTarget) {
    int calls = 0;
    scene.GetTweens().DelayedCall(
        1.0f, [&] { ++calls; }, &pitch);
    Run(0.99);
    EXPECT_EQ(calls, 0);
    Run(0.02);
    EXPECT_EQ(calls, 1);
    SceneObject& other = scene.CreateObject("Other");
    scene.GetTweens().DelayedCall(
        1.0f, [&] { ++calls; }, &other);
    other.Destroy();
    Run(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, RestartedTweenAfterKillTakesOverTheObject) {
    // The pitch bounce: set, kill, start again from the set value.
    scene.GetTweens().Scale(pitch, Vec3::All(1.1f), 0.15f).SetLoops(1, LoopType::Yoyo);
    Run(0.1);
    pitch.SetScale(Vec3::All(1.3f));
    scene.GetTweens().Kill(pitch);
    scene.GetTweens().Scale(pitch, Vec3::All(1.1f), 0.15f).SetLoops(1, LoopType::Yoyo);
    EXPECT_EQ(scene.GetTweens().CountFor(pitch), 1u);
    Run(0.31);
    EXPECT_FLOAT_EQ(pitch.Scale().x, 1.3f);
}

// Killing one object's tweens, among others' before and after them, and from a completion
// during an update, leaves every other tween running as it was.
TEST_F(TweenTest, KillingOneObjectsTweensLeavesTheOthersRunning) {
    SceneObject& before = scene.CreateObject("Before");
    SceneObject& after = scene.CreateObject("After");
    Tweens& tweens = scene.GetTweens();
    tweens.Scale(before, Vec3::All(2), 1).SetEase(Ease::Linear);
    tweens.Scale(pitch, Vec3::All(3), 1);
    tweens.Move(pitch, Vec3{5, 0, 0}, 1);
    tweens.Scale(after, Vec3::All(4), 1).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_EQ(tweens.Kill(pitch), 2);
    EXPECT_EQ(tweens.Kill(pitch), 0) << "nothing left to kill";
    EXPECT_EQ(tweens.Count(), 2u);
    // A completion that kills another object's tweens in the middle of the update.
    tweens.DelayedCall(0.2f, [&] { tweens.Kill(before); });
    Run(0.3);
    EXPECT_EQ(tweens.CountFor(before), 0u);
    EXPECT_EQ(tweens.CountFor(after), 1u);
    Run(0.3);
    EXPECT_EQ(after.Scale(), Vec3::All(4)) << "ran to its end";
    EXPECT_LT(before.Scale().x, 2.0f) << "stopped where it was killed";
    EXPECT_EQ(tweens.Count(), 0u);
}

// The pool's floating texts: hundreds of objects with a delayed call each, started frame after
// frame. A kill finds its object's tweens however old they are among the others', calls back
// nothing, and every other call still runs once, at its time.
TEST_F(TweenTest, KillsFindTheirTweensAmongHundredsOfOthersAndTheRestRunOnce) {
    Tweens& tweens = scene.GetTweens();
    std::vector<SceneObject*> texts;
    std::vector<int> calls(600, 0);
    tweens.Scale(pitch, Vec3::All(2), 10).SetEase(Ease::Linear);  // the oldest of all
    for (int i = 0; i < 600; ++i) {
        texts.push_back(&scene.CreateObject("Text" + std::to_string(i)));
        tweens.DelayedCall(
            1.0f, [&calls, i] { ++calls[static_cast<size_t>(i)]; }, texts.back());
        if (i % 10 == 9) Run(0.01);
    }
    EXPECT_EQ(tweens.CountFor(pitch), 1u);
    EXPECT_EQ(tweens.Kill(pitch), 1) << "found behind 600 newer tweens";
    EXPECT_EQ(tweens.Kill(*texts[3]), 1);
    EXPECT_EQ(tweens.Kill(*texts[3]), 0);
    texts[400]->Destroy();
    Run(0.2);
    EXPECT_EQ(tweens.Count(), 598u);
    Run(1.0);
    EXPECT_EQ(tweens.Count(), 0u);
    for (int i = 0; i < 600; ++i)
        EXPECT_EQ(calls[static_cast<size_t>(i)], i == 3 || i == 400 ? 0 : 1) << i;
    EXPECT_LT(pitch.Scale().x, 1.1f) << "the pitch's tween stopped where it was killed";
    // Tweens started afterwards, on the objects reused from finished ones, run as new.
    bool done = false;
    tweens.Scale(pitch, Vec3::All(5), 0.5f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Run(0.25);
    EXPECT_FALSE(done);
    Run(0.26);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(pitch.Scale().x, 5.0f);
}

// Killing to the end sets each tween's end in the order the tweens began: the newest wins.
TEST_F(TweenTest, KillingToTheEndSetsTheEndsInTheOrderTheTweensBegan) {
    Tweens& tweens = scene.GetTweens();
    tweens.Scale(pitch, Vec3::All(2), 1);
    tweens.Scale(pitch, Vec3::All(3), 1);
    Run(0.1);
    EXPECT_EQ(tweens.Kill(pitch, true), 2);
    EXPECT_EQ(pitch.Scale(), Vec3::All(3));
}
