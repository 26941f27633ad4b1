#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <utility>

#include "PlatformTestSupport.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using test::NearColor;
using test::Rgb;
using test::TempDir;

// Sets an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

  private:
    const char* name;
    std::optional<std::string> previous;
};

class PlatformTest : public test::HeadlessSceneTest {
  protected:
    // A scene with world, flat colour, sprite and text, for comparing two platforms.
    void BuildScene() {
        SceneObject& ball = scene.CreateObject("Ball");
        ball.Add<SpriteRenderer>().sprite = "red-square.svg";
        SceneObject& canvas = AddCanvas();
        AddImage(canvas, 100, 100, 300, 200, {0.2f, 0.6f, 1, 1});
        AddImage(canvas, 500, 100, 300, 300, {1, 1, 1, 1}).sprite = "wide-banner.svg";
        SceneObject& label = AddBox(canvas, 100, 1400, 880, 300);
        auto& t = label.Add<Text>();
        t.text = "Şampiyon <color=#ffcc00>Kulüp</color> ğİı";
        t.color = {1, 1, 1, 1};
    }
};

TEST_F(PlatformTest, HeadlessNeedsNoDisplay) {
    platform.reset();
    ScopedEnv noX("DISPLAY", nullptr), noWayland("WAYLAND_DISPLAY", nullptr);
    std::string error;
    platform = CreateHeadlessPlatform(content.path, error);
    ASSERT_TRUE(platform) << error;
    EXPECT_TRUE(platform->IsHeadless());
    BuildScene();
    SurfacePtr f = Frame();
    ASSERT_TRUE(f);
    EXPECT_TRUE(NearColor(ImageCodec::PixelAt(f.get(), 250, 200), Rgb(51, 153, 255)));
}

TEST_F(PlatformTest, ScreenshotFailsWithALineBeforeAnyFrameOrIntoABadPath) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    EXPECT_FALSE(platform->Screenshot(shots.path / "early.png"));
    EXPECT_FALSE(std::filesystem::exists(shots.path / "early.png"));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    platform->Present(scene);
    std::ofstream(shots.path / "plain-file") << "x";
    EXPECT_FALSE(platform->Screenshot(shots.path / "plain-file" / "shot.png"));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(platform->Screenshot(shots.path / "fine.png"));
    Log::SetConsoleEnabled(true);
}

// The window draws into a 1080 x 1920 target with the same drawing code: its screenshots hold
// the same pixels as the headless ones. SDL's offscreen video driver stands in for a display.
TEST_F(PlatformTest, WindowScreenshotsMatchHeadlessOnes) {
    BuildScene();
    SurfacePtr headless = Frame();
    ASSERT_TRUE(headless);

    // SDL's software renderer, without a GPU behind the window's surface either: the GL drivers
    // Mesa offers here keep memory past their unload, which the leak checker reports.
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen"), render("SDL_RENDER_DRIVER", "software"),
        surface("SDL_FRAMEBUFFER_ACCELERATION", "0");
    std::string error;
    std::unique_ptr<Platform> window = CreateWindowPlatform(content.path, error);
    ASSERT_TRUE(window) << error;
    EXPECT_FALSE(window->IsHeadless());
    window->Present(scene);
    const auto file = shots.path / "window.png";
    ASSERT_TRUE(window->Screenshot(file));
    SurfacePtr shot = ImageCodec::Load(file);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->w, 1080);
    ASSERT_EQ(shot->h, 1920);
    // A GPU renderer would round blends a level or two apart; allow for that.
    int differing = 0;
    std::string first;
    for (int y = 0; y < 1920; y += 3)
        for (int x = 0; x < 1080; x += 3) {
            const SDL_Color a = ImageCodec::PixelAt(shot.get(), x, y);
            const SDL_Color b = ImageCodec::PixelAt(headless.get(), x, y);
            if (!test::Near(a, b) && differing++ == 0)
                first =
                    std::to_string(x) + "," + std::to_string(y) + ": " + NearColor(a, b).message();
        }
    EXPECT_EQ(differing, 0) << first;
    // A frame the same as the one on screen is not shown again; a changed one is.
    const uint64_t shown = window->FramesShown();
    EXPECT_GE(shown, 1u);
    window->Present(scene);
    EXPECT_EQ(window->FramesShown(), shown);
    window->GetRenderer().background.r = 0.5f;
    window->Present(scene);
    EXPECT_EQ(window->FramesShown(), shown + 1);
    // Time moves on between frames, and the window holds no input of its own yet.
    InputState input;
    window->Poll(input);
    EXPECT_TRUE(input.touches.empty());
    EXPECT_GE(window->WaitForFrame(0), 0.0);
}

// A window's shape chooses the frame, at its start and as it is resized: a wide one draws the
// landscape frame, screenshots included, and a portrait one the portrait frame again; headless,
// the imagined window does the same on a render device of the new size.
TEST_F(PlatformTest, TheWindowsShapeChoosesTheFrameAndFollowsIt) {
    struct Kept {
        AppInfo saved = GetAppInfo();
        ~Kept() { SetAppInfo(saved); }
    } kept;
    AppInfo info = kept.saved;
    info.landscapeAspect = 1.5f;
    info.maxLandscapeAspect = 2.4f;
    SetAppInfo(info);
    BuildScene();
    auto shotSize = [&](Platform& p, const char* name) {
        p.Present(scene);
        const auto file = shots.path / name;
        EXPECT_TRUE(p.Screenshot(file)) << name;
        SurfacePtr shot = ImageCodec::Load(file);
        return shot ? std::pair{shot->w, shot->h} : std::pair{0, 0};
    };
    {
        ScopedEnv driver("SDL_VIDEODRIVER", "offscreen"), render("SDL_RENDER_DRIVER", "software"),
            surface("SDL_FRAMEBUFFER_ACCELERATION", "0");
        std::string error;
        std::unique_ptr<Platform> window =
            CreateWindowPlatform(content.path, error, true, 960, 540);
        ASSERT_TRUE(window) << error;
        EXPECT_EQ(shotSize(*window, "wide.png"), (std::pair{3414, 1920}));
        EXPECT_FALSE(window->Resize(540, 960)) << "the same device draws on";
        InputState input;
        window->Poll(input);
        EXPECT_EQ(shotSize(*window, "tall.png"), (std::pair{1080, 1920}));
    }
    EXPECT_EQ(CurrentFrame(), (FrameSize{1080, 1920})) << "the frame goes with its window";

    std::string error;
    std::unique_ptr<Platform> headless = CreateHeadlessPlatform(content.path, error, 2400, 1080);
    ASSERT_TRUE(headless) << error;
    EXPECT_EQ(shotSize(*headless, "phone.png"), (std::pair{4266, 1920}));
    EXPECT_TRUE(headless->Resize(1080, 1920)) << "a new offscreen frame, a new device";
    EXPECT_EQ(shotSize(*headless, "turned.png"), (std::pair{1080, 1920}));
    EXPECT_FALSE(headless->Resize(540, 960)) << "the same frame: nothing made again";
}

TEST(PlatformServices, SaveFolderIsTheProgramsOwnAndExists) {
    TempDir home("pt-home");
    ScopedEnv data("XDG_DATA_HOME", home.path.c_str());
    const std::filesystem::path folder = DefaultSaveFolder();
    const std::string& name = GetAppInfo().folderName;
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(folder, home.path / name / name);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(PlatformServices, PreferredLocalesComeAsLanguageAndCountry) {
    struct Case {
        const char* lang;
        const char* language;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"tr_TR.UTF-8", nullptr, {"tr-TR"}},
        {"tr_TR.UTF-8", "en_US:de", {"tr-TR", "en-US", "de"}},
        {"en_GB.UTF-8", "en_GB:en", {"en-GB", "en"}},  // LANG repeated in LANGUAGE: once
        {"C", nullptr, {}},
    };
    for (const Case& c : cases) {
        ScopedEnv lang("LANG", c.lang), language("LANGUAGE", c.language), all("LC_ALL", nullptr),
            messages("LC_MESSAGES", nullptr);
        EXPECT_EQ(PreferredLocales(), c.expected) << c.lang;
    }
}

TEST(PlatformServices, OnlyWebAndMailAddressesAreOpened) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    const char* refused[] = {"",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "https://",
                             "https://example.org/a b",
                             "https://example.org/\n--flag",
                             "ftp://example.org",
                             "xdg-open https://example.org",
                             "-https://example.org"};
    for (const char* url : refused) EXPECT_FALSE(OpenUrl(url)) << url;
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), std::size(refused));
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
