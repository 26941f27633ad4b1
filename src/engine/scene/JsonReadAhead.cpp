#include "engine/scene/JsonReadAhead.h"

#include <algorithm>
#include <exception>

namespace engine::content {

namespace {

// Helpers besides the thread that loads: enough for a scene's few dozen files, few enough to
// leave the machine's other cores alone. The browser build has no threads: it reads each file
// when it is asked for.
unsigned HelperCount() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    constexpr unsigned kMostHelpers = 3;
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware <= 1 ? 0 : std::min(kMostHelpers, hardware - 1);
#endif
}

// A path relative to the content folder that cannot leave it.
bool PlainlyInside(const std::string& relative) {
    if (relative.empty()) return false;
    const std::filesystem::path path(relative);
    if (path.has_root_path()) return false;
    return std::none_of(path.begin(), path.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

}  // namespace

JsonReadAhead::JsonReadAhead(std::filesystem::path contentDir, Follow follow)
    : contentDir(std::move(contentDir)), follow(std::move(follow)) {}

JsonReadAhead::~JsonReadAhead() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    for (std::thread& helper : helpers) helper.join();
}

void JsonReadAhead::QueueLocked(const std::string& relative) {
    if (stopping || !PlainlyInside(relative) || entries.contains(relative)) return;
    entries[relative].relative = relative;
    queue.push_back(relative);
    if (helpers.size() < HelperCount()) {
        try {
            helpers.emplace_back([this] { Help(); });
        } catch (const std::exception&) {
            // No thread to be had: the file is read when it is asked for.
        }
    }
}

void JsonReadAhead::Prefetch(const std::string& relative) {
    {
        std::lock_guard lock(mutex);
        QueueLocked(relative);
    }
    changed.notify_all();
}

const JsonFile& JsonReadAhead::Get(const std::string& relative) {
    std::unique_lock lock(mutex);
    auto [it, added] = entries.try_emplace(relative);
    Entry& entry = it->second;
    if (added) entry.relative = relative;
    while (entry.state == State::Reading) {
        // A helper is reading it: read the next file waiting in the meantime, if any.
        if (Entry* other = TakeQueuedLocked()) {
            lock.unlock();
            Read(*other);
            lock.lock();
            continue;
        }
        changed.wait(lock);
    }
    if (entry.state == State::Done) return entry.file;
    // Not taken by a helper: read here rather than wait for one.
    entry.state = State::Reading;
    lock.unlock();
    Read(entry);
    return entry.file;
}

JsonReadAhead::Entry* JsonReadAhead::TakeQueuedLocked() {
    while (nextQueued < queue.size()) {
        Entry& entry = entries.at(queue[nextQueued++]);
        if (entry.state != State::Queued) continue;
        entry.state = State::Reading;
        return &entry;
    }
    return nullptr;
}

void JsonReadAhead::Read(Entry& entry) {
    JsonFile file = ReadJsonFile(contentDir, entry.relative);
    std::vector<std::string> next;
    if (file.error.empty() && follow) next = follow(file.root);
    {
        std::lock_guard lock(mutex);
        entry.file = std::move(file);
        entry.state = State::Done;
        for (const std::string& n : next) QueueLocked(n);
    }
    changed.notify_all();
}

void JsonReadAhead::Help() {
    std::unique_lock lock(mutex);
    while (true) {
        changed.wait(lock, [&] { return stopping || nextQueued < queue.size(); });
        if (stopping) return;
        Entry* entry = TakeQueuedLocked();
        if (!entry) continue;
        lock.unlock();
        try {
            Read(*entry);
        } catch (const std::exception&) {
            // Out of memory, say: the loading thread reads the file itself and meets the
            // failure where it always did.
            lock.lock();
            entry->state = State::Queued;
            changed.notify_all();
            continue;
        }
        lock.lock();
    }
}

}  // namespace engine::content
