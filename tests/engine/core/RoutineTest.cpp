/*
 * Checks coroutines and timed calls that belong to a component and are resumed by the scene's
 * steps. Time moves only through Step, so each test knows which frame a wait ends in, and the
 * routines note the frame numbers at which they ran on. Start has to come first, as it sets frame
 * 0 at time 0. Stopping the routines or destroying the component must end whatever is still
 * waiting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

class Waiter : public Component {
  public:
    std::vector<uint64_t> resumedAt;
    bool finished = false;
    Routine WaitOneSecondTwice() {
        co_await Seconds(1);
        resumedAt.push_back(GetScene().FrameCount());
        co_await Seconds(1);
        resumedAt.push_back(GetScene().FrameCount());
        finished = true;
    }
    Routine EveryFrame(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            resumedAt.push_back(GetScene().FrameCount());
        }
    }
    // The stop arrives while this routine itself is running; 999 would appear only if it were
    // resumed after that.
    Routine StopsItself() {
        co_await Seconds(0.5);
        resumedAt.push_back(GetScene().FrameCount());
        StopAllRoutines();
        co_await Seconds(0.5);
        resumedAt.push_back(999);
    }
};

struct RoutineTest : ::testing::Test {
    ManualClock clock;
    Scene scene{clock};
    // The scene owns the component, so the reference must not be used once the object has been
    // destroyed and removed.
    Waiter& waiter = scene.CreateObject("W").Add<Waiter>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kFrame);
    }
};

}  // namespace

TEST_F(RoutineTest, SecondsResumesOnTheFirstFrameAtOrAfterTheWait) {
    scene.Start();  // time 0, frame 0
    waiter.StartRoutine(waiter.WaitOneSecondTwice());
    // 59 frames of 1/60 second fall just short of the one-second wait; the next frame completes
    // it.
    Frames(59);
    EXPECT_TRUE(waiter.resumedAt.empty());
    Frames(1);
    EXPECT_EQ(waiter.resumedAt, (std::vector<uint64_t>{60}));
    Frames(60);
    // The second wait starts at frame 60, when the first ended, and so ends at 120.
    EXPECT_EQ(waiter.resumedAt, (std::vector<uint64_t>{60, 120}));
    EXPECT_TRUE(waiter.finished);
    EXPECT_EQ(scene.GetScheduler().RoutineCount(&waiter), 0u);
}

TEST_F(RoutineTest, LongFrameResumesOnce) {
    scene.Start();
    waiter.StartRoutine(waiter.WaitOneSecondTwice());
    scene.Step(5.0);
    EXPECT_EQ(waiter.resumedAt, (std::vector<uint64_t>{1}));
    // The second wait started at t=5 and is due at t=6, so time left over from the long frame does
    // not count towards it.
    scene.Step(kFrame);
    EXPECT_EQ(waiter.resumedAt, (std::vector<uint64_t>{1})) << "the second wait began at t=5";
}

TEST_F(RoutineTest, NextFrameWaitsExactlyOneFrame) {
    scene.Start();
    waiter.StartRoutine(waiter.EveryFrame(3));
    // Two frames more than the routine needs, to show that it stops after three.
    Frames(5);
    EXPECT_EQ(waiter.resumedAt, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(RoutineTest, StopAllRoutinesEndsThemAll) {
    scene.Start();
    waiter.StartRoutine(waiter.WaitOneSecondTwice());
    waiter.StartRoutine(waiter.EveryFrame(100));
    Frames(2);
    waiter.StopAllRoutines();
    Frames(200);
    // Both entries come from the routine that runs every frame; the one-second wait was stopped
    // before it could end.
    EXPECT_EQ(waiter.resumedAt, (std::vector<uint64_t>{1, 2}));
    EXPECT_FALSE(waiter.finished);
}

TEST_F(RoutineTest, RoutineMayStopItsOwnOwnersRoutines) {
    scene.Start();
    waiter.StartRoutine(waiter.StopsItself());
    Frames(120);
    EXPECT_EQ(waiter.resumedAt, (std::vector<uint64_t>{30}));
}

TEST_F(RoutineTest, RoutineOfADestroyedComponentSimplyEnds) {
    scene.Start();
    waiter.StartRoutine(waiter.WaitOneSecondTwice());
    Frames(10);
    waiter.Object().Destroy();
    Frames(200);  // would touch freed memory if it resumed
    EXPECT_EQ(scene.GetScheduler().RoutineCount(nullptr), 0u);
}

TEST_F(RoutineTest, RepeatCallsAfterTheFirstDelayThenEveryInterval) {
    scene.Start();
    std::vector<uint64_t> calls;
    waiter.Repeat(1.0, 0.5, [&] { calls.push_back(scene.FrameCount()); });
    Frames(120);
    // The first call is due at 1.0 s, frame 60, and the others 0.5 s or 30 frames apart.
    EXPECT_EQ(calls, (std::vector<uint64_t>{60, 90, 120}));
}

TEST_F(RoutineTest, RepeatWithNoDelayCallsInTheFirstFrame) {
    scene.Start();
    std::vector<uint64_t> calls;
    waiter.Repeat(0, 1, [&] { calls.push_back(scene.FrameCount()); });
    Frames(61);
    // Due at t=0, made up in the first frame; the schedule stays anchored at t=0.
    EXPECT_EQ(calls, (std::vector<uint64_t>{1, 60}));
}

TEST_F(RoutineTest, RepeatMakesUpCallsOfALongFrame) {
    scene.Start();
    int calls = 0;
    waiter.Repeat(0.1, 0.1, [&] { ++calls; });
    scene.Step(1.0);
    // Due at 0.1, 0.2 and so on up to 1.0, the end of the step included: ten calls in one frame.
    EXPECT_EQ(calls, 10);
}

TEST_F(RoutineTest, InvokeCallsOnceAndNotAfterItsOwnerIsGone) {
    scene.Start();
    int calls = 0;
    waiter.Invoke(0.5, [&] { ++calls; });
    Frames(60);
    EXPECT_EQ(calls, 1);
    waiter.Invoke(0.5, [&] { ++calls; });
    // Destroyed before the half second is over, so the second call is never made and the count
    // stays at 1.
    waiter.Object().Destroy();
    Frames(60);
    EXPECT_EQ(calls, 1);
}
