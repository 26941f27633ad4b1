#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace engine {

class Scheduler;

// A timed routine: a coroutine that belongs to a component and waits between its steps with
// `co_await Seconds(s)` or `co_await NextFrame()`. Start it with Component::StartRoutine; it
// runs at once up to its first wait and then resumes between frames.
class Routine {
  public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        double wakeTime = 0;     // scene time at which a Seconds wait ends
        uint64_t wakeFrame = 0;  // frame at which a NextFrame wait ends
        bool waitsForFrame = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    // Hands the coroutine over to its new owner (the scheduler).
    Handle Release() { return std::exchange(handle, {}); }

  private:
    Handle handle;
};

// Waits the given number of seconds of scene time: the routine resumes on the first frame
// whose time is at or after the end of the wait.
struct Seconds {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
