/*
 * Uses a named browser lock to let one tab play, and passes it to another on request. Claim asks
 * for the lock without waiting and ends in claimed or in a screen with a button; that button posts
 * a message and queues for the lock. The message runs the holder's takenOver, and HandOver then
 * settles the promise that kept the lock. The JavaScript functions share Module.ptReleaseTab and
 * Module.ptTakeOver.
 */
#include "engine/platform/web/SingleTab.h"

#include <emscripten.h>

#include "engine/core/AppInfo.h"

// clang-format off
// The screen over the page that does not play: a text and a button (web/page/index.html).
EM_JS(void, pt_tab_screen, (const char* text, const char* button, int takeOver), {
    const show = Module.ptShowElsewhere;
    if (!show) return;
    show(UTF8ToString(text), UTF8ToString(button), takeOver ? () => Module.ptTakeOver() : null);
});
EM_JS(void, pt_tab_claim, (const char* lockName, intptr_t claimed, intptr_t takenOver,
                           intptr_t elsewhere), {
    const name = UTF8ToString(lockName);
    const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(name) : null;
    const hold = () => new Promise((release) => {
        Module.ptReleaseTab = release;
        if (Module.ptShowElsewhere) Module.ptShowElsewhere("");
        wasmTable.get(claimed)();
    });
    Module.ptTakeOver = () => {
        if (Module.ptShowElsewhere) Module.ptShowElsewhere("");
        if (channel) channel.postMessage("take-over");
        navigator.locks.request(name, hold);
    };
    if (channel) channel.onmessage = (e) => {
        if (e.data === "take-over" && Module.ptReleaseTab) wasmTable.get(takenOver)();
    };
    if (!navigator.locks || !navigator.locks.request) {
        // Without Web Locks, claimed runs here, before Claim has returned.
        wasmTable.get(claimed)();
        return;
    }
    navigator.locks.request(name, {ifAvailable: true}, (lock) => {
        if (lock) return hold();
        // A page whose player asked to play here starts by asking.
        let asked = false;
        try {
            asked = sessionStorage.getItem(name) === "take-over";
            // Removed once read, so that a later reload does not take the game over again.
            sessionStorage.removeItem(name);
        } catch (e) {}
        if (asked) Module.ptTakeOver();
        else wasmTable.get(elsewhere)();
    });
});
EM_JS(void, pt_tab_release, (const char* lockName), {
    const release = Module.ptReleaseTab;
    Module.ptReleaseTab = null;
    const name = UTF8ToString(lockName);
    // Playing here again means starting again from the save the other page keeps.
    Module.ptTakeOver = () => {
        try { sessionStorage.setItem(name, "take-over"); } catch (e) {}
        location.reload();
    };
    if (release) release();
});
// clang-format on

namespace engine {

namespace {

SingleTab::Texts shown;

std::string LockName() {
    return GetAppInfo().folderName + ".save";
}

}  // namespace

void SingleTab::Claim(const Texts& texts, void (*claimed)(), void (*takenOver)()) {
    // Kept past the call: the lock's answer comes later, and the lambda below, passed as a plain
    // function pointer, cannot capture the texts.
    shown = texts;
    void (*elsewhere)() = [] { pt_tab_screen(shown.elsewhere.c_str(), shown.playHere.c_str(), 1); };
    pt_tab_claim(LockName().c_str(), reinterpret_cast<intptr_t>(claimed),
                 reinterpret_cast<intptr_t>(takenOver), reinterpret_cast<intptr_t>(elsewhere));
}

void SingleTab::HandOver(const Texts& texts) {
    // Releasing first puts the reloading ptTakeOver in place before the screen offers its button.
    // It also lets the waiting page start, so the save must be finished by now.
    pt_tab_release(LockName().c_str());
    pt_tab_screen(texts.movedAway.c_str(), texts.playHere.c_str(), 1);
}

}  // namespace engine
