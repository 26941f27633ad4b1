#pragma once

#include <string>

namespace engine {

// Keeps SDL, SDL_image and SDL_ttf initialised while any holder lives: the first holder starts
// them, the last one shuts them down. A headless holder starts SDL's events only (no video), so
// it needs no display; a window holder also starts SDL's video.
class SdlLibraries {
  public:
    explicit SdlLibraries(bool video);
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    ~SdlLibraries();

    bool Ok() const { return ok; }
    // Why starting failed, empty when it did not.
    const std::string& Error() const { return error; }

  private:
    bool ok = false;
    bool video = false;
    std::string error;
};

}  // namespace engine
