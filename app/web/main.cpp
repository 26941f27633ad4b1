// Pitch Tycoon in the browser: the same game as the desktop program, on the web platform
// layer. The page's file system holds the content (packed with the page) and the save folder
// (kept in IndexedDB). Starting takes three steps, two of them asynchronous: the content is
// loaded, then the save is read back from IndexedDB, then the sprites are decoded; the frames
// then run on the browser's animation frames.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "WebTestHooks.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/web/BrowserSave.h"
#include "engine/platform/web/BrowserSprites.h"
#include "engine/platform/web/SingleTab.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/run/GameRunner.h"
#include "engine/text/Localisation.h"
#include "game/GameInfo.h"
#include "game/GameRegistration.h"
#include "game/shell/UIManager.h"

// clang-format off
// A notice the page shows beside the game, where it covers none of the game's controls (see
// the page); an empty text takes it away.
EM_JS(void, pt_show_notice, (const char* text, const char* close), {
    if (Module.ptNotice) Module.ptNotice(UTF8ToString(text), UTF8ToString(close));
});
// Asks the browser once to keep the site's storage when it runs short of room, rather than
// clearing it; a player who has played a few minutes cares for the club.
EM_JS(void, pt_ask_to_persist, (), {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persist().then((kept) => {
        Module.ptPersisted = kept;
        console.log(kept ? "The browser keeps the save when short of room"
                         : "The browser may clear the save when short of room");
    }, () => {});
});
// Whether the page runs on an Android phone or tablet, where the game's store page is.
EM_JS(int, pt_on_android, (), {
    return /Android/i.test(navigator.userAgent || "") ? 1 : 0;
});
// clang-format on

namespace {

// The settings' button that rates the game in Google Play: shown only on Android.
constexpr const char* kStoreButton = "Canvas/Panels/SettingsPanel/Content/StoreButton";

const std::filesystem::path kContent = "/content";
const std::filesystem::path kSaveFolder = engine::DefaultSaveFolder();

// The storage is asked to be kept after this much play.
constexpr double kPersistAfterSeconds = 180;

struct WebGame {
    explicit WebGame(engine::RunOptions options) : runner(std::move(options)), save(kSaveFolder) {}

    engine::GameRunner runner;
    engine::BrowserSave save;
    bool saveKept = false;
    std::string notice;  // the key of the notice shown, empty for none
    int64_t statements = 0;
    double played = 0;
    bool askedToPersist = false;
    // Another tab took the game: this one saved and stopped.
    bool handedOver = false;
    bool begun = false;
    engine::Connection sceneStarted;
};

WebGame* running = nullptr;

void ShowNotice(const std::string& key) {
    if (key == running->notice) return;
    running->notice = key;
    const engine::Localisation& words = running->runner.GetLocalisation();
    pt_show_notice(key.empty() ? "" : words.Get(key).c_str(),
                   words.Get("web.notice.close").c_str());
}

engine::SingleTab::Texts TabTexts() {
    const engine::Localisation& words = running->runner.GetLocalisation();
    return {words.Get("web.tab.elsewhere"), words.Get("web.tab.movedAway"),
            words.Get("web.tab.playHere")};
}

void RunFrame(void*) {
    if (running->handedOver) {
        emscripten_cancel_main_loop();
        return;
    }
    if (web::Holding()) return;
    const double start = emscripten_get_now();
    if (!running->runner.Frame()) {
        emscripten_cancel_main_loop();
        return;
    }
    web::RecordFrame(emscripten_get_now() - start);
    // The store wrote to its file this frame: the browser's copy follows, at a bounded rate.
    const int64_t now = running->runner.Prefs().ExecutedStatementCount();
    if (now != running->statements) {
        running->statements = now;
        running->save.Changed();
    }
    running->save.Tick(emscripten_get_now() / 1000.0);
    ShowNotice(!running->saveKept        ? "web.save.refused"
               : running->save.Refused() ? "web.save.retrying"
                                         : "");
    running->played += running->runner.GetScene().DeltaTime();
    if (!running->askedToPersist && running->saveKept && running->played >= kPersistAfterSeconds) {
        running->askedToPersist = true;
        pt_ask_to_persist();
    }
}

void SpritesReady(void*) {
    std::string error;
    std::unique_ptr<engine::Platform> platform = engine::CreateWindowPlatform(kContent, error);
    if (!platform) {
        engine::Log::Error("{}", error);
        ShowNotice("web.start.failed");
        return;
    }
    auto* page = static_cast<engine::WebPlatform*>(platform.get());
    // Only the test build's address can ask for a manual clock; the run then steps as the
    // desktop's headless runs do.
    page->StepWholeFrames(running->runner.Options().clockStart.has_value());
    page->OnLeaving([](const engine::PlatformNotices& notices) {
        if (running->handedOver) return;
        // The store saves on the focus loss and the pause (the moment the club was left
        // included); it goes to the journal at once and the copy to IndexedDB starts.
        running->runner.ApplyNotices(notices);
        running->save.Leave(running->runner.Prefs());
    });
    // Each scene the game starts (the first, and one on an imported club) fits the browser.
    running->sceneStarted = running->runner.onSceneStarted.Add([](engine::Scene& scene) {
        if (!pt_on_android())
            if (engine::SceneObject* store = scene.Find(kStoreButton)) store->SetActive(false);
    });
    if (const std::string failed = running->runner.Begin(std::move(platform)); !failed.empty()) {
        engine::Log::Error("{}", failed);
        ShowNotice("web.start.failed");
        return;
    }
    running->begun = true;
    web::Attach(running->runner);
    emscripten_set_main_loop_arg(RunFrame, nullptr, 0, 0);
}

void SaveReady(void*, bool kept) {
    // Handed over while the save was being read: the other tab has it now.
    if (running->handedOver) return;
    running->saveKept = kept;
    running->save.SetKept(kept);
    // A page that went away before its last copy landed left the club in its journal.
    running->save.ReplayJournal(running->runner.Options().saveFile);
    engine::BrowserSprites::Prepare(kContent / "sprites", SpritesReady, nullptr);
}

// The save is this page's: it is read, and the game starts.
void TabClaimed() {
    engine::BrowserSave::Mount(kSaveFolder, SaveReady, nullptr);
}

// Another tab asks for the game: everything up to this frame is saved (the moment it was left
// too), the frames stop, and the lock goes once the last copy has ended.
void TabTakenOver() {
    if (running->handedOver) return;
    running->handedOver = true;
    if (running->begun) {
        engine::PlatformNotices notices;
        notices.focus = false;
        notices.pause = true;
        running->runner.ApplyNotices(notices);
        running->save.Leave(running->runner.Prefs());
        ShowNotice("");
    }
    running->save.WhenIdle([] { engine::SingleTab::HandOver(TabTexts()); });
}

}  // namespace

// The phone's back gesture, which the page hears as a step back in its history: closes what is
// on top of the main screen as Escape does. 0 when the main screen shows nothing to close (or
// the game does not play here): the page then lets the step back leave it.
extern "C" EMSCRIPTEN_KEEPALIVE int pt_back() {
    if (!running || !running->begun || running->handedOver || !game::UIManager::instance) return 0;
    return game::UIManager::instance->CloseTopPanel() ? 1 : 0;
}

int main() {
    // Before anything that names the program, draws or logs.
    engine::SetAppInfo(game::GameAppInfo());
    game::RegisterGameComponents();

    engine::RunOptions options;
    options.contentDir = kContent;
    options.saveFile = kSaveFolder / "save.db";
    const std::vector<std::string> locales = engine::PreferredLocales();
    const std::string firstLocale = locales.empty() ? std::string() : locales.front();
    options.culture = firstLocale;
    options.language = engine::Localisation::SystemLanguageFor(firstLocale);
    web::TestOptions(options);

    running = new WebGame(std::move(options));
    // Nothing of the save is touched before the content has loaded.
    if (const std::string error = running->runner.Load(); !error.empty()) {
        engine::Log::Error("{}", error);
        pt_show_notice(error.c_str(), "");
        return 1;
    }
    engine::SingleTab::Claim(TabTexts(), TabClaimed, TabTakenOver);
    return 0;
}
