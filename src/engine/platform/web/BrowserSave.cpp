/*
 * Mirrors a folder of the page's file system to IndexedDB through two asynchronous JavaScript
 * calls that report back through C function pointers. Mount reads the stored files in first; from
 * then on Tick or Flush leads to Start, whose copy ends in Finished. The busy flag keeps it to one
 * copy at a time.
 */
#include "engine/platform/web/BrowserSave.h"

#include <emscripten.h>

#include "engine/core/Log.h"

// clang-format off
EM_JS(void, pt_save_mount, (const char* folder, intptr_t done, void* arg), {
    const dir = UTF8ToString(folder);
    const finish = (ok) => wasmTable.get(done)(arg, ok ? 1 : 0);
    try {
        FS.mkdirTree(dir);
        FS.mount(IDBFS, {}, dir);
    } catch (e) {
        console.warn("The save folder cannot be kept in the browser: " + e);
        finish(false);
        return;
    }
    FS.syncfs(true, (error) => {
        if (error) console.warn("The browser keeps no save: " + error);
        finish(!error);
    });
});
EM_JS(void, pt_save_copy, (intptr_t done, void* arg), {
    FS.syncfs(false, (error) => {
        if (error) console.warn("The browser refused the save: " + error);
        else Module.ptSaveCopies = (Module.ptSaveCopies || 0) + 1;
        wasmTable.get(done)(arg, error ? 0 : 1);
    });
});
// clang-format on

namespace engine {

namespace {

struct MountCall {
    void (*done)(void*, bool);
    void* arg;
};

void Copied(void* save, int ok) {
    engine::BrowserSave::Finished(save, ok != 0);
}

// The call is copied and freed before done runs, since each path through pt_save_mount reports
// once and nothing else holds the pointer.
void Mounted(void* call, int ok) {
    const MountCall c = *static_cast<MountCall*>(call);
    delete static_cast<MountCall*>(call);
    c.done(c.arg, ok != 0);
}

}  // namespace

void BrowserSave::Mount(const std::filesystem::path& folder, void (*done)(void*, bool), void* arg) {
    pt_save_mount(folder.string().c_str(), reinterpret_cast<intptr_t>(&Mounted),
                  new MountCall{done, arg});
}

void BrowserSave::Tick(double nowSeconds) {
    now = nowSeconds;
    if (dirty && !busy && now - lastStart >= kMinSeconds) Start();
}

void BrowserSave::Flush() {
    if (busy) {
        // Flushes that arrive during a copy merge into one further copy, which Finished starts.
        again = true;
        return;
    }
    Start();
}

void BrowserSave::Start() {
    // Cleared before the copy begins, so that a change made while it runs sets dirty again and
    // gets a copy of its own.
    dirty = false;
    again = false;
    busy = true;
    lastStart = now;
    pt_save_copy(reinterpret_cast<intptr_t>(&Copied), this);
}

void BrowserSave::Finished(void* self, bool ok) {
    auto& s = *static_cast<BrowserSave*>(self);
    s.busy = false;
    // Logged only when the outcome changes, not after every refused copy.
    if (!ok && !s.refused) Log::Warning("The browser refused to keep the save");
    if (ok && s.refused) Log::Info("The browser keeps the save again");
    s.refused = !ok;
    if (s.again) s.Start();
}

}  // namespace engine
