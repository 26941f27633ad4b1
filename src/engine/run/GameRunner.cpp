#include "engine/run/GameRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <random>

#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/platform/Renderer.h"
#include "engine/store/SaveCode.h"

namespace engine {

namespace {
// The system clock counts nanoseconds on Linux, about 292 years either side of 1970; the game's
// clock may be set far past that (year 9999), so its time is held at the edge the system clock
// can carry instead of overflowing.
std::chrono::system_clock::time_point SystemTimeOf(UtcTime t) {
    using Sys = std::chrono::system_clock;
    const auto limit = std::chrono::floor<std::chrono::microseconds>(Sys::duration::max());
    const auto since = std::clamp(t.time_since_epoch(), -limit, limit);
    return Sys::time_point(std::chrono::duration_cast<Sys::duration>(since));
}

std::atomic<bool> stopRequested{false};

// The folder under the system's cache folder that keeps rasterised sprites between runs.
constexpr const char* kSpriteCacheFolder = "sprites";

// The free room a save must always find on its disk: its file and journal twice over (a
// checkpoint copies the journal into the file) and a margin for the frames to come.
uint64_t RoomTheSaveNeeds(const std::filesystem::path& saveFile) {
    constexpr uint64_t kMargin = uint64_t{16} << 20;
    uint64_t bytes = 0;
    for (const char* suffix : {"", "-wal"}) {
        std::filesystem::path file = saveFile;
        file += suffix;
        std::error_code ec;
        const uintmax_t size = std::filesystem::file_size(file, ec);
        if (!ec) bytes += size;
    }
    return 2 * bytes + kMargin;
}

extern "C" void OnStopSignal(int) {
    stopRequested.store(true);
}
}  // namespace

void GameRunner::RequestStop() {
    stopRequested.store(true);
}

void GameRunner::InstallStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

GameRunner::GameRunner(RunOptions opts) : options(std::move(opts)) {
    if (options.headless && !options.clockStart) options.clockStart = SystemClock().UtcNow();
    if (options.clockStart) {
        // The device's time zone still applies to local times.
        auto manual = std::make_unique<ManualClock>(*options.clockStart,
                                                    SystemClock().LocalOffset(*options.clockStart));
        manualClock = manual.get();
        clock = std::move(manual);
    } else {
        clock = std::make_unique<SystemClock>();
    }

    culture = Culture::Find(options.culture);
    if (!culture) {
        Log::Warning("Unknown culture \"{}\": numbers and dates use the invariant culture",
                     options.culture);
        culture = &Culture::Invariant();
    }

    seed = options.seed ? *options.seed : [] {
        std::random_device device;
        return (static_cast<uint64_t>(device()) << 32) ^ device();
    }();
    scene = std::make_unique<Scene>(*clock, seed);
}

GameRunner::~GameRunner() {
    // The platform may hold what it drew of the scene; it goes first. The scene goes before
    // the store so that components may still write their state while they are destroyed. The
    // sound closes before the platform ends the system's libraries under it.
    if (scene) scene->services.audio = nullptr;
    audio.reset();
    platform.reset();
    commitEachFrame.Disconnect();
    scene.reset();
    if (store) store->Save();
}

std::string GameRunner::Load() {
    const LoadResult result =
        LoadScene(*scene, options.contentDir, options.sceneFile, *assets, loaded);
    if (!result) return result.error;
    for (size_t i = 0; i < loaded.localisationSheets.size(); ++i) {
        const std::string& sheet = loaded.localisationSheets[i];
        // The sheet logs what is wrong with it ("<path>:<line>: <what>"); the first such line,
        // with the sheet named as the content folder names it, is the load's one line.
        LogCapture sheetLog;
        if (!localisation.LoadSheet(options.contentDir / sheet)) {
            const std::vector<std::string> errors = sheetLog.Texts(LogLevel::Error);
            const std::string full = (options.contentDir / sheet).string();
            if (!errors.empty() && errors.front().starts_with(full))
                return sheet + errors.front().substr(full.size());
            return options.sceneFile + ": /localisation/" + std::to_string(i) + ": the sheet \"" +
                   sheet + "\" has errors";
        }
        // A key without its text in a language would show the bare key to those players.
        for (const std::string& language : localisation.Languages()) {
            const std::vector<std::string> missing = localisation.KeysMissingLanguage(language);
            if (!missing.empty())
                return sheet + ": " + missing.front() + ": no " + language + " text";
        }
    }
    if (!options.language.empty() && options.language != localisation.CurrentLanguage())
        localisation.SetLanguage(options.language);
    return {};
}

std::string GameRunner::Begin(std::unique_ptr<Platform> given) {
    if (given) {
        platform = std::move(given);
    } else {
        std::string error;
        platform = options.headless
                       ? CreateHeadlessPlatform(options.contentDir, error, options.windowWidth,
                                                options.windowHeight)
                       : CreateWindowPlatform(options.contentDir, error, options.softwareRenderer,
                                              options.windowWidth, options.windowHeight);
        if (!platform) return error.empty() ? std::string("the platform could not start") : error;
        SetUpDevice();
    }
    // A save moved aside is named after the game's own time, so that a run on a manual clock
    // names it the same every time.
    store = options.saveFile.empty()
                ? PreferenceStore::InMemory()
                : PreferenceStore::Open(options.saveFile, SystemTimeOf(clock->UtcNow()));
    if (const auto upgrade = GetAppInfo().upgradeSave) upgrade(*store);
    // Silent until a window has shown its first frame: opening the sound device must not hold
    // up the first picture. The same sound serves every scene the run starts.
    audio = std::make_unique<Audio>(nullptr, options.contentDir / "sounds");
    StartScene();
    return {};
}

void GameRunner::StartScene() {
    commitEachFrame =
        scene->onFrameEnd.Add([this] { store->CommitWhenDue(scene ? scene->Time() : 0); });
    scene->services.prefs = store.get();
    scene->services.localisation = &localisation;
    scene->services.culture = culture;
    scene->services.dev = options.dev;
    if (options.headless) {
        // A scripted run has no one to look at a browser: nothing is opened, and the caller
        // hears that the page did not open.
        scene->services.openUrl = [](const std::string& url) {
            Log::Info("Headless run: not opening {}", url);
            return false;
        };
    } else {
        scene->services.openUrl = [](const std::string& url) { return OpenUrl(url); };
    }
    scene->services.audio = audio.get();
    Platform* shown = platform.get();
    scene->services.canShowCharacter = [shown](char32_t c) { return shown->CanShowCharacter(c); };
    ProvideFileServices();
    scene->services.replaceSave = [this](std::vector<PreferenceStore::Entry> entries) {
        replacement = std::move(entries);
    };
    scene->Start();
    onSceneStarted.Raise(*scene);
}

void GameRunner::ProvideFileServices() {
    Platform* shown = platform.get();
    scene->services.copyText = [shown](const std::string& text) { return shown->CopyText(text); };
    const std::filesystem::path folder =
        options.saveFile.empty() ? std::filesystem::path() : options.saveFile.parent_path();
    scene->services.offerFile = [shown, folder](const std::string& name, const std::string& text) {
        if (std::optional<std::string> offered = shown->OfferFile(name, text)) return *offered;
        if (folder.empty() || name.empty() || name.find_first_of("/\\") != std::string::npos)
            return std::string();
        // Written beside, then renamed: a file cut short by a crash never takes the name.
        const std::filesystem::path file = folder / name;
        std::filesystem::path part = file;
        part += ".part";
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out << text;
            out.close();
            if (!out) {
                Log::Warning("Could not write {}", part.string());
                std::error_code ec;
                std::filesystem::remove(part, ec);
                return std::string();
            }
        }
        std::error_code ec;
        std::filesystem::rename(part, file, ec);
        if (ec) {
            Log::Warning("Could not write {}: {}", file.string(), ec.message());
            std::filesystem::remove(part, ec);
            return std::string();
        }
        return file.string();
    };
    scene->services.pickFile = [this, shown, folder] {
        if (shown->PickFile(save_code::kMaxCodeBytes,
                            [this](PickedFile file) { picked = std::move(file); }))
            return;
        PickedFile out;
        const std::filesystem::path file =
            folder.empty() ? std::filesystem::path() : save_code::NewestCodeFile(folder);
        if (file.empty()) {
            out.problem = PickedFile::Problem::NotFound;
        } else {
            out.name = file.filename().string();
            std::ifstream in(file, std::ios::binary);
            // One byte past the largest code tells a file too large without reading it all.
            std::string text(save_code::kMaxCodeBytes + 1, '\0');
            in.read(text.data(), static_cast<std::streamsize>(text.size()));
            text.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
            if (!in && !in.eof())
                out.problem = PickedFile::Problem::Unreadable;
            else if (text.size() > save_code::kMaxCodeBytes)
                out.problem = PickedFile::Problem::TooLarge;
            else
                out.text = std::move(text);
        }
        picked = std::move(out);
    };
}

bool GameRunner::SwapInReplacement() {
    std::vector<PreferenceStore::Entry> entries = std::move(*replacement);
    replacement.reset();
    // The old scene goes first: its components write what they hold into the old save, and
    // none of it reaches the new one. The platform forgets what it drew of it.
    commitEachFrame.Disconnect();
    platform->GetRenderer().ForgetScene();
    scene.reset();
    store->CommitFrame();
    save_code::ReplaceAll(*store, entries);
    if (const auto upgrade = GetAppInfo().upgradeSave) upgrade(*store);
    store->Save();
    Log::Info("The save was replaced ({} keys); the game starts again on it", entries.size());

    scene = std::make_unique<Scene>(*clock, seed);
    assets = std::make_unique<AssetLibrary>();
    loaded = LoadedContent();
    const LoadResult result =
        LoadScene(*scene, options.contentDir, options.sceneFile, *assets, loaded);
    if (!result) {
        failure = result.error;
        return false;
    }
    StartScene();
    return true;
}

void GameRunner::ApplyNotices(const PlatformNotices& notices) {
    if (notices.focus) {
        scene->NotifyFocus(*notices.focus);
        if (!*notices.focus) store->Save();
    }
    if (notices.pause) {
        if (audio) audio->Pause(*notices.pause);
        scene->NotifyPause(*notices.pause);
        if (*notices.pause) store->Save();
    }
}

void GameRunner::ScriptFocus(bool hasFocus) {
    PlatformNotices n;
    n.focus = hasFocus;
    ApplyNotices(n);
}

void GameRunner::ScriptPause(bool paused) {
    PlatformNotices n;
    n.pause = paused;
    ApplyNotices(n);
}

void GameRunner::SetUpDevice() {
    // Rasterised sprites are kept in the system's cache folder, so that the next start draws at
    // once: bounded, and never in the room the save needs. (A sprite-cache folder an earlier
    // version left beside a save is no longer read, nor touched.)
    const std::filesystem::path cache = DefaultCacheFolder();
    if (!options.saveFile.empty() && !cache.empty())
        platform->GetRenderer().Device().KeepSpritesIn(
            cache / kSpriteCacheFolder, kSpriteCacheBytes, RoomTheSaveNeeds(options.saveFile));
}

bool GameRunner::ScriptResize(int width, int height) {
    if (platform->Resize(width, height)) SetUpDevice();
    // The next screenshot shows the window's new shape.
    undrawn = true;
    return true;
}

void GameRunner::ScriptDraw() {
    if (!undrawn) return;
    platform->Present(*scene);
    undrawn = false;
}

bool GameRunner::ScriptScreenshot(const std::filesystem::path& file) {
    ScriptDraw();
    return platform->Screenshot(file);
}

void GameRunner::OpenSystemAudio() {
    std::string why;
    std::unique_ptr<AudioBackend> backend = CreateSystemAudio(why);
    if (!backend) {
        // A machine without sound plays on silently.
        Log::Info("The game plays without sound: {}", why);
        return;
    }
    Log::Info("Sound through {}", backend->Name());
    audio->UseBackend(std::move(backend));
}

double GameRunner::FrameStep() {
    const int rate = scene->targetFrameRate > 0 ? scene->targetFrameRate : 60;
    if (options.headless) return 1.0 / rate;
    return platform->WaitForFrame(rate);
}

bool GameRunner::Frame(ScriptRunner* script) {
    if (stopped || !platform) return false;
    const double dt = FrameStep();
    PlatformNotices notices = platform->Poll(scene->Input());
    if (stopRequested.load()) notices.quit = true;
    ApplyNotices(notices);
    if (notices.quit) {
        stopped = true;
        return false;
    }
    // The script starts once the first frame is shown, so that its first checks see the
    // scene as the player first sees it.
    if (script && framesRun > 0) {
        switch (script->BeforeFrame(*this, dt)) {
            case ScriptRunner::Status::Running:
                break;
            case ScriptRunner::Status::Finished:
                stopped = true;
                return false;
            case ScriptRunner::Status::Failed:
                failure = script->Error();
                stopped = true;
                return false;
        }
    }
    if (manualClock) {
        // Moved by whole microseconds of the total run time, so that steps such as 1/60 s
        // do not add up their rounding.
        const auto micros = [](double s) { return std::llround(s * 1e6); };
        manualClock->Advance(std::chrono::microseconds(micros(clockRun + dt) - micros(clockRun)));
        clockRun += dt;
    }
    if (picked) {
        const PickedFile file = std::move(*picked);
        picked.reset();
        scene->onFilePicked.Raise(file);
    }
    scene->Step(dt);
    if (replacement && !SwapInReplacement()) {
        stopped = true;
        return false;
    }
    platform->SetTextInput(scene->TextInput());
    if (options.headless) {
        // Nobody sees a headless frame: it is drawn when a screenshot asks for it, from the
        // same scene state, which keeps scripted runs fast.
        undrawn = true;
    } else {
        platform->Present(*scene);
        if (framesRun == 0) OpenSystemAudio();
    }
    audio->EndFrame();
    scene->Input().EndFrame();
    ++framesRun;
    return true;
}

int GameRunner::Run(ScriptRunner* script) {
    while (Frame(script)) {
    }
    if (store) store->Save();
    return failure.empty() ? 0 : 1;
}

}  // namespace engine
