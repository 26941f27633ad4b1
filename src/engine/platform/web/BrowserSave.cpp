/*
 * Carries the save between the page's in-memory files, IndexedDB and a journal in local storage.
 * Mounting fills the folder, and ReplayJournal may then overwrite the store's file from the
 * journal. From there Tick, Flush and Leave all lead to Start, whose copy ends in Finished and
 * Settled, which decide on a retry, a further copy or dropping the journal. The busy flag keeps
 * copies from overlapping. Journals carry rising serial numbers, and the mark file, copied
 * together with the store, tells which of them a copy already contains.
 */
#include "engine/platform/web/BrowserSave.h"

#include <emscripten.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveCode.h"

// clang-format off
EM_JS(void, pt_save_mount, (const char* folder, intptr_t done, void* arg), {
    const dir = UTF8ToString(folder);
    const finish = (ok) => wasmTable.get(done)(arg, ok ? 1 : 0);
    try {
        if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("no IndexedDB");
        // The mount point must exist before IDBFS can be mounted on it. If either step throws, the
        // handler still tries to leave a plain in-memory folder, and done runs before this call
        // returns.
        FS.mkdirTree(dir);
        FS.mount(IDBFS, {}, dir);
    } catch (e) {
        console.warn("The save folder cannot be kept in the browser: " + e);
        try { FS.mkdirTree(dir); } catch (ignored) {}
        finish(false);
        return;
    }
    FS.syncfs(true, (error) => {
        if (error) console.warn("The browser keeps no save: " + error);
        finish(!error);
    });
});
// The false passed to syncfs means from memory to IndexedDB; mounting passes true for the other
// way. The result arrives in a later turn of the event loop, so arg must stay valid until done has
// run.
EM_JS(void, pt_save_copy, (intptr_t done, void* arg), {
    FS.syncfs(false, (error) => {
        if (error) console.warn("The browser refused the save: " + error);
        else Module.ptSaveCopies = (Module.ptSaveCopies || 0) + 1;
        wasmTable.get(done)(arg, error ? 0 : 1);
    });
});
// Local storage is written before the call returns, which a page going away still allows.
EM_JS(int, pt_journal_write, (const char* name, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 1;
    } catch (e) {
        console.warn("The save journal cannot be written: " + e);
        return 0;
    }
});
// The result is allocated with _malloc and belongs to the caller, who frees it. A missing entry
// and a storage that throws both give null.
EM_JS(char*, pt_journal_read, (const char* name), {
    let text = null;
    try { text = localStorage.getItem(UTF8ToString(name)); } catch (e) {}
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(void, pt_journal_remove, (const char* name), {
    try { localStorage.removeItem(UTF8ToString(name)); } catch (e) {}
});
// clang-format on

namespace engine {

namespace {

// Beside the store: the journal the copy holds, so that a journal already covered by a copy
// that landed is not applied over newer play even if the page went away before dropping it.
constexpr const char* kMarkFile = "journal-mark";

std::string JournalName() {
    return GetAppInfo().folderName + ".journal";
}

// Reads the leading digits and ignores what follows, so "1700\n" gives 1700. Empty, non-numeric or
// overflowing text gives 0, which callers take as no journal.
std::int64_t ReadNumber(std::string_view text) {
    std::int64_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc() ? v : 0;
}

struct MountCall {
    void (*done)(void*, bool);
    void* arg;
};

void Copied(void* save, int ok) {
    engine::BrowserSave::Finished(save, ok != 0);
}

void Mounted(void* call, int ok) {
    const MountCall c = *static_cast<MountCall*>(call);
    delete static_cast<MountCall*>(call);
    c.done(c.arg, ok != 0);
}

}  // namespace

BrowserSave::BrowserSave(std::filesystem::path savedFolder) : folder(std::move(savedFolder)) {}

void BrowserSave::Mount(const std::filesystem::path& folder, void (*done)(void*, bool), void* arg) {
    // pt_save_mount turns the path into a JavaScript string first thing, so the temporary need not
    // outlive the call. The MountCall does, and Mounted deletes it.
    pt_save_mount(folder.string().c_str(), reinterpret_cast<intptr_t>(&Mounted),
                  new MountCall{done, arg});
}

bool BrowserSave::ReplayJournal(const std::filesystem::path& storeFile) {
    std::ifstream markIn(folder / kMarkFile);
    const std::string mark((std::istreambuf_iterator<char>(markIn)), {});
    lastSerial = ReadNumber(mark);
    const std::string name = JournalName();
    char* raw = pt_journal_read(name.c_str());
    if (!raw) return false;
    const std::string text = raw;
    std::free(raw);
    const size_t line = text.find('\n');
    const std::int64_t serial = ReadNumber(text.substr(0, line));
    // Raised even when the journal is then rejected, so that the next one Leave writes still gets
    // a higher number.
    lastSerial = std::max(lastSerial, serial);
    if (line == std::string::npos || serial <= 0) {
        Log::Warning("The save journal cannot be read; the saved club is kept as it is");
        pt_journal_remove(name.c_str());
        return false;
    }
    // With a mark of 1700, a journal of 1700 or less is already in the folder; one of 1701 is
    // newer and is applied.
    if (serial <= ReadNumber(mark)) {
        // A copy that landed already holds it.
        pt_journal_remove(name.c_str());
        return false;
    }
    const save_code::Decoded decoded = save_code::Decode(std::string_view(text).substr(line + 1));
    if (!decoded) {
        Log::Warning("The save journal is damaged ({}); the saved club is kept as it is",
                     decoded.detail);
        pt_journal_remove(name.c_str());
        return false;
    }
    {
        // This store is destroyed at the end of the block, before the caller opens the same file.
        std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(storeFile);
        save_code::ReplaceAll(*store, decoded.entries);
        store->Save();
    }
    Log::Info("The save journal of the last visit was applied ({} values)", decoded.entries.size());
    // Dropped once the copy that follows has landed.
    journal = serial;
    // Makes the next Tick copy the replayed store; until that lands, the journal stays in local
    // storage.
    dirty = true;
    return true;
}

void BrowserSave::Tick(double nowSeconds) {
    // Kept because Start and Settled read no clock of their own: their times are those of the last
    // Tick.
    now = nowSeconds;
    if (dirty && !busy && now - lastStart >= kMinSeconds && now >= notBefore) Start();
}

void BrowserSave::Flush() {
    if (busy) {
        again = true;
        return;
    }
    Start();
}

void BrowserSave::Leave(const PreferenceStore& store) {
    // Later than any journal before it, even with the clock set back.
    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::int64_t serial = std::max(stamp, lastSerial + 1);
    const std::string text = std::to_string(serial) + "\n" + save_code::Encode(store.Entries());
    // A failed write leaves both numbers as they were, so no copy claims to hold a journal that
    // was never stored.
    if (pt_journal_write(JournalName().c_str(), text.c_str())) journal = lastSerial = serial;
    Flush();
}

void BrowserSave::WhenIdle(std::function<void()> done) {
    whenIdle = std::move(done);
    if (!busy) {
        // Moved out and cleared before the call, so that done may itself call WhenIdle without its
        // new callback being wiped.
        auto call = std::move(whenIdle);
        whenIdle = nullptr;
        call();
    }
}

void BrowserSave::WriteMark() {
    if (journal == 0) return;
    std::ofstream out(folder / kMarkFile, std::ios::trunc);
    out << journal;
}

void BrowserSave::Start() {
    dirty = false;
    again = false;
    // Without IndexedDB the request is dropped here: busy stays false and the journal is left
    // alone.
    if (!kept) return;
    busy = true;
    lastStart = now;
    // Noted now because Leave may write a newer journal while the copy runs. The mark must be
    // written before the copy begins, so that it travels with the store's files.
    copyHolds = journal;
    WriteMark();
    pt_save_copy(reinterpret_cast<intptr_t>(&Copied), this);
}

void BrowserSave::Finished(void* self, bool ok) {
    auto& s = *static_cast<BrowserSave*>(self);
    s.busy = false;
    // Settled may start the next copy and set busy again, in which case whenIdle goes on waiting
    // for that one.
    s.Settled(ok);
    if (!s.busy && s.whenIdle) {
        auto call = std::move(s.whenIdle);
        s.whenIdle = nullptr;
        call();
    }
}

void BrowserSave::Settled(bool ok) {
    auto& s = *this;
    if (!ok) {
        if (!s.refused) Log::Warning("The browser refused to keep the save; trying again");
        // What this copy held is still to be copied; each refusal waits longer.
        s.dirty = true;
        // The waits run 2, 4, 8, 16, then 30 seconds from there on. They hold back Tick alone;
        // Flush starts a copy regardless.
        s.retryDelay =
            s.retryDelay == 0 ? kFirstRetrySeconds : std::min(kLastRetrySeconds, s.retryDelay * 2);
        s.notBefore = s.now + s.retryDelay;
        s.refused = true;
        return;
    }
    if (s.refused) Log::Info("The browser keeps the save again");
    s.refused = false;
    s.retryDelay = 0;
    s.notBefore = 0;
    ++s.landed;
    // If the copy began with journal 1700 and Leave wrote 1800 meanwhile, the numbers differ and
    // the journal stays until a copy holding 1800 lands.
    if (s.copyHolds != 0 && s.copyHolds == s.journal) {
        pt_journal_remove(JournalName().c_str());
        s.journal = 0;
    }
    // Comes last, since Start overwrites copyHolds, which the check above still needs.
    if (s.again) s.Start();
}

}  // namespace engine
