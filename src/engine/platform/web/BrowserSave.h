#pragma once

#include <filesystem>

namespace engine {

// Keeps a folder of the page's file system in the browser's IndexedDB, so that the save
// outlives reloads, closed tabs and browser restarts. The folder is read back once at start;
// after that its files are copied to IndexedDB in one transaction each time (at most once per
// kMinSeconds while the game runs, at once when the page goes away).
class BrowserSave {
  public:
    static constexpr double kMinSeconds = 1.0;

    // Mounts the folder and reads back what IndexedDB holds, then calls done(arg, kept):
    // kept is false when the browser refuses to keep anything (private mode, no IndexedDB);
    // the folder then lives in memory only.
    static void Mount(const std::filesystem::path& folder, void (*done)(void*, bool), void* arg);

    // The files changed; copied when the time comes (see Tick).
    void Changed() { dirty = true; }
    // Copies changed files if the last copy is kMinSeconds old and none is under way.
    void Tick(double nowSeconds);
    // Copies now (or right after the copy under way).
    void Flush();

    // A copy failed (quota, private mode): the game goes on, the save is not kept.
    bool Refused() const { return refused; }

    // Where the browser reports that a copy ended.
    static void Finished(void* self, bool ok);

  private:
    void Start();

    bool dirty = false;
    bool busy = false;
    bool again = false;
    bool refused = false;
    double lastStart = -1e9;
    double now = 0;
};

}  // namespace engine
