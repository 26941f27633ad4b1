#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/run/ScriptRunner.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Culture.h"
#include "engine/text/Localisation.h"

namespace engine {

// How a game run is set up; the app fills it from the command line.
// What the rasterised sprites kept between runs may take on disk.
inline constexpr uint64_t kSpriteCacheBytes = uint64_t{32} << 20;

struct RunOptions {
    std::filesystem::path contentDir = "content";
    std::string sceneFile = "scenes/main.json";  // relative to the content folder
    // The preference store's file; empty keeps the store in memory.
    std::filesystem::path saveFile;
    bool headless = false;
    // A culture name ("en-US", "tr-TR"); one that names no culture gives the invariant
    // culture with a warning.
    std::string culture;
    // The language the game starts in ("English", "Türkçe"); empty keeps English.
    std::string language;
    // Seeds the scene's random numbers; a fresh seed when not given.
    std::optional<uint64_t> seed;
    // Starts a manual clock at this instant that moves with the frames instead of the system
    // clock. Headless runs always get one (at the system time when not given).
    std::optional<UtcTime> clockStart;
    // Turns on the developer shortcuts (Scene::DevMode()); off for players.
    bool dev = false;
    // A window draws with SDL's software renderer even where the graphics card has one.
    bool softwareRenderer = false;
    // The window's size in pixels at the start (headless: the imagined window's, whose shape
    // chooses the frame); 0 for the platform's own choice (headless: the reference frame's).
    int windowWidth = 0;
    int windowHeight = 0;
};

// Owns everything a running game needs (clock, culture, localisation, preference store,
// scene, platform) and runs its frame loop:
//   poll the platform -> apply focus and pause -> script step -> scene step -> text input
//   on or off as the scene's text fields ask -> present -> end the input's frame,
// with the store committing at the end of every frame and saving on a loss of focus, on
// pause and on quit. Headless every frame is 1 / targetFrameRate long; in a window a frame
// lasts the real time it took, a manual clock (--clock) included. A manual clock moves by the
// frame's length before the step, so a window on one still plays at the speed of real time.
class GameRunner final : private ScriptHost {
  public:
    explicit GameRunner(RunOptions options);
    ~GameRunner() override;
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    // Builds the scene and loads its localisation sheets; call once. "" or the one error line.
    // Opens no platform and touches no save.
    std::string Load();
    // Opens the platform (the given one, or the window or headless one the options ask for),
    // then the preference store, gives the scene its services and starts it. "" or why the
    // platform could not be had (the save is then left alone).
    std::string Begin(std::unique_ptr<Platform> platform = nullptr);
    // After Begin: runs frames until the player quits, the script ends or fails, or a stop is
    // requested.
    // Returns the exit status: 0, or 1 when the script failed (see Failure()). Saves the store
    // before returning.
    int Run(ScriptRunner* script = nullptr);
    // One frame of the loop; false when the loop should stop.
    bool Frame(ScriptRunner* script = nullptr);
    const std::string& Failure() const { return failure; }

    // Raised each time a scene has started: after Begin, and after the save was replaced
    // (SceneServices::replaceSave) and a new scene took the old one's place.
    Event<Scene&> onSceneStarted;

    // A file the player picked (the browser's file picker): the scene hears of it at the start
    // of the next frame.
    void DeliverPickedFile(PickedFile file) { picked = std::move(file); }

    // Applies what the platform reported: the scene hears of focus and pause, and the store
    // saves on a loss of focus and on pause.
    void ApplyNotices(const PlatformNotices& notices);

    Scene& GetScene() { return *scene; }
    PreferenceStore& Prefs() { return *store; }
    Localisation& GetLocalisation() { return localisation; }
    const Culture& GetCulture() const { return *culture; }
    const AssetLibrary& Assets() const { return *assets; }
    const LoadedContent& Content() const { return loaded; }
    Clock& GetClock() { return *clock; }
    // Null when the clock is the system's.
    ManualClock* GetManualClock() { return manualClock; }
    Platform& GetPlatform() { return *platform; }
    // After Begin: the game's sound (silent headless, and in a window until its first frame
    // is shown).
    Audio& GetAudio() { return *audio; }
    const RunOptions& Options() const { return options; }

    // Asks every running loop to stop after its frame, as a quit would (safe from a signal
    // handler).
    static void RequestStop();
    // Makes SIGINT and SIGTERM request a stop.
    static void InstallStopSignals();

  private:
    Scene& ScriptScene() override { return *scene; }
    void ScriptFocus(bool hasFocus) override;
    void ScriptPause(bool paused) override;
    bool ScriptScreenshot(const std::filesystem::path& file) override;
    void ScriptDraw() override;
    bool ScriptResize(int width, int height) override;
    // Settings of the platform's render device that outlast one device.
    void SetUpDevice();
    double FrameStep();
    void OpenSystemAudio();
    // Gives the scene its services and starts it.
    void StartScene();
    // What the desktop and headless runs do for the services that move a club between devices
    // (a platform may put its own in place after Begin).
    void ProvideFileServices();
    // Replaces the save with the entries asked for and starts a new scene on it; false (with
    // the failure set) when the content no longer loads.
    bool SwapInReplacement();

    RunOptions options;
    std::unique_ptr<Clock> clock;
    ManualClock* manualClock = nullptr;
    const Culture* culture = nullptr;
    Localisation localisation;
    std::unique_ptr<PreferenceStore> store;
    // Made again with each scene: a scene's components may change the data they were given.
    std::unique_ptr<AssetLibrary> assets = std::make_unique<AssetLibrary>();
    LoadedContent loaded;
    std::unique_ptr<Scene> scene;
    uint64_t seed = 0;
    // A file picked, for the scene's next frame; the entries the save is to be replaced with
    // after this frame.
    std::optional<PickedFile> picked;
    std::optional<std::vector<PreferenceStore::Entry>> replacement;
    Connection commitEachFrame;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Audio> audio;
    uint64_t framesRun = 0;
    double clockRun = 0;  // seconds the manual clock has been moved by the frames
    bool stopped = false;
    bool undrawn = false;  // headless: the last frame is not drawn yet
    std::string failure;
};

}  // namespace engine
