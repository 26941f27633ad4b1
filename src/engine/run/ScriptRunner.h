#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Scene;

enum class ScriptOp {
    Wait,          // wait SECONDS
    Frames,        // frames N
    Tap,           // tap X Y
    TapOn,         // tap-on PATH
    Click,         // click PATH
    ScrollTo,      // scroll-to PATH INDEX
    Key,           // key NAME
    Type,          // type TEXT
    Window,        // window WIDTH HEIGHT
    Focus,         // focus lost | focus gained
    Pause,         // pause | resume
    ExpectText,    // expect-text PATH TEXT
    ExpectActive,  // expect-active PATH true|false
    ExpectSprite,  // expect-sprite PATH FILE
    Screenshot,    // screenshot FILE
    Draw,          // draw
    Quit,          // quit
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Quit;
    int line = 0;
    double seconds = 0;  // Wait
    long frames = 0;     // Frames; the row for ScrollTo
    Vec2 point;          // Tap; the size for Window
    std::string path;    // TapOn, Click, ExpectText, ExpectActive; the name for Key; the file
    std::string text;    // ExpectText, ExpectSprite; Type
    bool flag = false;   // Focus: has focus; Pause: paused; ExpectActive: expected state
};

// What a running script asks of whatever runs the frames.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    virtual Scene& ScriptScene() = 0;
    // As the platform would report them.
    virtual void ScriptFocus(bool hasFocus) = 0;
    virtual void ScriptPause(bool paused) = 0;
    // Writes the frame shown last to the file; false when it could not.
    virtual bool ScriptScreenshot(const std::filesystem::path& file) = 0;
    // Draws the frame now, as a window shows it (a headless run otherwise draws only for a
    // screenshot).
    virtual void ScriptDraw() = 0;
    // Gives the window width x height pixels, as the player resizing it would; false where
    // there is no window to resize.
    virtual bool ScriptResize(int width, int height) {
        (void)width;
        (void)height;
        return false;
    }
};

// A test script: one command a line, run against the frames of a game. Lines starting with
// '#' and blank lines are ignored. Commands run in order once per frame, before the scene
// steps, until one of them takes the frame (wait, frames, tap, tap-on, click, key, type); checks,
// notices and screenshots take no frame.
class ScriptRunner {
  public:
    enum class Status { Running, Finished, Failed };

    // Parses a script; `name` is how messages name it ("script.txt"). On an error returns
    // nullopt and sets `error` to "<name>:<line>: <what>".
    static std::optional<ScriptRunner> Parse(std::string name, std::string_view text,
                                             std::string& error);
    // Reads and parses a file; messages name it as given.
    static std::optional<ScriptRunner> FromFile(const std::filesystem::path& file,
                                                std::string& error);

    // Runs the commands due in this frame. `dt` is the step the frame is about to take.
    // Finished after `quit` or the last command; Failed (see Error()) when a check or a
    // command failed.
    Status BeforeFrame(ScriptHost& host, double dt);
    const std::string& Error() const { return error; }
    const std::vector<ScriptCommand>& Commands() const { return commands; }

  private:
    ScriptRunner(std::string name, std::vector<ScriptCommand> commands)
        : name(std::move(name)), commands(std::move(commands)) {}
    Status Fail(const ScriptCommand& c, const std::string& what);
    // Runs one command; true when it took this frame.
    bool Run(ScriptHost& host, const ScriptCommand& c, double dt, Status& status);
    void BeginTap(Scene& scene, Vec2 point);

    std::string name;
    std::vector<ScriptCommand> commands;
    size_t next = 0;
    std::string error;
    // A command that spans frames.
    long framesLeft = 0;
    double waitLeft = -1;  // seconds still to wait, < 0 when not waiting
    std::optional<int> tapToEnd;
    Vec2 tapPoint;
    int nextTouchId = 10001;  // above any id a platform gives a real finger
};

}  // namespace engine
