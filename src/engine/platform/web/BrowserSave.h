#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace engine {

class PreferenceStore;

// Keeps a folder of the page's file system in the browser's IndexedDB, so that the save
// outlives reloads, closed tabs and browser restarts. The folder is read back once at start;
// after that its files are copied to IndexedDB in one transaction each time the store wrote to
// them (one copy at a time: the frames that change the store while a copy is under way go in the
// next), so that a browser killed in the middle of play loses no more than the frames of the copy
// under way.
//
// A copy to IndexedDB takes several turns of the browser's event loop, more than a closing
// page is given. So when the page goes away the whole store is also written to a journal in
// the page's local storage, which is written at once: the next start applies a journal that
// the last copy did not cover, and the journal is dropped once a copy started after it has
// landed. A copy the browser refuses (no room) is tried again, later and later, until it lands.
class BrowserSave {
  public:
    // The least time between two copies' starts (none: a copy follows each changed frame).
    static constexpr double kMinSeconds = 0;
    static constexpr double kFirstRetrySeconds = 2.0;
    static constexpr double kLastRetrySeconds = 30.0;

    // Keeps the folder (see Mount); the journal is named after the program.
    explicit BrowserSave(std::filesystem::path folder);

    // Mounts the folder and reads back what IndexedDB holds, then calls done(arg, kept):
    // kept is false when the browser refuses to keep anything (private mode, no IndexedDB);
    // the folder then lives in memory only.
    static void Mount(const std::filesystem::path& folder, void (*done)(void*, bool), void* arg);

    // After Mount, before the store is opened: a journal newer than the folder's last copy is
    // written into the store's file (which then waits for its copy). True when one was.
    bool ReplayJournal(const std::filesystem::path& storeFile);
    // Whether a journal is waiting for a copy to cover it.
    bool JournalWaiting() const { return journal != 0; }

    // Whether the folder is kept in IndexedDB (Mount's answer). A folder that is not is never
    // copied, and its journal is never dropped: it is then the only copy of the club.
    void SetKept(bool isKept) { kept = isKept; }

    // The files changed; copied when the time comes (see Tick).
    void Changed() { dirty = true; }
    // Copies changed files if the last copy is kMinSeconds old, none is under way and a
    // refused copy's wait is over.
    void Tick(double nowSeconds);
    // Copies now (or right after the copy under way).
    void Flush();
    // The page is going away: the store goes to the journal at once, and a copy starts.
    void Leave(const PreferenceStore& store);

    // Calls done once no copy is under way or asked for (at once when none is), whether the last
    // landed or not: a page handing the save to another waits for it.
    void WhenIdle(std::function<void()> done);

    // The last copy failed (quota, private mode); the next is on its way.
    bool Refused() const { return refused; }
    // Copies that reached IndexedDB since the page started.
    int CopiesLanded() const { return landed; }

    // Where the browser reports that a copy ended.
    static void Finished(void* self, bool ok);

  private:
    void Start();
    void WriteMark();
    // What a copy's end leaves: a landed copy drops the journal it holds, a refused one waits.
    void Settled(bool ok);

    std::filesystem::path folder;
    std::function<void()> whenIdle;
    bool kept = false;
    bool dirty = false;
    bool busy = false;
    bool again = false;
    bool refused = false;
    double lastStart = -1e9;
    double notBefore = 0;
    double retryDelay = 0;
    double now = 0;
    int landed = 0;
    // The last journal written (a time in milliseconds, 0 for none), and the one the copy under
    // way holds.
    std::int64_t journal = 0;
    std::int64_t copyHolds = 0;
    // The highest journal this folder has seen, so that each is later than the last.
    std::int64_t lastSerial = 0;
};

}  // namespace engine
