/*
 * Provides what the SDL-based tests share: a software renderer drawing into a readable surface, a
 * temporary folder that cleans up after itself, and colour comparison with a tolerance. A test
 * makes a SoftwareTarget, checks Ok before drawing, and reads results back through Pixel.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/SdlLibraries.h"

namespace engine::test {

// SDL started without video, and a software renderer drawing into a surface.
class SoftwareTarget {
  public:
    SoftwareTarget(int width, int height)
        : libraries(false),
          surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
        // The renderer stays null when SDL or the surface failed, and that is what Ok reports.
        if (libraries.Ok() && surface) renderer = SDL_CreateSoftwareRenderer(surface.get());
    }
    ~SoftwareTarget() {
        if (renderer) SDL_DestroyRenderer(renderer);
    }
    bool Ok() const { return renderer != nullptr; }
    void Clear(SDL_Color c) {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer);
    }
    SDL_Color Pixel(int x, int y) {
        // SDL may hold drawing commands in a queue, so they are carried out before the surface is
        // read.
        SDL_RenderFlush(renderer);
        return ImageCodec::PixelAt(surface.get(), x, y);
    }

    // Order matters: members are built from the top and destroyed from the bottom, so SDL starts
    // before the surface is made and stops after it is freed.
    SdlLibraries libraries;
    SurfacePtr surface;
    SDL_Renderer* renderer = nullptr;
};

// A folder under the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    explicit TempDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(Next()))) {
        // The process id and counter separate live folders, but a reused id could meet one left by
        // an earlier run, so it is emptied first.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code form does not throw on a file system error, which would end the program
        // if it left a destructor.
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;

  private:
    static int Next() {
        static int n = 0;
        return ++n;
    }
};

// Every channel within the tolerance.
inline bool Near(SDL_Color got, SDL_Color want, int tolerance = 4) {
    // The channels widen to int, so 3 against 5 differs by 2 instead of wrapping round.
    auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    return near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b) && near(got.a, want.a);
}

inline ::testing::AssertionResult NearColor(SDL_Color got, SDL_Color want, int tolerance = 4) {
    if (Near(got, want, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got rgba(" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
           << int(got.a) << ") want rgba(" << int(want.r) << "," << int(want.g) << ","
           << int(want.b) << "," << int(want.a) << ")";
}

}  // namespace engine::test
