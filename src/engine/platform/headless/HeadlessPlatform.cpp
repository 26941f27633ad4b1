#include <SDL.h>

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

// Draws with SDL's software renderer into a surface of the reference frame's size: the same drawing
// code as the window, no display needed, no waiting between frames.
class HeadlessPlatform final : public Platform {
  public:
    HeadlessPlatform() : libraries(false) {}
    ~HeadlessPlatform() override {
        renderer.reset();  // its textures go before the SDL renderer
        if (sdl) SDL_DestroyRenderer(sdl);
    }

    bool Open(const std::filesystem::path& contentDir, std::string& error) {
        if (!libraries.Ok()) {
            error = libraries.Error();
            return false;
        }
        frame.reset(SDL_CreateRGBSurfaceWithFormat(0, Renderer::Width(), Renderer::Height(), 32,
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
            std::make_unique<SdlRenderDevice>(sdl, contentDir, frame.get()));
        last = SDL_GetPerformanceCounter();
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
    SdlLibraries libraries;
    SurfacePtr frame;
    SDL_Renderer* sdl = nullptr;
    EventPump pump;
    uint64_t last = 0;
    bool drawn = false;
};

}  // namespace

std::unique_ptr<Platform> CreateHeadlessPlatform(const std::filesystem::path& contentDir,
                                                 std::string& error) {
    auto p = std::make_unique<HeadlessPlatform>();
    if (!p->Open(contentDir, error)) return nullptr;
    return p;
}

}  // namespace engine
