#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Runs pieces of work on a few helper threads while the main thread goes on, for work that
// touches nothing but its own data (rasterising a picture from its bytes). The helpers start
// with the first job. Waiting for a job that no helper has started yet runs it at once on the
// waiting thread, so a wait never idles behind a queue.
class BackgroundJobs {
  public:
    struct Ticket;

    // At most `helpers` threads (none: every job runs when it is waited for).
    explicit BackgroundJobs(unsigned helpers);
    // Jobs not started are dropped; running ones are finished first.
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    // Queues the work; the ticket tells Wait which job to wait for.
    std::shared_ptr<Ticket> Post(std::function<void()> work);
    // Returns once the job has run (running it here when no helper has taken it yet).
    void Wait(const std::shared_ptr<Ticket>& ticket);

    // Whether any helper thread may run jobs (with none, a job runs only when waited for).
    bool HasHelpers() const { return maxHelpers > 0; }

    // Helper threads for a machine: one fewer than its cores, at least one, at most seven.
    static unsigned HelpersForThisMachine();

  private:
    void Help();
    // Runs a ticket taken off the queue with the lock held: unlocked while it works, then
    // marked done and its waiters woken.
    void Run(std::unique_lock<std::mutex>& lock, Ticket& ticket);

    const unsigned maxHelpers;
    std::mutex mutex;
    std::condition_variable queued;  // a job was posted, or the jobs are closing
    std::condition_variable done;    // a job finished
    std::deque<std::shared_ptr<Ticket>> queue;
    std::vector<std::thread> helpers;
    bool closing = false;
};

}  // namespace engine
