/*
 * Runs SDL events through TranslateEvent once per Poll, those held back by the last Poll before
 * the new ones. Focus and pause changes are gathered on the way and reported only where they
 * differ from the state kept between calls. ReadFrame stands apart and copies the renderer's
 * pixels into a surface.
 */
#include "engine/platform/EventPump.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/platform/Renderer.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// More held events than any burst of real touches makes; past it the oldest go.
constexpr size_t kMaxDeferred = 256;

bool IsTouch(const SDL_Event& e) {
    return e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION;
}

}  // namespace

PlatformNotices EventPump::Poll(InputState& input, const Letterbox& box,
                                const std::function<void(const SDL_Event&)>& observe) {
    PlatformNotices raw;
    // Taken out first, because `handle` may push onto `deferred` again while these are being
    // walked. A moved-from vector has no promised content, hence the clear.
    std::vector<SDL_Event> waiting = std::move(deferred);
    deferred.clear();
    bool holdTouches = false;
    const auto handle = [&](const SDL_Event& e) {
        // Once a touch waits, the touches after it wait too, so their order holds.
        if (holdTouches && IsTouch(e)) {
            deferred.push_back(e);
            return;
        }
        if (TranslateEvent(e, input, raw, box) == EventUse::Deferred) {
            deferred.push_back(e);
            holdTouches = true;
        }
        // Key repeats are left out, so holding the shortcut pastes once.
        if (e.type == SDL_KEYDOWN && !e.key.repeat && textInputOn && clipboard &&
            IsPasteShortcut(e.key))
            input.textTyped += RepairUtf8(clipboard());
    };
    for (const SDL_Event& e : waiting) handle(e);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (observe) observe(e);
        handle(e);
    }
    if (deferred.size() > kMaxDeferred)
        deferred.erase(deferred.begin(), deferred.begin() + static_cast<std::ptrdiff_t>(
                                                                deferred.size() - kMaxDeferred));

    PlatformNotices out;
    out.quit = raw.quit;
    // Only the last change within a Poll counts: focus lost and regained between two calls gives
    // no notice at all.
    if (raw.focus && *raw.focus != focused) out.focus = focused = *raw.focus;
    if (raw.pause && *raw.pause != paused) out.pause = paused = *raw.pause;
    return out;
}

SurfacePtr ReadFrame(SDL_Renderer* renderer) {
    SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, Renderer::Width(), Renderer::Height(), 32,
                                                    SDL_PIXELFORMAT_RGB888));
    FAIL_IF_V(!frame, nullptr, Error, "No room for a screenshot: {}", SDL_GetError());
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, frame->pixels,
                             frame->pitch) != 0) {
        Log::Error("Cannot read the frame: {}", SDL_GetError());
        return nullptr;
    }
    return frame;
}

}  // namespace engine
