#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/PickedFile.h"

namespace engine {

class Scene;
class Renderer;

// The longest side a window may be given, in pixels.
inline constexpr int kMaxWindowSide = 16384;

// What the operating system said during a poll besides input. focus and pause are set only
// when they changed.
struct PlatformNotices {
    bool quit = false;
    std::optional<bool> focus;
    std::optional<bool> pause;
};

// The game's window on the world: input in, frames out. The window platform shows a
// resizable window with the frame letterboxed in it, the frame chosen by the window's shape
// (FrameForWindow) and chosen again as the window changes; the headless one draws the same
// pixels into memory, for tests, tools and machines without a display.
class Platform {
  public:
    virtual ~Platform();

    // Moves the operating system's events into the input state (window pixels become
    // reference pixels through the letterbox). The caller ends the input's frame
    // (InputState::EndFrame) after the scene's step.
    virtual PlatformNotices Poll(InputState& input) = 0;
    // Draws the scene and shows it (headless: draws into the offscreen frame only).
    virtual void Present(Scene& scene) = 0;
    // Writes the last drawn frame, the size of the reference frame, as PNG. False with a log line
    // on failure.
    virtual bool Screenshot(const std::filesystem::path& file) = 0;
    // Waits to hold the target frame rate (no wait headless) and returns the real seconds
    // since the last call (since the platform was made, the first time).
    virtual double WaitForFrame(int targetFrameRate) = 0;
    virtual bool IsHeadless() const = 0;
    // Frames put on the screen so far (a window shows a frame again only when it changed);
    // 0 for a platform with no screen.
    virtual uint64_t FramesShown() const { return 0; }
    // Turns text input on (with the on-screen keyboard, where there is one) or off, after
    // every frame, as the scene's text fields ask; nothing on a platform without a keyboard.
    virtual void SetTextInput(const TextInputRequest& request) { (void)request; }
    // Gives the window width x height pixels, as the player resizing it would: the frame
    // follows its shape. True when the platform then drew with a new render device (whose
    // settings, such as KeepSpritesIn, are its defaults again).
    virtual bool Resize(int width, int height) {
        (void)width;
        (void)height;
        return false;
    }

    // Puts the text on the system's clipboard; false where there is none (headless) or it
    // could not.
    virtual bool CopyText(const std::string& text) {
        (void)text;
        return false;
    }
    // Hands the player a file holding the text in the platform's own way (the browser's
    // download) and gives the name it went by; nullopt where files are kept in the save folder.
    virtual std::optional<std::string> OfferFile(const std::string& name, const std::string& text) {
        (void)name;
        (void)text;
        return std::nullopt;
    }
    // Opens the platform's own file picker, whose choice arrives through `done` (a choice of
    // nothing never arrives); false where there is none, and the save folder is read instead.
    virtual bool PickFile(std::size_t maxBytes, std::function<void(PickedFile)> done) {
        (void)maxBytes;
        (void)done;
        return false;
    }
    Renderer& GetRenderer() { return *renderer; }
    // Whether the game's font can draw the character (a Unicode code point); true for a
    // platform that draws nothing.
    virtual bool CanShowCharacter(char32_t c);

  protected:
    std::unique_ptr<Renderer> renderer;
};

// Null with the reason in `error` when SDL, the window or the renderer cannot be had. The
// window draws with the graphics card where SDL has a renderer for it, else (or with
// `softwareOnly`) with SDL's software renderer. A window of width x height pixels (headless:
// an imagined one); 0 for the platform's own choice (headless: the reference frame's size).
std::unique_ptr<Platform> CreateWindowPlatform(const std::filesystem::path& contentDir,
                                               std::string& error, bool softwareOnly = false,
                                               int width = 0, int height = 0);
std::unique_ptr<Platform> CreateHeadlessPlatform(const std::filesystem::path& contentDir,
                                                 std::string& error, int width = 0, int height = 0);

// The folder the game's saves belong in (made when missing); a folder under the system's
// temporary folder, with a warning, when the system gives none.
std::filesystem::path DefaultSaveFolder();
// The folder the system keeps programs' caches in, for this game (not made here): on Linux
// $XDG_CACHE_HOME or ~/.cache, then the game's folder name; empty where the platform keeps no
// cache (the browser).
std::filesystem::path DefaultCacheFolder();
// The player's languages, most wanted first, as "language-COUNTRY" ("tr-TR", "en-US") or just
// "language"; duplicates and the "C" locale left out.
std::vector<std::string> PreferredLocales();
// Opens an http, https or mailto address in the system's browser or mail program; false with
// a warning for any other address or when the system cannot.
bool OpenUrl(const std::string& url);
// True for an http, https or mailto address without spaces or control characters; false with
// a warning for any other. Every platform's OpenUrl opens only these.
bool IsOpenableUrl(const std::string& url);

}  // namespace engine
