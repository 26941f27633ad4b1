#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class SceneObject;

using TimerId = uint64_t;

// Runs the scene's routines, repeating calls and delayed calls between frames. Everything it
// holds belongs to an owner component (or a target object) and ends with it.
class Scheduler {
  public:
    ~Scheduler();

    // Scene time in seconds and the frame number, as of the current frame.
    double Time() const { return time; }
    uint64_t Frame() const { return frame; }

    // Runs the routine at once up to its first wait, then keeps it until it ends.
    void StartRoutine(Routine routine, Component* owner);
    // Ends every routine of the owner (a routine may stop its own owner's routines).
    void StopRoutines(Component* owner);
    size_t RoutineCount(const Component* owner) const;

    // Calls fn after firstDelay seconds and then every interval seconds (each frame when the
    // interval is not positive). A long frame makes up every call that fell due in it.
    TimerId Repeat(double firstDelay, double interval, std::function<void()> fn,
                   Component* owner = nullptr, SceneObject* target = nullptr);
    // Calls fn once, after delay seconds.
    TimerId Delay(double delay, std::function<void()> fn, Component* owner = nullptr,
                  SceneObject* target = nullptr);
    void Cancel(TimerId id);
    void CancelTimers(Component* owner);
    // Cancels the delayed and repeating calls aimed at the object.
    void CancelTarget(const SceneObject* target);

    // Sets the time of the frame that begins; waits started in it count from here.
    void BeginFrame(double sceneTime, uint64_t frameNumber) {
        time = sceneTime;
        frame = frameNumber;
    }
    // Runs every routine and call that fell due by the current frame's time.
    void Tick();

  private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        bool stopped = false;
    };
    struct Timer {
        TimerId id;
        Component* owner;
        const SceneObject* target;
        double next;
        double interval;  // negative: call once
        std::function<void()> fn;
        bool dead = false;
    };
    void Run(size_t index);
    void Compact();

    std::vector<Entry> entries;
    std::deque<Timer> timers;  // a call may add timers: references must stay valid
    Routine::Handle running;
    bool stopRunning = false;
    TimerId nextTimerId = 1;
    double time = 0;
    uint64_t frame = 0;
    bool ticking = false;
};

}  // namespace engine
