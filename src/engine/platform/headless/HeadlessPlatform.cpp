#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(__linux__)
#include <sys/mman.h>
#endif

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

// The offscreen frame's pixels, zeroed, in memory of their own: on Linux in huge pages where the
// system gives them to a program that asks, so that the first frame does not fault in two
// thousand small pages one at a time (without them, small pages as before).
class FramePixels {
  public:
    explicit FramePixels(size_t bytes) {
        constexpr size_t kHugePage = size_t{2} << 20;
        const size_t size = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        data = std::aligned_alloc(kHugePage, size);
        if (!data) return;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        madvise(data, size, MADV_HUGEPAGE);  // a wish: refused, the pages are small ones
#endif
        std::memset(data, 0, size);
    }
    ~FramePixels() {
        std::free(data);
    }
    FramePixels(const FramePixels&) = delete;
    FramePixels& operator=(const FramePixels&) = delete;

    void* data = nullptr;
};

// Draws with SDL's software renderer into a surface of the frame's size: the same drawing code as
// the window, no display needed, no waiting between frames. Its window is imagined, the
// reference frame's size unless given another, whose shape chooses the frame as a real one's
// does.
class HeadlessPlatform final : public Platform {
  public:
    HeadlessPlatform() : libraries(false) {}
    ~HeadlessPlatform() override {
        DropFrame();
        // The frame this window chose lasts as long as the window.
        SetFrame({GetAppInfo().referenceWidth, GetAppInfo().referenceHeight});
    }

    bool Open(const std::filesystem::path& contentDir, int width, int height, std::string& error) {
        if (!libraries.Ok()) {
            error = libraries.Error();
            return false;
        }
        content = contentDir;
        windowWidth = width > 0 ? width : GetAppInfo().referenceWidth;
        windowHeight = height > 0 ? height : GetAppInfo().referenceHeight;
        FitFrameToWindow(windowWidth, windowHeight);
        if (!MakeFrame(error)) return false;
        last = SDL_GetPerformanceCounter();
        return true;
    }

    bool Resize(int width, int height) override {
        FAIL_IF_V(width <= 0 || height <= 0, false, Warning, "No window of {} x {}", width, height);
        windowWidth = width;
        windowHeight = height;
        if (!FitFrameToWindow(width, height)) return false;
        // The offscreen frame takes the new frame's size, with a renderer of its own.
        std::string error;
        if (!MakeFrame(error)) Log::Error("{}", error);
        drawn = false;
        return true;
    }

    PlatformNotices Poll(InputState& input) override {
        return pump.Poll(input, Letterbox::Fit(Renderer::Width(), Renderer::Height()));
    }

    void Present(Scene& scene) override {
        renderer->Draw(scene);
        SDL_RenderPresent(sdl);
        drawn = true;
    }

    bool Screenshot(const std::filesystem::path& file) override {
        FAIL_IF_V(!drawn, false, Error, "No frame drawn yet: no screenshot for {}", file.string());
        // The renderer draws into the frame itself: once all is drawn, the frame is written as
        // it stands, with no copy of it made first.
        if (!SDL_GetRenderTarget(sdl) && SDL_RenderFlush(sdl) == 0)
            return ImageCodec::SavePng(frame.get(), file);
        SurfacePtr shot = ReadFrame(sdl);
        return shot && ImageCodec::SavePng(shot.get(), file);
    }

    double WaitForFrame(int) override {
        const uint64_t now = SDL_GetPerformanceCounter();
        const double seconds =
            static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        return seconds;
    }

    bool IsHeadless() const override { return true; }

  private:
    // The offscreen frame of the frame's size, its SDL renderer and the game's renderer over it.
    bool MakeFrame(std::string& error) {
        DropFrame();
        const int pitch = Renderer::Width() * 4;
        pixels = std::make_unique<FramePixels>(static_cast<size_t>(pitch) * Renderer::Height());
        if (pixels->data)
            frame.reset(SDL_CreateRGBSurfaceWithFormatFrom(pixels->data, Renderer::Width(),
                                                           Renderer::Height(), 32, pitch,
                                                           SDL_PIXELFORMAT_RGB888));
        if (!frame) {
            error = std::string("No room for the offscreen frame: ") + SDL_GetError();
            return false;
        }
        sdl = SDL_CreateSoftwareRenderer(frame.get());
        if (!sdl) {
            error = std::string("SDL's software renderer cannot start: ") + SDL_GetError();
            return false;
        }
        renderer = std::make_unique<Renderer>(
            std::make_unique<SdlRenderDevice>(sdl, content, frame.get()));
        return true;
    }

    void DropFrame() {
        renderer.reset();  // its textures go before the SDL renderer
        if (sdl) SDL_DestroyRenderer(sdl);
        sdl = nullptr;
        frame.reset();
        pixels.reset();
    }

    SdlLibraries libraries;
    std::filesystem::path content;
    int windowWidth = 0, windowHeight = 0;
    std::unique_ptr<FramePixels> pixels;  // outlives the frame drawn into it
    SurfacePtr frame;
    SDL_Renderer* sdl = nullptr;
    EventPump pump;
    uint64_t last = 0;
    bool drawn = false;
};

}  // namespace

std::unique_ptr<Platform> CreateHeadlessPlatform(const std::filesystem::path& contentDir,
                                                 std::string& error, int width, int height) {
    auto p = std::make_unique<HeadlessPlatform>();
    if (!p->Open(contentDir, width, height, error)) return nullptr;
    return p;
}

}  // namespace engine
