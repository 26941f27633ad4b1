/*
 * Pins down when a posted job runs: on a helper, on the thread that waits for its ticket, or not
 * at all when the jobs object is destroyed first. Zero helpers make the outcome independent of
 * timing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/assets/BackgroundJobs.h"

namespace engine {
namespace {

TEST(BackgroundJobs, EveryJobHasRunOnceItIsWaitedFor) {
    for (unsigned helpers : {0u, 1u, 3u}) {
        BackgroundJobs jobs(helpers);
        // Sized up front and never resized, so jobs on different threads write separate elements
        // without a lock.
        std::vector<int> results(50, 0);
        std::vector<std::shared_ptr<BackgroundJobs::Ticket>> tickets;
        for (size_t i = 0; i < results.size(); ++i)
            tickets.push_back(jobs.Post([&results, i] { results[i] = static_cast<int>(i) * 2; }));
        // Waited for in reverse: jobs no helper has taken run on the waiting thread.
        for (size_t i = results.size(); i-- > 0;) {
            jobs.Wait(tickets[i]);
            EXPECT_EQ(results[i], static_cast<int>(i) * 2) << helpers << " helpers, job " << i;
        }
        jobs.Wait(tickets[0]);  // waiting again returns at once
        jobs.Wait(nullptr);
    }
}

TEST(BackgroundJobs, WithoutHelpersAJobRunsOnTheThreadThatWaits) {
    BackgroundJobs jobs(0);
    std::thread::id ranOn;
    auto ticket = jobs.Post([&] { ranOn = std::this_thread::get_id(); });
    // A default-constructed id stands for no thread, so the job has not run.
    EXPECT_EQ(ranOn, std::thread::id());  // nothing ran it yet
    jobs.Wait(ticket);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(BackgroundJobs, ClosingDropsJobsNotStartedAndFinishesRunningOnes) {
    std::atomic<int> ran{0};
    {
        BackgroundJobs jobs(0);
        // No helpers and no wait: nothing can start these five before the destructor drops them.
        for (int i = 0; i < 5; ++i) jobs.Post([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 0);
    {
        BackgroundJobs jobs(2);
        std::atomic<bool> started{false};
        // Once the flag is up the job touches only ran, which outlives this block. The sleep keeps
        // it running while jobs is destroyed, so a count of 1 shows that the destructor waited.
        jobs.Post([&] {
            started = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++ran;
        });
        while (!started) std::this_thread::yield();
    }
    EXPECT_EQ(ran.load(), 1);
}

}  // namespace
}  // namespace engine
