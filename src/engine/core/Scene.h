#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/AppInfo.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/PickedFile.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Tweens.h"
#include "engine/store/PreferenceStore.h"

namespace engine {

class Audio;
class Localisation;
class Culture;

// The orthographic camera that shows the world under the UI: the world point at the centre of
// the screen and the half height of the view in world units.
struct Camera {
    Vec2 position;
    float halfHeight = 5;

    // Reference pixels per world unit.
    float PixelsPerUnit() const { return ReferenceSize().y / (2 * halfHeight); }
    // A reference-screen point (top left origin, y down) to the world (y up), and back.
    Vec2 ScreenToWorld(Vec2 s) const {
        const float ppu = PixelsPerUnit();
        const Vec2 centre = ReferenceSize() * 0.5f;
        return {position.x + (s.x - centre.x) / ppu, position.y - (s.y - centre.y) / ppu};
    }
    Vec2 WorldToScreen(Vec2 w) const {
        const float ppu = PixelsPerUnit();
        const Vec2 centre = ReferenceSize() * 0.5f;
        return {centre.x + (w.x - position.x) * ppu, centre.y - (w.y - position.y) * ppu};
    }
};

// The services a scene's components use, owned by whoever runs the scene (the app or a test).
struct SceneServices {
    PreferenceStore* prefs = nullptr;
    Localisation* localisation = nullptr;
    const Culture* culture = nullptr;
    // Opens an outside address in the system browser; false when it could not.
    std::function<bool(const std::string& url)> openUrl;
    // The run was started with --dev: developer shortcuts are on.
    bool dev = false;
    // Whether the game's font can draw a character (a Unicode code point); null where nothing
    // is drawn, and then every character counts as drawable.
    std::function<bool(char32_t)> canShowCharacter;
    // The game's sound; null where the scene runs without one (a test of a floor).
    Audio* audio = nullptr;

    // Moving a club between devices; each is null where the run cannot (a test without it).
    // Puts the text on the system's clipboard; false when it could not.
    std::function<bool(const std::string& text)> copyText;
    // Hands the player a file of that name holding the text: kept in the save folder on the
    // desktop, downloaded in the browser. Where it went (a path, or the name downloaded), or
    // empty when it could not be written.
    std::function<std::string(const std::string& name, const std::string& text)> offerFile;
    // Asks for a file holding a save code: on the desktop the newest one in the save folder, in
    // the browser the one the player picks. It arrives in a later frame as Scene::onFilePicked.
    std::function<void()> pickFile;
    // Makes the save hold exactly these entries, after this frame: the scene goes (writing what
    // it holds into the old save), the save is replaced and brought up to date as any old save
    // is, and a new scene starts on it, as a start of the game would.
    std::function<void(std::vector<PreferenceStore::Entry> entries)> replaceSave;
};

// The tree of objects, their components, and the frame loop that drives them.
class Scene {
  public:
    explicit Scene(Clock& clock, uint64_t seed = 1);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Destroys every object: each component's OnDestroy runs.
    ~Scene();

    SceneObject& Root() { return root; }
    const SceneObject& Root() const { return root; }
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // An object by path from the root ("Canvas/TopBar/Gold"); "**/Name" names the one object
    // so named at any depth (null when there are none or several).
    SceneObject* Find(std::string_view path) const;
    // Copies a template object, its subtree and its components' authored fields under the
    // parent; references into the template point into the copy. In a running scene the new
    // components are created at once and started before the next frame.
    SceneObject& Clone(const SceneObject& templ, SceneObject& parent);

    // Every live component of exactly this type, in the order they were added. Lets hit tests
    // and the renderer find colliders and canvases without walking the whole tree.
    const std::vector<Component*>& ComponentsOfType(std::type_index type) const;
    template <typename T>
    const std::vector<Component*>& ComponentsOfType() const {
        return ComponentsOfType(std::type_index(typeid(T)));
    }

    // Runs every component's OnCreate, then every OnStart.
    void Start();
    bool Started() const { return started; }
    // Runs now the start step of the components made since the last one, which the next frame
    // would otherwise run before anything else: objects made at the end of a frame are then
    // drawn started.
    void StartNew();
    // One frame: time moves on by dt seconds, started components outside parked objects get
    // OnFrame, then routines, calls and tweens run, destroyed objects are freed, and the
    // frame-end hooks run.
    void Step(double dt);
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);

    // Time as of this frame.
    UtcTime FrameUtc() const { return frameUtc; }
    LocalTime FrameLocal() const { return frameLocal; }
    double Time() const { return time; }
    float DeltaTime() const { return deltaTime; }
    uint64_t FrameCount() const { return frameCount; }
    Clock& GetClock() { return clock; }

    Random& GetRandom() { return random; }
    InputState& Input() { return input; }
    const InputState& Input() const { return input; }
    // A text field that has the keyboard asks for it in every frame it runs; the request
    // lasts for the frame. The platform keeps text input on while some field asks.
    void RequestTextInput(Vec2 position, Vec2 size);
    const TextInputRequest& TextInput() const { return textInput; }
    Scheduler& GetScheduler() { return scheduler; }
    Tweens& GetTweens() { return tweens; }
    Camera& MainCamera() { return camera; }
    const Camera& MainCamera() const { return camera; }

    SceneServices services;
    PreferenceStore& Prefs() const;
    Localisation& GetLocalisation() const;
    const Culture& GetCulture() const;
    // Whether developer shortcuts (such as the C key's gold doubling) are on; only a run
    // started with --dev turns them on, so players never reach them.
    bool DevMode() const { return services.dev; }

    // The frame rate the platform aims for.
    int targetFrameRate = 60;
    // The control that holds the UI selection (the button last pressed), or null.
    SceneObject* uiSelection = nullptr;
    // Every label is drawn this much larger than its fontSize (a reading aid); a label still
    // shrinks to fit its box as far as its minFontSize allows.
    float textScale = 1;

    // Raised at the start of every frame, after time moved on and before any OnFrame; the UI
    // pointer dispatch runs here.
    Event<> onFrameBegin;
    // Raised at the end of every frame; the preference store commits here when a commit is due.
    Event<> onFrameEnd;
    // Raised when the platform reports a loss or gain of focus, or a pause or a resume.
    Event<bool> onFocus;
    Event<bool> onPause;
    // The file asked for by SceneServices::pickFile, raised before the frame's components run.
    Event<const PickedFile&> onFilePicked;

  private:
    friend class SceneObject;
    void Register(Component& c);
    void CreateComponent(Component& c);
    void StartPending();
    void FreeDestroyed();
    void DestroyTree(SceneObject& o);
    void Sample();

    Clock& clock;
    Random random;
    InputState input;
    TextInputRequest textInput;
    Scheduler scheduler;
    Tweens tweens;
    Camera camera;
    SceneObject root;
    std::vector<Component*> components;  // every live component, in creation order
    // The live components that have a frame step, in creation order: the frame loop walks
    // these alone, however many components the scene holds.
    std::vector<Component*> frameComponents;
    std::unordered_map<std::type_index, std::vector<Component*>> byType;
    std::vector<Component*> toStart;
    std::vector<std::unique_ptr<SceneObject>> destroyedObjects;
    bool started = false;
    bool startingPending = false;  // inside StartPending: a nested call leaves it to finish
    UtcTime frameUtc;
    LocalTime frameLocal;
    double time = 0;
    float deltaTime = 0;
    uint64_t frameCount = 0;
};

}  // namespace engine
