#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct HandlerListBase {
    virtual ~HandlerListBase() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

// Keeps one handler of an Event subscribed while it lives. Destroying or resetting the
// connection removes the handler, so a component that holds its connections as members
// unsubscribes by itself. Outliving the event is harmless.
class Connection {
  public:
    Connection() = default;
    Connection(std::weak_ptr<detail::HandlerListBase> list, uint64_t id)
        : list(std::move(list)), id(id) {}
    Connection(Connection&& other) noexcept
        : list(std::move(other.list)), id(std::exchange(other.id, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            list = std::move(other.list);
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    // Removes the handler now; later calls do nothing.
    void Disconnect() {
        if (id == 0) return;
        if (auto l = list.lock()) l->Remove(id);
        list.reset();
        id = 0;
    }
    bool Connected() const { return id != 0 && !list.expired(); }

  private:
    std::weak_ptr<detail::HandlerListBase> list;
    uint64_t id = 0;
};

// A multicast callback list. Handlers run in the order they were added. A handler added
// during a raise first runs at the next raise; one removed during a raise does not run
// afterwards in that raise. Raising with no handler does nothing.
template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() : handlers(std::make_shared<List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler; it stays subscribed while the returned connection lives.
    [[nodiscard]] Connection Add(Handler handler) {
        const uint64_t id = handlers->Append(std::move(handler));
        return Connection(handlers, id);
    }

    void Raise(Args... args) const {
        List& list = *handlers;
        if (list.slots.empty()) return;
        // Holding a reference keeps the list alive even if a handler destroys the event.
        std::shared_ptr<List> keep = handlers;
        ++list.raising;
        const size_t count = list.slots.size();
        for (size_t i = 0; i < count; ++i) {
            Slot& slot = list.slots[i];
            if (slot.id != 0) slot.handler(args...);
        }
        if (--list.raising == 0) list.Compact();
    }

    size_t HandlerCount() const { return handlers->live; }

  private:
    struct Slot {
        uint64_t id;
        Handler handler;
    };
    struct List final : detail::HandlerListBase {
        std::vector<Slot> slots;
        std::vector<Slot> added;  // handlers added during a raise
        uint64_t nextId = 1;
        size_t live = 0;
        int raising = 0;
        bool holes = false;

        uint64_t Append(Handler h) {
            const uint64_t id = nextId++;
            ++live;
            if (raising > 0)
                added.push_back({id, std::move(h)});
            else
                slots.push_back({id, std::move(h)});
            return id;
        }
        void Remove(uint64_t id) override {
            for (auto* v : {&slots, &added}) {
                for (Slot& s : *v) {
                    if (s.id != id) continue;
                    s.id = 0;
                    --live;
                    holes = true;
                    if (raising == 0) Compact();
                    return;
                }
            }
        }
        void Compact() {
            if (holes) {
                std::erase_if(slots, [](const Slot& s) { return s.id == 0; });
                std::erase_if(added, [](const Slot& s) { return s.id == 0; });
                holes = false;
            }
            if (!added.empty()) {
                for (Slot& s : added) slots.push_back(std::move(s));
                added.clear();
            }
        }
    };
    std::shared_ptr<List> handlers;
};

}  // namespace engine
