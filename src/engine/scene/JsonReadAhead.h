#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/JsonFile.h"

namespace engine::content {

// Content files read and parsed on helper threads ahead of the load that needs them, so that a
// scene of many files does not parse them one after another. What a load gets is exactly what
// ReadJsonFile gives for the file; each file is read once. Only files plainly inside the
// content folder are read ahead; any other is read when it is asked for, as before.
class JsonReadAhead {
  public:
    // The files one read file leads to (the scenes it includes, the data files it lists),
    // relative to the content folder; called on whichever thread parsed the file.
    using Follow = std::function<std::vector<std::string>(const nlohmann::ordered_json&)>;

    JsonReadAhead(std::filesystem::path contentDir, Follow follow);
    // Waits for the helpers to finish the files they are reading.
    ~JsonReadAhead();
    JsonReadAhead(const JsonReadAhead&) = delete;
    JsonReadAhead& operator=(const JsonReadAhead&) = delete;

    // Starts reading `relative` on a helper, unless it was asked for before.
    void Prefetch(const std::string& relative);
    // The file as ReadJsonFile reads it, kept for as long as this lives: waits for a helper
    // that is reading it, or reads it now.
    const JsonFile& Get(const std::string& relative);

  private:
    enum class State { Queued, Reading, Done };
    struct Entry {
        std::string relative;
        State state = State::Queued;
        JsonFile file;
    };

    // Reads and parses an entry marked Reading, then reads ahead the files it leads to.
    void Read(Entry& entry);
    // The next queued entry no one reads yet, marked Reading; null when there is none.
    Entry* TakeQueuedLocked();
    void Help();
    // Queues `relative` when it is new and plainly inside the content folder.
    void QueueLocked(const std::string& relative);

    std::filesystem::path contentDir;
    Follow follow;
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, Entry> entries;  // nodes stay put: Get hands out references
    std::vector<std::string> queue;        // files to read ahead, in the order asked
    size_t nextQueued = 0;
    bool stopping = false;
    std::vector<std::thread> helpers;
};

}  // namespace engine::content
