/*
 * Runs posted work on threads started as needed, with one mutex guarding the queue, the ticket
 * states and the closing flag. Post queues a ticket and wakes a helper; a helper in Help, or the
 * caller of Wait, takes the ticket off the queue and hands it to Run, which drops the lock while
 * the work executes. A ticket that runs goes from Queued to Running to Done.
 */
#include "engine/assets/BackgroundJobs.h"

#include <algorithm>

namespace engine {

struct BackgroundJobs::Ticket {
    enum class State { Queued, Running, Done };
    std::function<void()> work;
    State state = State::Queued;
};

BackgroundJobs::BackgroundJobs(unsigned helperCount) : maxHelpers(helperCount) {}

BackgroundJobs::~BackgroundJobs() {
    {
        std::lock_guard lock(mutex);
        closing = true;
        for (const auto& ticket : queue) ticket->state = Ticket::State::Done;
        queue.clear();
    }
    queued.notify_all();
    for (std::thread& helper : helpers) helper.join();
}

unsigned BackgroundJobs::HelpersForThisMachine() {
    // hardware_concurrency may return 0 when it cannot tell; testing for more than one core keeps
    // the unsigned subtraction from wrapping. 4 cores give 3 helpers, 16 give 7.
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 7u);
}

std::shared_ptr<BackgroundJobs::Ticket> BackgroundJobs::Post(std::function<void()> work) {
    auto ticket = std::make_shared<Ticket>();
    ticket->work = std::move(work);
    {
        std::lock_guard lock(mutex);
        queue.push_back(ticket);
        // Helpers start as jobs come, up to the allowed number.
        if (helpers.size() < maxHelpers) helpers.emplace_back([this] { Help(); });
    }
    queued.notify_one();
    return ticket;
}

void BackgroundJobs::Wait(const std::shared_ptr<Ticket>& ticket) {
    if (!ticket) return;
    std::unique_lock lock(mutex);
    if (ticket->state == Ticket::State::Queued) {
        // Taken off under the same lock that saw it queued, so no helper can pick it up too.
        std::erase(queue, ticket);
        Run(lock, *ticket);
        return;
    }
    done.wait(lock, [&] { return ticket->state == Ticket::State::Done; });
}

void BackgroundJobs::Help() {
    std::unique_lock lock(mutex);
    for (;;) {
        queued.wait(lock, [&] { return closing || !queue.empty(); });
        if (closing) return;
        std::shared_ptr<Ticket> ticket = std::move(queue.front());
        queue.pop_front();
        Run(lock, *ticket);
    }
}

void BackgroundJobs::Run(std::unique_lock<std::mutex>& lock, Ticket& ticket) {
    ticket.state = Ticket::State::Running;
    lock.unlock();
    ticket.work();
    lock.lock();
    ticket.state = Ticket::State::Done;
    ticket.work = nullptr;
    // Whoever waits for this ticket, on whichever thread took it.
    done.notify_all();
}

}  // namespace engine
