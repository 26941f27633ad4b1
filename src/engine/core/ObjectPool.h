#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Recycles objects that are costly to make. Taking gives a kept object (or a new one);
// returning keeps it for the next take, up to maxKept, beyond which it is discarded.
template <typename T>
class ObjectPool {
  public:
    struct Settings {
        std::function<T()> create;
        std::function<void(T&)> onTake;
        std::function<void(T&)> onReturn;
        std::function<void(T&)> onDiscard;
        bool checkDoubleReturn = true;
        size_t initialCapacity = 10;
        size_t maxKept = 10000;
    };

    explicit ObjectPool(Settings s) : settings(std::move(s)) {
        kept.reserve(settings.initialCapacity);
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() { Clear(); }

    T Take() {
        T item;
        if (kept.empty()) {
            item = settings.create();
            ++created;
        } else {
            item = std::move(kept.back());
            kept.pop_back();
        }
        if (settings.onTake) settings.onTake(item);
        return item;
    }

    // Gives the object back. A second return of a kept object is refused with an error.
    void Return(T item) {
        if (settings.checkDoubleReturn && std::find(kept.begin(), kept.end(), item) != kept.end()) {
            Log::Error("An object was returned to its pool twice; the second return is ignored");
            return;
        }
        if (settings.onReturn) settings.onReturn(item);
        if (kept.size() < settings.maxKept) {
            kept.push_back(std::move(item));
        } else {
            if (settings.onDiscard) settings.onDiscard(item);
            --created;
        }
    }

    // Discards every kept object.
    void Clear() {
        for (T& item : kept)
            if (settings.onDiscard) settings.onDiscard(item);
        created -= kept.size();
        kept.clear();
    }

    size_t CountKept() const { return kept.size(); }
    // Objects made and not discarded: those kept plus those taken out.
    size_t CountAll() const { return created; }
    size_t CountTaken() const { return created - kept.size(); }

  private:
    Settings settings;
    std::vector<T> kept;
    size_t created = 0;
};

}  // namespace engine
