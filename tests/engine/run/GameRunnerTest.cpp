/*
 * Drives a GameRunner inside the test process and checks what a run does to time, saved
 * preferences, the scene and the exit status. A test that runs frames loads the content first and
 * then begins with a FakePlatform, which feeds scripted notices in and records what the runner
 * asks for. The fixture keeps a plain pointer to that platform so that a test can queue notices
 * and read its counters between frames. Small components put in the scene note what they hear or
 * read, which shows the order of events. AppInfo and the log's console switch outlive a test, so
 * the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "RunTestSupport.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/input/UiPointer.h"
#include "engine/platform/Renderer.h"
#include "engine/run/GameRunner.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"

namespace {

using namespace engine;
using namespace std::chrono_literals;

// Hands out scripted notices and counts what the runner asks of it.
class FakePlatform final : public Platform {
  public:
    explicit FakePlatform(bool headless) : headless(headless) {}
    // Takes one queued entry a call, so each pushed entry is one frame's news and an empty queue
    // means nothing happened. The entry is copied before pop_front, which destroys the element
    // that front refers to. The input state is left alone, so a test that needs typed text writes
    // it into the scene's input itself.
    PlatformNotices Poll(InputState&) override {
        ++polls;
        if (pending.empty()) return {};
        PlatformNotices n = pending.front();
        pending.pop_front();
        return n;
    }
    // Keeps the frame's number, not just a count, so a test can tell which frames were drawn: {1}
    // means the first alone.
    void Present(Scene& scene) override { presentedFrames.push_back(scene.FrameCount()); }
    // Reports success without writing a file, so a script's screenshot command passes and only its
    // path is kept for checking.
    bool Screenshot(const std::filesystem::path& file) override {
        shots.push_back(file);
        return true;
    }
    // The returned seconds are what a windowed frame is taken to have lasted. A headless run is
    // expected never to ask, which the waits counter shows.
    double WaitForFrame(int) override {
        ++waits;
        return realStep;
    }
    bool IsHeadless() const override { return headless; }
    void SetTextInput(const TextInputRequest& request) override { textInput.push_back(request); }

    bool headless;
    std::deque<PlatformNotices> pending;
    int polls = 0, waits = 0;
    double realStep = 0.25;
    std::vector<uint64_t> presentedFrames;
    std::vector<std::filesystem::path> shots;
    std::vector<TextInputRequest> textInput;  // what each frame asked for
};

// Writes a key whenever it hears of focus or pause, as game state saved on leaving would.
class LeaveWriter : public Component {
  public:
    // The key is written inside the callback, so a save made before the components were told would
    // miss it and leave a pending change behind.
    void OnFocus(bool hasFocus) override {
        GetScene().Prefs().SetInt("focus", hasFocus ? 1 : 0);
        heard.push_back(hasFocus ? "focus" : "blur");
    }
    void OnPause(bool paused) override {
        GetScene().Prefs().SetInt("paused", paused ? 1 : 0);
        heard.push_back(paused ? "pause" : "resume");
    }
    std::vector<std::string> heard;
};

// Shows or hides a panel and says which, from a button's authored call.
class Switch : public Component {
  public:
    SceneObject* panel = nullptr;
    Text* label = nullptr;
    // Authored scene data refers to these members by the quoted names, so a name changed here must
    // be changed in the scenes that use it.
    static void Describe(Fields<Switch>& f) {
        f.Ref("panel", &Switch::panel);
        f.Ref("label", &Switch::label);
        f.Method("Flip", &Switch::Flip);
    }
    // The label is set after the panel has changed and so shows the new state: a hidden panel
    // becomes active and the label reads "On".
    void Flip() {
        panel->SetActive(!panel->ActiveSelf());
        label->SetText(panel->ActiveSelf() ? "On" : "Off");
    }
};

// Reads a saved key as the scene starts, as a manager loading its state does.
class StartReader : public Component {
  public:
    // The value tells three cases apart: -2 means OnStart never ran, -1 that it ran while the key
    // was absent, and 1 that the upgrade had already written it.
    void OnStart() override { seen = GetScene().Prefs().GetInt("upgraded", -1); }
    int seen = -2;
};

// A fixed start, six hours after midnight UTC, lets the tests compare exact instants whatever the
// machine's own time.
const UtcTime kStart = UtcTime{std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}} + 6h;

class GameRunnerTest : public ::testing::Test {
  protected:
    // Runs once, before the first test of the suite. Switch is registered so that content can name
    // it; LeaveWriter and StartReader are added from code and are not registered here.
    static void SetUpTestSuite() {
        RegisterUiComponents();
        RegisterInputComponents();
        TypeRegistry::Get().RegisterComponent<Switch>("Switch");
    }

    // Culture, seed and clock are pinned so that a run does not vary with the machine. No save
    // file is set, so a test that wants a persistent store must name one.
    RunOptions Options(bool headless = true) {
        RunOptions o;
        o.contentDir = run_test::FixtureContent();
        o.headless = headless;
        o.clockStart = kStart;
        o.culture = "en-US";
        o.seed = 5;
        return o;
    }
    // Loads the fixture scene and begins on a fake platform; the platform stays reachable.
    void Begin(GameRunner& runner, bool headless = true) {
        ASSERT_EQ(runner.Load(), "");
        auto p = std::make_unique<FakePlatform>(headless);
        // The pointer must be taken before the move, which leaves p null. The platform then
        // belongs to the runner, so this pointer is good only while that runner lives, and a
        // second Begin points it at the newer platform.
        platform = p.get();
        ASSERT_EQ(runner.Begin(std::move(p)), "");
    }
    FakePlatform* platform = nullptr;
};

TEST_F(GameRunnerTest, HeadlessFramesAreFixedStepsThatMoveTheManualClock) {
    GameRunner runner(Options());
    Begin(runner);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runner.Frame());
    EXPECT_EQ(platform->waits, 0);
    EXPECT_EQ(platform->polls, 3);
    EXPECT_TRUE(platform->presentedFrames.empty()) << "headless frames are drawn for screenshots";
    // Without a target rate set by the test the step is 1/60 s, so three frames give 0.05 s. The
    // sum of floating steps is compared with a tolerance, while the clock below must land exactly
    // on 50 ms.
    EXPECT_NEAR(runner.GetScene().Time(), 3.0 / 60, 1e-12);
    ASSERT_NE(runner.GetManualClock(), nullptr);
    EXPECT_EQ(runner.GetClock().UtcNow(), kStart + 50ms);
    // The scene samples the clock after it moved: the frame sees its own instant.
    EXPECT_EQ(runner.GetScene().FrameUtc(), kStart + 50ms);

    // A change of the target frame rate changes the step.
    runner.GetScene().targetFrameRate = 30;
    ASSERT_TRUE(runner.Frame());
    EXPECT_NEAR(runner.GetScene().DeltaTime(), 1.0 / 30, 1e-6);
}

TEST_F(GameRunnerTest, WindowedFramesTakeTheRealTimeTheyLasted) {
    GameRunner runner(Options(false));
    Begin(runner, false);
    ASSERT_TRUE(runner.Frame());
    ASSERT_TRUE(runner.Frame());
    EXPECT_EQ(platform->waits, 2);
    EXPECT_EQ(platform->presentedFrames, (std::vector<uint64_t>{1, 2})) << "a window shows each";
    // Two frames of the fake's 0.25 s make 0.5 s, and the manual clock moves by the same 500 ms.
    EXPECT_DOUBLE_EQ(runner.GetScene().Time(), 0.5);
    EXPECT_EQ(runner.GetClock().UtcNow(), kStart + 500ms);

    // Without --clock a window runs on the system clock; headless always gets a manual one.
    RunOptions system = Options(false);
    system.clockStart.reset();
    // The clock is chosen on construction, so a temporary runner that never loads anything is
    // enough to see which kind it got.
    EXPECT_EQ(GameRunner(system).GetManualClock(), nullptr);
    RunOptions headless = Options(true);
    headless.clockStart.reset();
    EXPECT_NE(GameRunner(headless).GetManualClock(), nullptr);
}

TEST_F(GameRunnerTest, FocusLossAndPauseSaveWhatTheComponentsWroteOnHearingOfThem) {
    run_test::TempDir dir;
    RunOptions options = Options();
    options.saveFile = dir / "save.db";
    GameRunner runner(options);
    ASSERT_EQ(runner.Load(), "");
    EXPECT_FALSE(std::filesystem::exists(options.saveFile));  // loading touches no save
    // The writer joins the scene after Load and before Begin, so it is there from the start. That
    // is why this test goes through the steps itself instead of using the fixture's Begin.
    LeaveWriter& writer = runner.GetScene().CreateObject("Writer").Add<LeaveWriter>();
    auto p = std::make_unique<FakePlatform>(true);
    platform = p.get();
    ASSERT_EQ(runner.Begin(std::move(p)), "");
    EXPECT_TRUE(runner.Prefs().IsPersistent());

    PlatformNotices blur;
    blur.focus = false;
    // Applying the notice directly runs no frame, so the zero pending changes below can only come
    // from the save on losing focus, not from the commit at a frame's end.
    runner.ApplyNotices(blur);
    EXPECT_EQ(runner.Prefs().GetInt("focus", -1), 0);
    EXPECT_EQ(runner.Prefs().PendingChangeCount(), 0u);

    PlatformNotices back;
    back.focus = true;
    runner.ApplyNotices(back);
    EXPECT_EQ(runner.Prefs().PendingChangeCount(), 1u);  // gaining focus does not save
    ASSERT_TRUE(runner.Frame());
    EXPECT_EQ(runner.Prefs().PendingChangeCount(), 0u);  // the frame's end commits

    PlatformNotices pause;
    pause.pause = true;
    pause.focus = false;
    // This notice goes through the queue, so it also checks that Frame polls the platform and
    // applies what it gets.
    platform->pending.push_back(pause);
    ASSERT_TRUE(runner.Frame());
    // The first two entries come from the direct calls above. The last notice carried both
    // changes, and focus loss is told before the pause although the test set the pause first.
    EXPECT_EQ(writer.heard, (std::vector<std::string>{"blur", "focus", "blur", "pause"}));

    // What was saved is in the file for the next start.
    const auto reopened = PreferenceStore::Open(options.saveFile);
    EXPECT_EQ(reopened->GetInt("focus", -1), 0);
    EXPECT_EQ(reopened->GetInt("paused", -1), 1);
}

TEST_F(GameRunnerTest, TheProgramsSaveUpgradeRunsOnTheOpenedStoreBeforeTheSceneStarts) {
    // The program's info is shared by the whole process, so a copy is kept and put back at the
    // end; otherwise later tests would run this upgrade too.
    const AppInfo saved = GetAppInfo();
    AppInfo info = saved;
    // Adds one instead of writing a constant, so a result of 1 proves that the upgrade ran exactly
    // once on a new save; twice would give 2.
    info.upgradeSave = [](PreferenceStore& prefs) {
        prefs.SetInt("upgraded", prefs.GetInt("upgraded", 0) + 1);
    };
    SetAppInfo(info);
    run_test::TempDir dir;
    RunOptions options = Options();
    options.saveFile = dir / "save.db";
    {
        // The runner lives in its own block so that it is destroyed, and its store closed, before
        // the file is opened again below.
        GameRunner runner(options);
        ASSERT_EQ(runner.Load(), "");
        StartReader& reader = runner.GetScene().CreateObject("Reader").Add<StartReader>();
        Begin(runner);
        ASSERT_TRUE(runner.Frame());
        EXPECT_EQ(reader.seen, 1);
    }
    // The upgraded save is what the file holds afterwards.
    EXPECT_EQ(PreferenceStore::Open(options.saveFile)->GetInt("upgraded", -1), 1);
    SetAppInfo(saved);
}

TEST_F(GameRunnerTest, QuitEndsTheLoopBeforeTheFramesStep) {
    GameRunner runner(Options());
    Begin(runner);
    PlatformNotices quit;
    quit.quit = true;
    // Two empty notices let two frames through and the third poll brings the quit, so the frame
    // count stops at 2. The last Frame call finds the queue empty and still returns false: the
    // quit is remembered.
    platform->pending.push_back({});
    platform->pending.push_back({});
    platform->pending.push_back(quit);
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_EQ(runner.GetScene().FrameCount(), 2u);
    EXPECT_FALSE(runner.Frame());
}

TEST_F(GameRunnerTest, ScriptStartsAfterTheFirstFrameAndItsFailureEndsTheRun) {
    GameRunner runner(Options());
    Begin(runner);
    std::string error;
    // The name given to Parse is only a label for messages. The failing command is the fourth
    // line, hence "t.txt:4" in the failure.
    auto script = ScriptRunner::Parse("t.txt",
                                      "expect-text Canvas/Title Welcome\n"
                                      "screenshot a.png\n"
                                      "frames 2\n"
                                      "expect-text Canvas/Title Bye",
                                      error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(runner.Run(&*script), 1);
    EXPECT_EQ(runner.Failure(),
              "t.txt:4: expected text \"Bye\" at Canvas/Title, found \"Welcome\"");
    // The first frame, then the two the script asked for; only the screenshot's frame (the
    // first) was drawn.
    EXPECT_EQ(runner.GetScene().FrameCount(), 3u);
    EXPECT_EQ(platform->presentedFrames, (std::vector<uint64_t>{1}));
    EXPECT_EQ(platform->shots, std::vector<std::filesystem::path>{"a.png"});

    GameRunner second(Options());
    Begin(second);
    auto ending = ScriptRunner::Parse("t.txt", "frames 4", error);
    // A script that reaches its end without a quit command ends the run with status 0. The frame
    // before the script starts plus the four it asks for make 5.
    EXPECT_EQ(second.Run(&*ending), 0);
    EXPECT_EQ(second.GetScene().FrameCount(), 5u);
}

TEST_F(GameRunnerTest, ScriptedTapsReachButtonsThroughTheEventSystem) {
    RunOptions options = Options();
    options.sceneFile = "scenes/toggle.json";
    GameRunner runner(options);
    Begin(runner);
    std::string error;
    auto script = ScriptRunner::Parse("toggle.txt",
                                      "expect-active Canvas/Panel false\n"
                                      "tap-on Canvas/Toggle\n"
                                      "expect-active Canvas/Panel true\n"
                                      "expect-text Canvas/State On\n"
                                      "tap 250 1560\n"
                                      "expect-active Canvas/Panel false\n"
                                      "click Canvas/Toggle\n"
                                      "expect-text Canvas/State On\n"
                                      "# a tap beside the button presses nothing\n"
                                      "tap 500 1560\n"
                                      "expect-active Canvas/Panel true\n",
                                      error);
    ASSERT_TRUE(script) << error;
    // The panel starts hidden. The tap on the button shows it, the tap at x 250 hides it, the
    // click shows it again, and the tap at x 500 misses, so it stays shown.
    EXPECT_EQ(runner.Run(&*script), 0) << runner.Failure();
    EXPECT_EQ(runner.Failure(), "");
}

TEST_F(GameRunnerTest, ThePlatformKeepsTextInputOnWhileAFieldHasTheKeyboard) {
    GameRunner runner(Options());
    Begin(runner);
    ASSERT_TRUE(runner.Frame());
    // A request goes out on each frame even when no field has focus, with active false, so the
    // platform is told the state and not just its changes.
    ASSERT_EQ(platform->textInput.size(), 1u);
    EXPECT_FALSE(platform->textInput.back().active);

    SceneObject& box = runner.GetScene().CreateObject("NameField");
    RectTransform& rect = box.Add<RectTransform>();
    rect.SetSizeDelta({400, 100});
    InputField& field = box.Add<InputField>();
    field.Focus();
    ASSERT_TRUE(runner.Frame());
    EXPECT_TRUE(platform->textInput.back().active);
    EXPECT_EQ(platform->textInput.back().size, (Vec2{400, 100}));
    // Typed text is put straight into the scene's input, as the fake's Poll supplies none; the
    // next frame hands it to the focused field.
    runner.GetScene().Input().textTyped = "FC";
    ASSERT_TRUE(runner.Frame());
    EXPECT_EQ(field.Value(), "FC");

    // Hiding the object without taking focus away first must still turn text input off on the next
    // frame.
    box.SetActive(false);
    ASSERT_TRUE(runner.Frame());
    EXPECT_FALSE(platform->textInput.back().active);
    // A platform that draws nothing can show any character.
    ASSERT_TRUE(runner.GetScene().services.canShowCharacter);
    EXPECT_TRUE(runner.GetScene().services.canShowCharacter(U'\u26BD'));
}

TEST_F(GameRunnerTest, SceneGetsItsServicesCultureAndStartingLanguage) {
    RunOptions options = Options();
    options.culture = "tr-TR";
    options.language = "Türkçe";
    GameRunner runner(options);
    Begin(runner);
    Scene& scene = runner.GetScene();
    EXPECT_TRUE(scene.Started());
    EXPECT_EQ(scene.services.prefs, &runner.Prefs());
    EXPECT_EQ(scene.services.localisation, &runner.GetLocalisation());
    // Addresses are compared, so the scene must hold the very culture object that ByName returns,
    // not an equal copy.
    EXPECT_EQ(scene.services.culture, &Culture::ByName("tr-TR"));
    EXPECT_TRUE(static_cast<bool>(scene.services.openUrl));
    EXPECT_EQ(runner.GetLocalisation().CurrentLanguage(), "Türkçe");
    EXPECT_EQ(scene.Find("Canvas/Title")->Get<Text>()->text, "Hoş geldiniz");
    EXPECT_FALSE(runner.Prefs().IsPersistent());  // no save file given: memory only
    EXPECT_FLOAT_EQ(scene.MainCamera().halfHeight, 8);
}

TEST_F(GameRunnerTest, UnknownCultureFallsBackToInvariantWithAWarning) {
    // The capture must exist before the runner, because the warning is logged during construction.
    // It still receives the message with the console off, which only keeps the expected warning
    // out of the test's output.
    LogCapture log;
    Log::SetConsoleEnabled(false);
    RunOptions options = Options();
    options.culture = "xx-YY";
    GameRunner runner(options);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(&runner.GetCulture(), &Culture::Invariant());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Unknown culture \"xx-YY\": numbers and dates use the invariant "
                             "culture"));
}

TEST_F(GameRunnerTest, LoadReportsTheSceneOrSheetThatFailed) {
    RunOptions missing = Options();
    missing.sceneFile = "scenes/absent.json";
    // Load returns its error as text, empty on success. A scene problem starts with the scene's
    // path and the place within it, while the sheet problem below names the sheet and its line.
    EXPECT_EQ(GameRunner(missing).Load(),
              "scenes/absent.json: /: missing file \"scenes/absent.json\"");

    Log::SetConsoleEnabled(false);
    RunOptions badSheet = Options();
    badSheet.sceneFile = "scenes/broken_sheet.json";
    // The sheet's own line and what is wrong with it.
    EXPECT_EQ(GameRunner(badSheet).Load(),
              "localisation/broken.csv:2: the row has 2 columns, the header has 3");
    Log::SetConsoleEnabled(true);
}

}  // namespace
