/*
 * Turns a text script of one command per line into a list of commands and plays it against a
 * running scene, one call of BeforeFrame per frame. Parsing checks each line's form first, and one
 * bad line refuses the whole script, so nothing of it is run. Paths, components and expected
 * values are looked up only when their command comes up. A command either takes the frame or lets
 * the next one run in the same call; taps, waits and frame counts that span frames leave their
 * remainder in members that BeforeFrame works off before it takes a new command. Touches, keys and
 * typed text go into the scene's input, while window, focus, pause and drawing go through the
 * ScriptHost.
 */
#include "engine/run/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ScenePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualList.h"

namespace engine {

namespace {

// Only spaces and tabs count as blanks; a carriage return stays, which is why Parse removes it
// from the line's end itself.
std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}
std::string_view Trim(std::string_view s) {
    s = TrimLeft(s);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Splits at runs of blanks, so extra spaces between arguments make no empty words. The views point
// into the given text, so whatever a command keeps is copied into a string.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    s = TrimLeft(s);
    while (!s.empty()) {
        size_t end = s.find_first_of(" \t");
        if (end == std::string_view::npos) end = s.size();
        out.push_back(s.substr(0, end));
        s = TrimLeft(s.substr(end));
    }
    return out;
}

// The whole word must be a number: "1.5" passes, "1.5s" does not. On false, out may already have
// been written.
bool ParseNumber(std::string_view s, double& out) {
    if (s.empty()) return false;
    // std::from_chars takes a minus sign but no plus sign.
    if (s.front() == '+') s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // std::from_chars also reads "inf" and "nan"; a wait of such a length could never be counted
    // down, so only finite values pass.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// "2.5" fails because parsing stops at the point, "-1" because it is below 0, and a number too
// large for a long through the error code.
bool ParseCount(std::string_view s, long& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && out >= 0;
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// The text of `type`: "\t", "\n" and "\\" stand for a tab, a line break and a backslash;
// false for a backslash before anything else.
bool Unescape(std::string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // Steps on to the character after the backslash; a backslash that ends the text has none
        // and is refused.
        if (++i == s.size()) return false;
        switch (s[i]) {
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return false;
        }
    }
    return true;
}

// Parses one command line (comments and blank lines already skipped); "" or what is wrong.
std::string ParseLine(std::string_view line, ScriptCommand& c) {
    line = TrimLeft(line);
    // Without a blank the position is npos, and substr then takes the whole line as the command
    // word. Otherwise exactly one blank is dropped, so for "type", "type  a" with two spaces types
    // " a".
    const size_t space = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    const std::vector<std::string_view> args = Words(rest);

    if (word == "wait") {
        c.op = ScriptOp::Wait;
        if (args.size() != 1 || !ParseNumber(args[0], c.seconds) || c.seconds < 0)
            return "wait takes SECONDS, a number of seconds not below 0";
    } else if (word == "frames") {
        c.op = ScriptOp::Frames;
        if (args.size() != 1 || !ParseCount(args[0], c.frames))
            return "frames takes N, a whole number of frames not below 0";
    } else if (word == "tap") {
        c.op = ScriptOp::Tap;
        double x = 0, y = 0;
        if (args.size() != 2 || !ParseNumber(args[0], x) || !ParseNumber(args[1], y))
            return "tap takes X Y, a point in reference pixels";
        c.point = {static_cast<float>(x), static_cast<float>(y)};
    } else if (word == "tap-on" || word == "click") {
        c.op = word == "click" ? ScriptOp::Click : ScriptOp::TapOn;
        // The path is all of the rest, so it may have spaces inside; scroll-to, expect-sprite and
        // expect-active split at blanks and take a path of one word.
        c.path = std::string(Trim(rest));
        if (c.path.empty()) return std::string(word) + " takes PATH, the object's path";
    } else if (word == "scroll-to") {
        c.op = ScriptOp::ScrollTo;
        // The row number is kept in the field that otherwise counts frames. Whether the list has
        // that row is known only when the command runs.
        if (args.size() != 2 || !ParseCount(args[1], c.frames))
            return "scroll-to takes PATH INDEX, a list and the number of one of its rows";
        c.path = std::string(args[0]);
    } else if (word == "key") {
        c.op = ScriptOp::Key;
        if (args.size() != 1) return "key takes NAME, one key name";
        c.path = std::string(args[0]);
    } else if (word == "type") {
        c.op = ScriptOp::Type;
        // The text is everything after the one space that follows the command.
        if (!Unescape(rest, c.text))
            return "type takes TEXT; a backslash starts \\t (tab), \\n (line break) or \\\\ "
                   "(backslash)";
        if (c.text.empty()) return "type takes TEXT, at least one character";
    } else if (word == "window") {
        c.op = ScriptOp::Window;
        long w = 0, h = 0;
        // The range is checked while the sizes are still whole numbers; they then travel in the
        // command's point, width as x and height as y.
        if (args.size() != 2 || !ParseCount(args[0], w) || !ParseCount(args[1], h) || w < 1 ||
            h < 1 || w > kMaxWindowSide || h > kMaxWindowSide)
            return "window takes WIDTH HEIGHT, whole numbers of pixels from 1 to " +
                   std::to_string(kMaxWindowSide);
        c.point = {static_cast<float>(w), static_cast<float>(h)};
    } else if (word == "focus") {
        c.op = ScriptOp::Focus;
        if (args.size() != 1 || (args[0] != "lost" && args[0] != "gained"))
            return "focus takes lost or gained";
        c.flag = args[0] == "gained";
    } else if (word == "pause" || word == "resume") {
        c.op = ScriptOp::Pause;
        c.flag = word == "pause";
        if (!args.empty()) return std::string(word) + " takes nothing";
    } else if (word == "expect-text") {
        c.op = ScriptOp::ExpectText;
        // The path is one word; the text is everything after the one space that follows it.
        const size_t pathEnd = rest.find(' ');
        // Only a space ends the path, so a tab in it is refused below. With no space after the
        // path the text stays empty, and the command expects an empty text. Unlike type, the text
        // is compared as written, without turning "\n" into a line break.
        c.path = std::string(rest.substr(0, pathEnd));
        if (pathEnd != std::string_view::npos) c.text = std::string(rest.substr(pathEnd + 1));
        if (c.path.empty() || c.path.find('\t') != std::string::npos)
            return "expect-text takes PATH TEXT";
    } else if (word == "expect-sprite") {
        c.op = ScriptOp::ExpectSprite;
        if (args.size() != 2) return "expect-sprite takes PATH FILE";
        c.path = std::string(args[0]);
        c.text = std::string(args[1]);
    } else if (word == "expect-active") {
        c.op = ScriptOp::ExpectActive;
        if (args.size() != 2 || (args[1] != "true" && args[1] != "false"))
            return "expect-active takes PATH true|false";
        c.path = std::string(args[0]);
        c.flag = args[1] == "true";
    } else if (word == "screenshot") {
        c.op = ScriptOp::Screenshot;
        c.path = std::string(Trim(rest));
        if (c.path.empty()) return "screenshot takes FILE";
    } else if (word == "draw") {
        c.op = ScriptOp::Draw;
        if (!args.empty()) return "draw takes nothing";
    } else if (word == "quit") {
        c.op = ScriptOp::Quit;
        if (!args.empty()) return "quit takes nothing";
    } else {
        return "unknown command " + Quoted(word);
    }
    return {};
}

}  // namespace

std::optional<ScriptRunner> ScriptRunner::Parse(std::string name, std::string_view text,
                                                std::string& error) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    // The condition allows pos to equal the size so that a last line without a line break is read
    // too. For "a\n", size 2, the first pass sets pos to 2, the second sees an empty line and sets
    // pos to 3, which ends the loop.
    for (size_t pos = 0; pos <= text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // A script with Windows line ends would otherwise carry the carriage return into its last
        // argument or typed text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view trimmed = Trim(line);
        // Skipped lines have been counted already, so the numbers in messages match the file. A
        // "#" starts a comment only as the first character that is not a blank; further on it
        // belongs to the command.
        if (trimmed.empty() || trimmed.front() == '#') continue;
        ScriptCommand c;
        c.line = lineNumber;
        // Gets the untrimmed line, since blanks at the end are part of the text for type and
        // expect-text.
        const std::string what = ParseLine(line, c);
        if (!what.empty()) {
            error = name + ":" + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        }
        commands.push_back(std::move(c));
    }
    return ScriptRunner(std::move(name), std::move(commands));
}

std::optional<ScriptRunner> ScriptRunner::FromFile(const std::filesystem::path& file,
                                                   std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the script";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The text lives only until this call returns, which is enough because the commands hold their
    // own copies. An empty file gives a script without commands, which finishes at once.
    return Parse(file.string(), text.str(), error);
}

// Ends the script for good: the stored message makes BeforeFrame answer Failed from then on, and
// no later command runs. The message has the same "name:line: what" form as a parse error.
ScriptRunner::Status ScriptRunner::Fail(const ScriptCommand& c, const std::string& what) {
    error = name + ":" + std::to_string(c.line) + ": " + what;
    next = commands.size();
    return Status::Failed;
}

// Puts down a touch and remembers its id and point; BeforeFrame lifts it one call later, so the
// scene gets a frame with the touch began before the one with it ended. A fresh id for each tap
// keeps the release from being matched to an earlier touch.
void ScriptRunner::BeginTap(Scene& scene, Vec2 point) {
    const int id = nextTouchId++;
    scene.Input().touches.push_back(Touch{id, TouchPhase::Began, point});
    tapToEnd = id;
    tapPoint = point;
}

// To be called before the scene's step with the length of the coming frame. Running means the
// frame should go ahead; Finished comes only once the last command's remaining frames are over, so
// a tap on the last line still gets its release.
ScriptRunner::Status ScriptRunner::BeforeFrame(ScriptHost& host, double dt) {
    if (!error.empty()) return Status::Failed;
    // First whatever the last command still has to do.
    if (tapToEnd) {
        std::vector<Touch>& touches = host.ScriptScene().Input().touches;
        bool found = false;
        // If the touch is still in the list it is changed in place, otherwise a new entry with the
        // same id is added, so the release appears once either way. It lands on the point of the
        // press even if the object has moved since.
        for (Touch& t : touches)
            if (t.id == *tapToEnd) {
                t.phase = TouchPhase::Ended;
                t.position = tapPoint;
                found = true;
            }
        if (!found) touches.push_back(Touch{*tapToEnd, TouchPhase::Ended, tapPoint});
        tapToEnd.reset();
        return Status::Running;
    }
    // Of the tap, the frame count and the wait at most one is pending, because each takes the
    // frame and so stops the command loop below.
    if (framesLeft > 0) {
        --framesLeft;
        return Status::Running;
    }
    if (waitLeft >= 0) {
        // Rounds to the nearest whole frame. With dt 0.1, "wait 0.24" leaves 0.14 after its first
        // frame and 0.04 after its second, which is not above 0.05, so the next command runs after
        // two frames. "wait 0.27" leaves 0.07 there and takes a third.
        if (waitLeft > dt / 2) {
            waitLeft -= dt;
            return Status::Running;
        }
        // A negative value means that no wait is pending; the subtraction above may also end below
        // 0, which counts the same.
        waitLeft = -1;
    }
    // Runs commands until one takes the frame. A check after a click therefore runs in the next
    // call, when the click's frame is over, while several checks in a row all see the same state
    // of the scene.
    while (next < commands.size()) {
        const ScriptCommand& c = commands[next++];
        Status status = Status::Running;
        const bool tookFrame = Run(host, c, dt, status);
        if (status != Status::Running) return status;
        if (tookFrame) return Status::Running;
    }
    return Status::Finished;
}

// Carries out one command; true when it takes the coming frame. A failure or the end of the script
// is told through status, which BeforeFrame looks at before the returned value.
bool ScriptRunner::Run(ScriptHost& host, const ScriptCommand& c, double dt, Status& status) {
    Scene& scene = host.ScriptScene();
    auto find = [&](const std::string& path) -> SceneObject* {
        const PathLookup lookup = LookUpPath(scene, path);
        // Sets the failure here, so the cases below only have to return when they get null.
        if (!lookup.object) status = Fail(c, DescribeFailedLookup(path, lookup));
        return lookup.object;
    };
    switch (c.op) {
        case ScriptOp::Wait:
            // The coming frame counts as the first of the wait, so its length is taken off at
            // once. A wait of half a frame or less takes no frame.
            if (c.seconds > dt / 2) {
                waitLeft = c.seconds - dt;
                return true;
            }
            return false;
        case ScriptOp::Frames:
            if (c.frames == 0) return false;
            // This frame is one of the count: "frames 3" leaves 2 for the following calls.
            framesLeft = c.frames - 1;
            return true;
        case ScriptOp::Tap:
            BeginTap(scene, c.point);
            return true;
        case ScriptOp::TapOn: {
            SceneObject* o = find(c.path);
            if (!o) return false;
            if (!o->ActiveInHierarchy()) {
                status = Fail(c, "cannot tap " + c.path + ": it is not active");
                return false;
            }
            Vec2 point;
            // An object with a RectTransform is tapped at the middle of its rectangle on screen;
            // one without is tapped where the main camera shows its world position. The point is
            // worked out once, at the press.
            if (auto* rect = o->Get<RectTransform>()) {
                point = rect->ScreenRect().Center();
            } else {
                const Vec3 w = o->WorldPosition();
                point = scene.MainCamera().WorldToScreen({w.x, w.y});
            }
            BeginTap(scene, point);
            return true;
        }
        // Calls the button directly instead of sending a touch, so the conditions for a press are
        // checked here and each has its own message. It still takes a frame, letting the scene
        // step before the next command.
        case ScriptOp::Click: {
            SceneObject* o = find(c.path);
            if (!o) return false;
            Button* button = o->Get<Button>();
            if (!button) {
                status = Fail(c, "no Button at " + c.path);
                return false;
            }
            if (!o->ActiveInHierarchy()) {
                status = Fail(c, "the Button at " + c.path + " is not active");
                return false;
            }
            if (!button->IsInteractable()) {
                status = Fail(c, "the Button at " + c.path + " is not interactable");
                return false;
            }
            button->Click();
            return true;
        }
        case ScriptOp::ScrollTo: {
            SceneObject* o = find(c.path);
            if (!o) return false;
            VirtualList* list = o->Get<VirtualList>();
            if (!list) {
                status = Fail(c, "no VirtualList at " + c.path);
                return false;
            }
            if (!o->ActiveInHierarchy()) {
                status = Fail(c, "the list at " + c.path + " is not active");
                return false;
            }
            // Rows count from 0: a list of 5 has rows 0 to 4, and an empty list refuses every
            // number.
            if (c.frames >= list->Count()) {
                status = Fail(c, "the list at " + c.path + " has " + std::to_string(list->Count()) +
                                     " rows, no row " + std::to_string(c.frames));
                return false;
            }
            // The rows in view are made at once, so the command takes no frame of its own: a
            // script reaches a row further down in the same game time as before.
            list->ScrollTo(static_cast<int>(c.frames));
            return false;
        }
        case ScriptOp::Key:
            scene.Input().PressKey(c.path);
            return true;
        case ScriptOp::Type:
            // As the platform hands over typed or pasted text: for the field with the keyboard.
            scene.Input().textTyped += c.text;
            return true;
        case ScriptOp::Window: {
            const int w = static_cast<int>(c.point.x), h = static_cast<int>(c.point.y);
            // Takes no frame, so the commands after it run in the same call, already with the new
            // size.
            if (!host.ScriptResize(w, h))
                status = Fail(c, "no window to give " + std::to_string(w) + " x " +
                                     std::to_string(h) + " pixels");
            return false;
        }
        case ScriptOp::Focus:
            host.ScriptFocus(c.flag);
            return false;
        case ScriptOp::Pause:
            host.ScriptPause(c.flag);
            return false;
        case ScriptOp::ExpectText: {
            SceneObject* o = find(c.path);
            if (!o) return false;
            // A missing Text and a differing text are separate failures, and the comparison is
            // exact, blanks and case included.
            const Text* text = o->Get<Text>();
            if (!text)
                status = Fail(c, "no Text at " + c.path);
            else if (text->text != c.text)
                status = Fail(c, "expected text " + Quoted(c.text) + " at " + c.path + ", found " +
                                     Quoted(text->text));
            return false;
        }
        case ScriptOp::ExpectSprite: {
            SceneObject* o = find(c.path);
            if (!o) return false;
            const Image* image = o->Get<Image>();
            if (!image)
                status = Fail(c, "no Image at " + c.path);
            else if (image->sprite != c.text)
                status = Fail(c, "expected the sprite " + Quoted(c.text) + " at " + c.path +
                                     ", found " + Quoted(image->sprite));
            return false;
        }
        case ScriptOp::ExpectActive: {
            // The object has to exist even when false is expected; a path that leads nowhere fails
            // the script instead of counting as inactive.
            SceneObject* o = find(c.path);
            if (!o) return false;
            const bool active = o->ActiveInHierarchy();
            if (active != c.flag)
                status = Fail(c, std::string("expected ") + c.path + " to be " +
                                     (c.flag ? "active" : "inactive") + ", found it " +
                                     (active ? "active" : "inactive"));
            return false;
        }
        case ScriptOp::Screenshot:
            // Runs between frames, so the picture is asked for after the frames of the commands
            // before it and ahead of the coming one.
            if (!host.ScriptScreenshot(c.path))
                status = Fail(c, "could not write the screenshot " + Quoted(c.path));
            return false;
        case ScriptOp::Draw:
            host.ScriptDraw();
            return false;
        case ScriptOp::Quit:
            // Skips whatever commands are left, so later calls of BeforeFrame answer Finished as
            // well.
            next = commands.size();
            status = Status::Finished;
            return false;
    }
    return false;
}

}  // namespace engine
