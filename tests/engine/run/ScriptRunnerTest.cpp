/*
 * Tests ScriptRunner from the script's text to its effect on a host. The parse tests check the
 * commands and the exact error texts. The run tests hand a FakeHost to the runner and call
 * BeforeFrame once a frame until the status is no longer Running. The runner puts touches, keys
 * and typed text into the scene's input and tells the host about focus, pauses, drawing,
 * screenshots and window sizes, which the host records for the checks. A full frame is the script
 * step, then the scene step, then the input's end, so the scene sees input in the frame the script
 * made it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/run/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using Status = ScriptRunner::Status;

// Parses text that should be valid, under the name "t.txt", which is why the errors expected below
// begin with it. A parse error marks the test as failed but does not stop it: an empty script is
// returned instead, so the caller still gets a usable runner. This relies on empty text being a
// valid script.
ScriptRunner ParseOk(std::string_view text) {
    std::string error;
    auto script = ScriptRunner::Parse("t.txt", text, error);
    EXPECT_TRUE(script.has_value()) << error;
    return script ? std::move(*script) : *ScriptRunner::Parse("t.txt", "", error);
}

// Stands in for the game runner: a scene, and a record of the notices and screenshots.
struct FakeHost : ScriptHost {
    // Declared before the scene because members are built in order and the scene is constructed
    // with this clock.
    ManualClock clock;
    Scene scene{clock};
    // Focus, pause, draw and window calls share this one list, so a test can check their order
    // across kinds. Screenshots go to `shots` instead.
    std::vector<std::string> notices;
    std::vector<std::filesystem::path> shots;
    // The answer ScriptScreenshot gives. Set to false, it makes a screenshot command fail the
    // script, though the path is still recorded.
    bool screenshotsWork = true;

    Scene& ScriptScene() override { return scene; }
    void ScriptFocus(bool hasFocus) override {
        notices.push_back(hasFocus ? "focus gained" : "focus lost");
    }
    void ScriptPause(bool paused) override { notices.push_back(paused ? "pause" : "resume"); }
    bool ScriptScreenshot(const std::filesystem::path& file) override {
        shots.push_back(file);
        return screenshotsWork;
    }
    void ScriptDraw() override { notices.push_back("draw"); }
    bool ScriptResize(int width, int height) override {
        // Recorded before the answer is given, so a refused resize leaves a notice too.
        notices.push_back("window " + std::to_string(width) + " x " + std::to_string(height));
        return hasWindow;
    }
    bool hasWindow = true;

    // One frame as the runner makes it: the script step, the scene step, the input's end.
    Status Frame(ScriptRunner& script) {
        // The script goes first so that a touch or key it makes is in the input when the scene
        // steps. When the script has ended, the frame is dropped before the scene step and is not
        // counted.
        const Status s = script.BeforeFrame(*this, 1.0 / 60);
        if (s != Status::Running) return s;
        scene.Step(1.0 / 60);
        ++framesStepped;
        scene.Input().EndFrame();
        return s;
    }
    // Frames until the script ends (at most `limit`); the status it ended with.
    Status RunToEnd(ScriptRunner& script, int limit = 10000) {
        // The limit keeps a script that never ends from hanging the test: the caller then gets
        // Running, which fails its check for Finished or Failed. 10000 frames are about 166
        // seconds of scene time.
        for (int i = 0; i < limit; ++i)
            if (const Status s = Frame(script); s != Status::Running) return s;
        return Status::Running;
    }
    // Grows over all scripts run on this host; a test that runs a second one resets it or counts
    // on.
    int framesStepped = 0;
};

// The text has 17 lines, of which the comment and the blank line give no command, leaving 15. The
// first line ends in a carriage return as well, so both kinds of line end are read.
TEST(ScriptParseTest, ReadsEveryCommandSkippingCommentsAndBlankLines) {
    const ScriptRunner script = ParseOk(
        "# a comment\r\n"
        "\n"
        "wait 1.5\n"
        "frames 12\n"
        "  tap 540 960.5\n"
        "tap-on Canvas/Bottom Bar/Shop\n"
        "click **/Upgrade\n"
        "key Escape\n"
        "focus lost\n"
        "focus gained\n"
        "pause\n"
        "resume\n"
        "expect-text Canvas/Gold 1,500 # not a comment\n"
        "expect-text Canvas/Empty \n"
        "expect-active Canvas/Panel false\n"
        "screenshot out/shot.png\n"
        "quit");
    const auto& c = script.Commands();
    ASSERT_EQ(c.size(), 15u);
    EXPECT_EQ(c[0].op, ScriptOp::Wait);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[1].frames, 12);
    EXPECT_EQ(c[2].op, ScriptOp::Tap);
    // The spaces before this command are skipped, and a coordinate may have a fraction.
    EXPECT_EQ(c[2].point, (Vec2{540, 960.5f}));
    EXPECT_EQ(c[3].op, ScriptOp::TapOn);
    // The path is the whole rest of the line, so object names may contain spaces.
    EXPECT_EQ(c[3].path, "Canvas/Bottom Bar/Shop");
    EXPECT_EQ(c[4].op, ScriptOp::Click);
    EXPECT_EQ(c[4].path, "**/Upgrade");
    // A key command keeps the key's name in `path`; there is no separate field for it here.
    EXPECT_EQ(c[5].path, "Escape");
    // One flag tells the two forms apart: false for lost, true for gained.
    EXPECT_FALSE(c[6].flag);
    EXPECT_TRUE(c[7].flag);
    EXPECT_EQ(c[8].op, ScriptOp::Pause);
    // pause sets the flag and resume clears it, as the next check shows.
    EXPECT_TRUE(c[8].flag);
    EXPECT_FALSE(c[9].flag);
    EXPECT_EQ(c[10].path, "Canvas/Gold");
    // The path ends at the first space and the rest is the expected text. A # starts a comment
    // only at the head of a line, so here it stays part of the text.
    EXPECT_EQ(c[10].text, "1,500 # not a comment");
    // A path followed by just a space expects an empty text. Without a path the command is
    // refused, as the next test shows.
    EXPECT_EQ(c[11].text, "");
    EXPECT_EQ(c[12].op, ScriptOp::ExpectActive);
    EXPECT_FALSE(c[12].flag);
    EXPECT_EQ(c[13].path, "out/shot.png");
    EXPECT_EQ(c[14].op, ScriptOp::Quit);
    EXPECT_EQ(c[14].line, 17);
}

TEST(ScriptParseTest, BadLinesNameTheFileAndLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait 1\njump 3", "t.txt:2: unknown command \"jump\""},
        {"wait soon", "t.txt:1: wait takes SECONDS, a number of seconds not below 0"},
        {"wait -1", "t.txt:1: wait takes SECONDS, a number of seconds not below 0"},
        {"frames 2.5", "t.txt:1: frames takes N, a whole number of frames not below 0"},
        {"# c\n\ntap 10", "t.txt:3: tap takes X Y, a point in reference pixels"},
        {"tap-on", "t.txt:1: tap-on takes PATH, the object's path"},
        {"focus away", "t.txt:1: focus takes lost or gained"},
        {"expect-active Canvas/X yes", "t.txt:1: expect-active takes PATH true|false"},
        {"expect-text", "t.txt:1: expect-text takes PATH TEXT"},
        {"quit now", "t.txt:1: quit takes nothing"},
        {"draw twice", "t.txt:1: draw takes nothing"},
        {"window 1920",
         "t.txt:1: window takes WIDTH HEIGHT, whole numbers of pixels from 1 to 16384"},
        {"window 0 1080",
         "t.txt:1: window takes WIDTH HEIGHT, whole numbers of pixels from 1 to 16384"},
        {"window 1920 16385",
         "t.txt:1: window takes WIDTH HEIGHT, whole numbers of pixels from 1 to 16384"},
        {"window 19.5 1080",
         "t.txt:1: window takes WIDTH HEIGHT, whole numbers of pixels from 1 to 16384"},
        {"Wait 1", "t.txt:1: unknown command \"Wait\""},
        {"type", "t.txt:1: type takes TEXT, at least one character"},
        {"expect-sprite Canvas/Logo", "t.txt:1: expect-sprite takes PATH FILE"},
        {"type a\\x",
         "t.txt:1: type takes TEXT; a backslash starts \\t (tab), \\n (line break) or "
         "\\\\ (backslash)"},
        {"type end\\",
         "t.txt:1: type takes TEXT; a backslash starts \\t (tab), \\n (line break) or "
         "\\\\ (backslash)"},
    };
    // The error is compared in full, so a change of wording in the parser needs the same change in
    // the table.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptRunner::Parse("t.txt", c.text, error).has_value()) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScriptParseTest, MissingFileSaysSo) {
    std::string error;
    EXPECT_FALSE(ScriptRunner::FromFile("no/such/script.txt", error).has_value());
    // No line number here, since no line was read.
    EXPECT_EQ(error, "no/such/script.txt: cannot read the script");
}

TEST(ScriptRunTest, WaitsAndFramesTakeTheirFramesAtTheFrameRate) {
    FakeHost host;
    // Only "frames 3" costs frames: a wait or frame count of zero lets the script go on within the
    // same call.
    ScriptRunner frames = ParseOk("frames 3\nwait 0\nframes 0");
    EXPECT_EQ(host.RunToEnd(frames), Status::Finished);
    EXPECT_EQ(host.framesStepped, 3);

    // Only the counter is reset. The scene keeps its time, which the last check relies on.
    host.framesStepped = 0;
    ScriptRunner wait = ParseOk("wait 0.5\nwait 1");
    EXPECT_EQ(host.RunToEnd(wait), Status::Finished);
    // At 60 frames a second, 0.5 seconds take 30 frames and 1 second takes 60.
    EXPECT_EQ(host.framesStepped, 90);
    // 3 frames of the first script and 90 of the second, each 1/60 of a second.
    EXPECT_NEAR(host.scene.Time(), 93.0 / 60, 1e-9);
}

TEST(ScriptRunTest, TapBeginsATouchAndEndsItTheNextFrame) {
    FakeHost host;
    ScriptRunner script = ParseOk("tap 100 200\ntap 300 400");
    std::vector<std::vector<Touch>> seen;
    // The frame is written out instead of calling Frame, because the touches must be copied after
    // the script step and before the input's end. Two taps of two frames each fill the four
    // rounds.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(script.BeforeFrame(host, 1.0 / 60), Status::Running);
        seen.push_back(host.scene.Input().touches);
        host.scene.Step(1.0 / 60);
        host.scene.Input().EndFrame();
    }
    // The last touch ended in the fourth frame, so the fifth call finds nothing left to do.
    EXPECT_EQ(script.BeforeFrame(host, 1.0 / 60), Status::Finished);
    ASSERT_EQ(seen[0].size(), 1u);
    EXPECT_EQ(seen[0][0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[0][0].position, (Vec2{100, 200}));
    ASSERT_EQ(seen[1].size(), 1u);
    EXPECT_EQ(seen[1][0].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[1][0].id, seen[0][0].id);
    ASSERT_EQ(seen[2].size(), 1u);
    EXPECT_EQ(seen[2][0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[2][0].position, (Vec2{300, 400}));
    // The second tap is a new touch and not a move of the first, so its id must differ.
    EXPECT_NE(seen[2][0].id, seen[0][0].id);
    EXPECT_EQ(seen[3][0].phase, TouchPhase::Ended);
}

TEST(ScriptRunTest, TapOnAimsAtTheRectangleCentreOrTheWorldPosition) {
    FakeHost host;
    SceneObject& canvas = host.scene.CreateObject("Canvas");
    auto& full = canvas.Add<RectTransform>();
    full.SetAnchorMin({0, 0});
    full.SetAnchorMax({1, 1});
    full.SetSizeDelta({0, 0});
    SceneObject& button = host.scene.CreateObject("Button", &canvas);
    auto& rect = button.Add<RectTransform>();
    // With anchors and pivot at zero, the position is the corner nearest the origin. The centre is
    // then 100 + 200 / 2 = 200 across and 300 + 80 / 2 = 340 along the other axis.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({100, 300});
    rect.SetSizeDelta({200, 80});
    SceneObject& ball = host.scene.CreateObject("Ball");
    ball.SetPosition({2, -1, 0});
    // The view is 16 units high over 1920 pixels, which gives the 120.
    host.scene.MainCamera().halfHeight = 8;  // 120 pixels a unit

    ScriptRunner script = ParseOk("tap-on Canvas/Button\nframes 1\ntap-on **/Ball");
    ASSERT_EQ(script.BeforeFrame(host, 1.0 / 60), Status::Running);
    ASSERT_EQ(host.scene.Input().touches.size(), 1u);
    EXPECT_EQ(host.scene.Input().touches[0].position, (Vec2{200, 340}));
    // The first of these calls ends the touch on the button and the second is spent on "frames 1".
    // The tap on the ball begins in the call after the loop.
    for (int i = 0; i < 2; ++i) {
        host.scene.Input().EndFrame();
        ASSERT_EQ(script.BeforeFrame(host, 1.0 / 60), Status::Running);
    }
    host.scene.Input().EndFrame();
    ASSERT_EQ(script.BeforeFrame(host, 1.0 / 60), Status::Running);
    ASSERT_EQ(host.scene.Input().touches.size(), 1u);
    // From the screen's middle at 540, 960 the ball is 2 units right, 240 pixels, and 1 unit down,
    // 120 pixels. Its world y of -1 adds to the pixel y, as pixels count downwards.
    EXPECT_EQ(host.scene.Input().touches[0].position, (Vec2{540 + 240, 960 + 120}));
}

TEST(ScriptRunTest, ClickPressesTheButtonAndRefusesOneThatCannotBePressed) {
    FakeHost host;
    Button& ok = host.scene.CreateObject("Ok").Add<Button>();
    int clicks = 0;
    Connection c = ok.onClick.Add([&] { ++clicks; });
    host.scene.CreateObject("Locked").Add<Button>().interactable = false;
    SceneObject& hidden = host.scene.CreateObject("Hidden");
    hidden.Add<Button>();
    hidden.SetActive(false);
    host.scene.CreateObject("Plain");
    host.scene.Start();

    ScriptRunner script = ParseOk("click Ok\nclick Ok");
    EXPECT_EQ(host.RunToEnd(script), Status::Finished);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(host.framesStepped, 2);  // each click takes its frame

    // Each object lacks one thing a click needs: Locked is not interactable, Hidden is switched
    // off, Plain has no Button, and Nowhere does not exist. Each gets its own message.
    const struct {
        const char* line;
        const char* error;
    } refused[] = {
        {"click Locked", "t.txt:1: the Button at Locked is not interactable"},
        {"click Hidden", "t.txt:1: the Button at Hidden is not active"},
        {"click Plain", "t.txt:1: no Button at Plain"},
        {"click Nowhere", "t.txt:1: no object at \"Nowhere\""},
    };
    for (const auto& r : refused) {
        ScriptRunner bad = ParseOk(r.line);
        EXPECT_EQ(host.RunToEnd(bad), Status::Failed);
        EXPECT_EQ(bad.Error(), r.error);
    }
    // Still the two clicks from before: none of the refused ones reached the Ok button.
    EXPECT_EQ(clicks, 2);
}

TEST(ScriptRunTest, ChecksStopTheScriptWithWhatTheyFound) {
    FakeHost host;
    SceneObject& canvas = host.scene.CreateObject("Canvas");
    host.scene.CreateObject("Gold", &canvas).Add<Text>().text = "400";
    SceneObject& panel = host.scene.CreateObject("Panel", &canvas);
    host.scene.CreateObject("Label", &panel).Add<Text>().text = "";
    host.scene.CreateObject("Label", &canvas);
    host.scene.CreateObject("Logo", &canvas).Add<Image>().sprite = "logo/back-3.svg";
    panel.SetActive(false);

    ScriptRunner passing = ParseOk(
        "expect-sprite Canvas/Logo logo/back-3.svg\n"
        "expect-text Canvas/Gold 400\n"
        "expect-text Canvas/Panel/Label \n"
        "expect-active Canvas/Gold true\n"
        "expect-active Canvas/Panel/Label false\n");
    EXPECT_EQ(host.RunToEnd(passing), Status::Finished);
    // Checks take no frame, so all five ran in the first call, before any scene step.
    EXPECT_EQ(host.framesStepped, 0);

    const struct {
        const char* text;
        const char* error;
    } failing[] = {
        {"frames 2\n# then\nexpect-text Canvas/Gold 500",
         "t.txt:3: expected text \"500\" at Canvas/Gold, found \"400\""},
        {"expect-text Canvas/Panel No Text", "t.txt:1: no Text at Canvas/Panel"},
        {"expect-active Canvas/Panel true",
         "t.txt:1: expected Canvas/Panel to be active, found it inactive"},
        {"expect-active Canvas/Gold false",
         "t.txt:1: expected Canvas/Gold to be inactive, found it active"},
        {"expect-active **/Label true", "t.txt:1: \"**/Label\" names 2 objects, not one"},
        {"expect-sprite Canvas/Logo logo/back-0.svg",
         "t.txt:1: expected the sprite \"logo/back-0.svg\" at Canvas/Logo, found "
         "\"logo/back-3.svg\""},
        {"expect-sprite Canvas/Gold logo/back-0.svg", "t.txt:1: no Image at Canvas/Gold"},
    };
    // Every case gets a new runner on the same host, as a failed runner cannot be used again. The
    // first one fails only after two frames, and its line number counts the comment line.
    for (const auto& f : failing) {
        ScriptRunner script = ParseOk(f.text);
        EXPECT_EQ(host.RunToEnd(script), Status::Failed);
        EXPECT_EQ(script.Error(), f.error);
        // A failed script stays failed.
        EXPECT_EQ(script.BeforeFrame(host, 1.0 / 60), Status::Failed);
    }
}

TEST(ScriptRunTest, TypeHandsTextToTheFieldWithTheKeyboardAndTakesAFrame) {
    FakeHost host;
    ScriptRunner script = ParseOk("type Kadıköy FC  \ntype a\\tb\\nc\\\\d\nkey Backspace\nquit");
    ASSERT_EQ(script.Commands().size(), 4u);
    EXPECT_EQ(script.Commands()[0].op, ScriptOp::Type);
    EXPECT_EQ(script.Commands()[0].text, "Kadıköy FC  ") << "the spaces after are typed too";
    // The script itself holds backslash pairs, doubled here for C++. They become a tab, a line
    // break and a single backslash.
    EXPECT_EQ(script.Commands()[1].text, "a\tb\nc\\d");

    ASSERT_EQ(script.BeforeFrame(host, 1.0 / 60), Status::Running);
    EXPECT_EQ(host.scene.Input().textTyped, "Kadıköy FC  ");
    host.scene.Input().EndFrame();
    ASSERT_EQ(script.BeforeFrame(host, 1.0 / 60), Status::Running);
    // Holds this frame's text alone; the text of the frame before is gone.
    EXPECT_EQ(host.scene.Input().textTyped, "a\tb\nc\\d");
    host.scene.Input().EndFrame();
    ASSERT_EQ(script.BeforeFrame(host, 1.0 / 60), Status::Running);
    // The Backspace key is reported in two ways: as a count, and as a key that went down.
    EXPECT_EQ(host.scene.Input().backspaces, 1);
    EXPECT_TRUE(host.scene.Input().KeyWentDown("Backspace"));
    host.scene.Input().EndFrame();
    EXPECT_EQ(script.BeforeFrame(host, 1.0 / 60), Status::Finished);
}

TEST(ScriptRunTest, NoticesScreenshotsKeysAndQuit) {
    FakeHost host;
    ScriptRunner script = ParseOk(
        "focus lost\npause\nresume\nfocus gained\ndraw\nscreenshot a.png\nkey C\nquit\nframes "
        "100");
    // Six commands run in this one call, as none of them takes a frame. The key command is the
    // first that does, so the call returns Running there.
    ASSERT_EQ(script.BeforeFrame(host, 1.0 / 60), Status::Running);
    EXPECT_EQ(host.notices,
              (std::vector<std::string>{"focus lost", "pause", "resume", "focus gained", "draw"}));
    EXPECT_EQ(host.shots, std::vector<std::filesystem::path>{"a.png"});
    EXPECT_TRUE(host.scene.Input().KeyWentDown("C"));
    host.scene.Input().EndFrame();
    // quit ends the script before the commands after it.
    EXPECT_EQ(script.BeforeFrame(host, 1.0 / 60), Status::Finished);

    // The host's refusal is all that makes this script fail; the fake host writes no file.
    host.screenshotsWork = false;
    ScriptRunner shot = ParseOk("screenshot /no/such/folder/x.png");
    EXPECT_EQ(host.RunToEnd(shot), Status::Failed);
    EXPECT_EQ(shot.Error(), "t.txt:1: could not write the screenshot \"/no/such/folder/x.png\"");
}

// A window turned or resized: told to the host, taking no frame; refused where there is none.
TEST(ScriptRunTest, WindowResizesTheHostsWindowWithoutAFrame) {
    FakeHost host;
    ScriptRunner script = ParseOk("window 1920 1080\nwindow 1080 1920\nframes 1");
    // Both window commands run in this call, and Running comes from "frames 1" after them.
    ASSERT_EQ(script.BeforeFrame(host, 1.0 / 60), Status::Running);
    EXPECT_EQ(host.notices, (std::vector<std::string>{"window 1920 x 1080", "window 1080 x 1920"}));
    host.hasWindow = false;
    ScriptRunner none = ParseOk("window 800 600");
    EXPECT_EQ(host.RunToEnd(none), Status::Failed);
    EXPECT_EQ(none.Error(), "t.txt:1: no window to give 800 x 600 pixels");
}

}  // namespace
