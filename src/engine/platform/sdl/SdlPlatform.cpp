#include <SDL.h>

#include <algorithm>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/SdlLibraries.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/sdl/SdlRenderDevice.h"

namespace engine {

namespace {

// The colour of the bars around the frame when the window's shape is not the frame's.
constexpr SDL_Color kBars{8, 9, 11, 255};

// A resizable window. The scene is drawn into a target texture of the frame, which is copied into
// the window scaled to fit with bars around it; screenshots read the target. The frame follows
// the window's shape (portrait, or landscape for a wide window) as it is resized or turned.
// The window is shown again only when the frame changed or the system asks for it (the window
// was uncovered, resized or its device reset), so an idle screen costs little more than the
// walk over the scene.
class WindowPlatform final : public Platform {
  public:
    WindowPlatform() : libraries(true) {}
    ~WindowPlatform() override {
        renderer.reset();  // its textures go before the SDL renderer
        if (target) SDL_DestroyTexture(target);
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        // The frame this window chose lasts as long as the window.
        SetFrame({GetAppInfo().referenceWidth, GetAppInfo().referenceHeight});
    }

    bool Open(const std::filesystem::path& contentDir, bool softwareOnly, int width, int height,
              std::string& error) {
        if (!libraries.Ok()) {
            error = libraries.Error();
            return false;
        }
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_ORIENTATIONS,
                    "Portrait PortraitUpsideDown LandscapeLeft LandscapeRight");
        // Text arrives only while a text field has the keyboard (SDL starts with it on).
        SDL_StopTextInput();
        pump.clipboard = [] {
            std::string text;
            if (char* clip = SDL_GetClipboardText()) {
                text = clip;
                SDL_free(clip);
            }
            return text;
        };
        // Half the reference frame, at first, unless a size is given.
        int w = GetAppInfo().referenceWidth / 2, h = GetAppInfo().referenceHeight / 2;
        SDL_Rect usable;
        if (width > 0 && height > 0) {
            w = width;
            h = height;
        } else if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 &&
                   usable.h < h + 80) {
            // A short screen gets a smaller window of the same shape.
            h = std::max(320, usable.h * 9 / 10);
            w = h * GetAppInfo().referenceWidth / GetAppInfo().referenceHeight;
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#if defined(__ANDROID__) || defined(__IPHONEOS__)
        flags |= SDL_WINDOW_FULLSCREEN;
#endif
        window = SDL_CreateWindow(GetAppInfo().title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!window) {
            error = std::string("No window: ") + SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window, 180, 320);
        // The graphics card's renderer where there is one, else (or when asked) SDL's own.
        if (!softwareOnly)
            sdl = SDL_CreateRenderer(window, -1,
                                     SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!sdl)
            sdl =
                SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!sdl) {
            error = std::string("No renderer for the window: ") + SDL_GetError();
            return false;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(sdl, &info) == 0)
            Log::Info("Window {}x{} drawn with SDL's {} renderer", w, h, info.name);
        SDL_GetWindowSize(window, &w, &h);
        FitFrameToWindow(w, h);
        if (!MakeTarget(error)) return false;
        renderer = std::make_unique<Renderer>(std::make_unique<SdlRenderDevice>(sdl, contentDir));
        last = SDL_GetPerformanceCounter();
        return true;
    }

    bool CopyText(const std::string& text) override {
        if (SDL_SetClipboardText(text.c_str()) == 0) return true;
        Log::Warning("Could not put the text on the clipboard: {}", SDL_GetError());
        return false;
    }

    PlatformNotices Poll(InputState& input) override {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        FollowShape(w, h);
        return pump.Poll(input, Letterbox::Fit(w, h), [this](const SDL_Event& e) {
            if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_RESIZED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        // What the window shows may be gone or the wrong size.
                        showNext = true;
                        break;
                    default:
                        break;
                }
                return;
            }
            if (e.type == SDL_RENDER_TARGETS_RESET) {
                // The frame held in the target is gone: the next one is drawn in full.
                renderer->Invalidate();
                showNext = true;
                return;
            }
            if (e.type != SDL_RENDER_DEVICE_RESET) return;
            showNext = true;
            // The device lost every texture: make them again.
            Log::Warning("The graphics device was reset; textures are made again");
            renderer->DropTextures();
            SDL_DestroyTexture(target);
            target = nullptr;
            std::string error;
            if (!MakeTarget(error)) Log::Error("{}", error);
        });
    }

    void Present(Scene& scene) override {
        if (!target) return;
        SDL_SetRenderTarget(sdl, target);
        const bool changed = renderer->Draw(scene);
        SDL_SetRenderTarget(sdl, nullptr);
        drawn = true;
        // The window still shows this very frame.
        if (!changed && !showNext) return;
        showNext = false;
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, kBars.r, kBars.g, kBars.b, kBars.a);
        SDL_RenderClear(sdl);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl, &w, &h);
        const PixelRect box = Letterbox::Fit(w, h).Viewport();
        const SDL_Rect viewport{box.x, box.y, box.w, box.h};
        SDL_RenderCopy(sdl, target, nullptr, &viewport);
        SDL_RenderPresent(sdl);
        ++framesShown;
    }

    uint64_t FramesShown() const override {
        return framesShown;
    }

    bool Screenshot(const std::filesystem::path& file) override {
        FAIL_IF_V(!drawn || !target, false, Error, "No frame drawn yet: no screenshot for {}",
                  file.string());
        SDL_SetRenderTarget(sdl, target);
        SurfacePtr shot = ReadFrame(sdl);
        SDL_SetRenderTarget(sdl, nullptr);
        return shot && ImageCodec::SavePng(shot.get(), file);
    }

    double WaitForFrame(int targetFrameRate) override {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        if (targetFrameRate > 0) {
            // Asleep until the frame's time is up (the system wakes us; no spinning), frames
            // counted from a steady start so that the rate does not drift with the
            // rounding of each sleep to whole milliseconds.
            const auto frame = static_cast<uint64_t>(frequency / targetFrameRate);
            uint64_t now = SDL_GetPerformanceCounter();
            if (deadline == 0 || now > deadline + frame) deadline = now;
            deadline += frame;
            while (now < deadline) {
                const auto ms =
                    static_cast<Uint32>(static_cast<double>(deadline - now) * 1000.0 / frequency);
                if (ms == 0) break;
                SDL_Delay(ms);
                now = SDL_GetPerformanceCounter();
            }
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        const double seconds = static_cast<double>(now - last) / frequency;
        last = now;
        return seconds;
    }

    bool IsHeadless() const override {
        return false;
    }

    void SetTextInput(const TextInputRequest& request) override {
        if (!request.active) {
            if (pump.textInputOn) SDL_StopTextInput();
            pump.textInputOn = false;
            return;
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const Letterbox box = Letterbox::Fit(w, h);
        const Vec2 from = box.ToWindow(request.position);
        const Vec2 to = box.ToWindow(request.position + request.size);
        SDL_Rect area{static_cast<int>(from.x), static_cast<int>(from.y),
                      std::max(1, static_cast<int>(to.x - from.x)),
                      std::max(1, static_cast<int>(to.y - from.y))};
        SDL_SetTextInputRect(&area);
        if (!pump.textInputOn) SDL_StartTextInput();
        pump.textInputOn = true;
    }

    bool Resize(int width, int height) override {
        FAIL_IF_V(width <= 0 || height <= 0, false, Warning, "No window of {} x {}", width, height);
        SDL_SetWindowSize(window, width, height);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        FollowShape(w, h);
        return false;
    }

  private:
    // A window of another shape may want another frame: the target is then made again at its
    // size, and the next frame is drawn in full.
    void FollowShape(int w, int h) {
        if (!FitFrameToWindow(w, h)) return;
        if (target) SDL_DestroyTexture(target);
        target = nullptr;
        std::string error;
        if (!MakeTarget(error)) Log::Error("{}", error);
        renderer->Invalidate();
        showNext = true;
    }

    bool MakeTarget(std::string& error) {
        target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                   Renderer::Width(), Renderer::Height());
        if (!target) {
            error = fmt::format("No {}x{} target texture: {}", Renderer::Width(),
                                Renderer::Height(), SDL_GetError());
            return false;
        }
        SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
        return true;
    }

    SdlLibraries libraries;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Texture* target = nullptr;
    EventPump pump;
    uint64_t last = 0;
    uint64_t deadline = 0;  // when the frame being waited for is due
    uint64_t framesShown = 0;
    bool drawn = false;
    bool showNext = true;
};

}  // namespace

std::unique_ptr<Platform> CreateWindowPlatform(const std::filesystem::path& contentDir,
                                               std::string& error, bool softwareOnly, int width,
                                               int height) {
    auto p = std::make_unique<WindowPlatform>();
    if (!p->Open(contentDir, softwareOnly, width, height, error)) return nullptr;
    return p;
}

}  // namespace engine
