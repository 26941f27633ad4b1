#include "engine/assets/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <mutex>

namespace engine {

namespace {
std::mutex gMutex;
int gHolders = 0;  // holders that started successfully
}  // namespace

SdlLibraries::SdlLibraries(bool wantVideo) {
    std::lock_guard lock(gMutex);
    if (gHolders == 0) {
        // One finger is one input: SDL must not make touches out of mouse events.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            error = std::string("SDL could not start: ") + SDL_GetError();
            return;
        }
        if (TTF_Init() != 0) {
            error = std::string("SDL_ttf could not start: ") + TTF_GetError();
            SDL_Quit();
            return;
        }
        // PNG is built into SDL_image; SVG needs no start-up.
        IMG_Init(IMG_INIT_PNG);
    }
    if (wantVideo) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video could not start: ") + SDL_GetError();
            if (gHolders == 0) {
                IMG_Quit();
                TTF_Quit();
                SDL_Quit();
            }
            return;
        }
        video = true;
    }
    ++gHolders;
    ok = true;
}

SdlLibraries::~SdlLibraries() {
    if (!ok) return;
    std::lock_guard lock(gMutex);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (--gHolders == 0) {
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
}

}  // namespace engine
