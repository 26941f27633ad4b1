/*
 * Drives coroutines and timed calls from one Tick per frame, measured against the time and frame
 * number that BeginFrame must set first. A routine runs up to a wait, which notes in its promise
 * when to go on; Tick then resumes those that are due and afterwards makes the timer calls.
 * Stopping and cancelling may only set marks, and Compact drops the marked entries outside the
 * loops in Tick, whose indices must hold still.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Frame times are sums of doubles; a wait of 1 s after 60 frames of 1/60 s must end on the
// 60th frame even when the sum falls a hair short.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type; swallowed here, it ends the routine without leaving
        // resume().
        throw;
    } catch (const std::exception& e) {
        Log::Error("A routine ended with an exception: {}", e.what());
    } catch (...) {
        Log::Error("A routine ended with an unknown exception");
    }
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.waitsForFrame = false;
    p.wakeTime = (p.scheduler ? p.scheduler->Time() : 0) + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.waitsForFrame = true;
    // A wait begun in frame 7 wakes in frame 8, never within the same Tick.
    p.wakeFrame = (p.scheduler ? p.scheduler->Frame() : 0) + 1;
}

Scheduler::~Scheduler() {
    for (Entry& e : entries)
        if (e.handle) e.handle.destroy();
}

void Scheduler::StartRoutine(Routine routine, Component* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    // Set before the first resume, because the waits read their time and frame from it.
    h.promise().scheduler = this;
    entries.push_back({h, owner});
    Run(entries.size() - 1);
    if (!ticking) Compact();
}

void Scheduler::Run(size_t index) {
    Routine::Handle h = entries[index].handle;
    // A routine may start another, so the outer one's state is put aside and restored after the
    // resume.
    Routine::Handle outer = running;
    const bool outerStop = stopRunning;
    running = h;
    stopRunning = false;
    h.resume();
    running = outer;
    // Entries may have grown while the routine ran; look it up again by handle.
    const bool stopSelf = stopRunning;
    stopRunning = outerStop;
    for (Entry& e : entries) {
        if (e.handle != h) continue;
        if (h.done() || stopSelf) {
            h.destroy();
            e.handle = {};
            e.stopped = true;
        }
        break;
    }
}

void Scheduler::StopRoutines(Component* owner) {
    for (Entry& e : entries) {
        if (e.owner != owner || e.stopped) continue;
        if (e.handle == running) {
            // It is on the stack: destroy it once it has suspended.
            stopRunning = true;
            continue;
        }
        if (e.handle) e.handle.destroy();
        e.handle = {};
        e.stopped = true;
    }
    if (!ticking) Compact();
}

size_t Scheduler::RoutineCount(const Component* owner) const {
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) {
        // A routine that stopped itself still counts until it suspends.
        return e.owner == owner && !e.stopped;
    }));
}

TimerId Scheduler::Repeat(double firstDelay, double interval, std::function<void()> fn,
                          Component* owner, SceneObject* target) {
    const TimerId id = nextTimerId++;
    timers.push_back({id, owner, target, time + std::max(0.0, firstDelay),
                      interval > 0 ? interval : 0.0, std::move(fn)});
    return id;
}

TimerId Scheduler::Delay(double delay, std::function<void()> fn, Component* owner,
                         SceneObject* target) {
    const TimerId id = nextTimerId++;
    timers.push_back({id, owner, target, time + std::max(0.0, delay), -1.0, std::move(fn)});
    return id;
}

void Scheduler::Cancel(TimerId id) {
    // Only marked, so a call may cancel its own timer while its function is running.
    for (Timer& t : timers)
        if (t.id == id) t.dead = true;
}

void Scheduler::CancelTimers(Component* owner) {
    for (Timer& t : timers)
        if (t.owner == owner) t.dead = true;
}

void Scheduler::CancelTarget(const SceneObject* target) {
    for (Timer& t : timers)
        if (t.target == target) t.dead = true;
}

void Scheduler::Tick() {
    ticking = true;
    // Routines started during the loop have already run to their first wait and are next looked at
    // in the following Tick.
    const size_t routineCount = entries.size();
    for (size_t i = 0; i < routineCount; ++i) {
        if (entries[i].stopped) continue;
        const auto& p = entries[i].handle.promise();
        const bool due =
            p.waitsForFrame ? frame >= p.wakeFrame : time + kTimeTolerance >= p.wakeTime;
        if (due) Run(i);
    }
    const size_t timerCount = timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        // Up to a bound, a long frame makes up the calls it skipped.
        for (int made = 0; made < 10000; ++made) {
            Timer& t = timers[i];
            if (t.dead || t.next > time + kTimeTolerance) break;
            if (t.interval < 0) {
                t.dead = true;
                std::function<void()> once = std::move(t.fn);
                once();
                break;
            }
            // Moved on before the call and from the due time, not the current one: interval 0.5,
            // due at 1.0, at time 2.2 makes the calls for 1.0, 1.5 and 2.0 and leaves 2.5.
            t.next = t.interval > 0 ? t.next + t.interval : time + 1e-9;
            t.fn();
            // With interval 0 the new due time still lies within the tolerance, so without this
            // break the call would repeat in the same frame.
            if (t.interval <= 0) break;
        }
    }
    ticking = false;
    Compact();
}

void Scheduler::Compact() {
    std::erase_if(entries, [](const Entry& e) { return e.stopped; });
    std::erase_if(timers, [](const Timer& t) { return t.dead; });
}

}  // namespace engine
