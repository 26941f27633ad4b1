// The desktop's sound, through SDL_mixer: effects on the mixer's channels, the music looping
// on a channel kept for it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Mix_ReserveChannels sets channels aside from 0 up, so reserving one keeps exactly this channel
// from effects.
constexpr int kMusicChannel = 0;
// Effects that may sound at once (a tap's, a purchase's, a claim's ...), the music's apart.
constexpr int kChannels = 12;

// Maps 0..1 onto the mixer's whole steps up to MIX_MAX_VOLUME (128): 0.5 gives 64, and 0.3 gives
// 38.4, rounded to 38.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class SdlMixerAudio final : public AudioBackend {
  public:
    ~SdlMixerAudio() override {
        if (!open) return;
        // Playback stops before the chunks it reads are freed, and the chunks go before the mixer
        // closes.
        Mix_HaltChannel(-1);
        for (Mix_Chunk* chunk : chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string& why) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = std::string("SDL audio cannot start: ") + SDL_GetError();
            return false;
        }
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            why = std::string("No audio device: ") + Mix_GetError();
            // The destructor does nothing while `open` is false, so the subsystem started above is
            // released here.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        open = true;
        // 13 channels in all: 0 for the music and 1 to 12 for effects.
        Mix_AllocateChannels(kChannels + 1);
        Mix_ReserveChannels(1);  // the music's, which effects never take
        return true;
    }

    int Load(const std::filesystem::path& file) override {
        // The mixer converts the file to the opened device's format, so Open must have succeeded
        // first.
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) {
            Log::Warning("Cannot read the sound {}: {}", file.string(), Mix_GetError());
            return -1;
        }
        chunks.push_back(chunk);
        // The handle is the chunk's index; chunks are only ever appended, so handles stay valid
        // for the backend's life.
        return static_cast<int>(chunks.size()) - 1;
    }

    void PlayEffect(int sound, float volume) override {
        Mix_Chunk* chunk = Chunk(sound);
        if (!chunk) return;
        // Channel -1 takes any free unreserved channel, and 0 means no repeats. The volume can
        // only follow, once the channel is known, and is set each time because a channel keeps its
        // last one.
        const int channel = Mix_PlayChannel(-1, chunk, 0);
        // Every channel busy: this effect is dropped rather than cutting another short.
        if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
    }

    void PlayMusic(int sound, float volume) override {
        Mix_Chunk* chunk = Chunk(sound);
        if (!chunk) return;
        Mix_Volume(kMusicChannel, MixVolume(volume));
        // A loop count of -1 repeats without end, and playing on a busy channel replaces what was
        // there.
        Mix_PlayChannel(kMusicChannel, chunk, -1);
    }

    void SetMusicVolume(float volume) override { Mix_Volume(kMusicChannel, MixVolume(volume)); }

    void StopMusic() override { Mix_HaltChannel(kMusicChannel); }

    void Pause(bool paused) override {
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }

    const char* Name() const override { return "SDL_mixer"; }

  private:
    Mix_Chunk* Chunk(int sound) const {
        // Covers the -1 of a failed load, so callers need only test for null.
        if (sound < 0 || sound >= static_cast<int>(chunks.size())) return nullptr;
        return chunks[static_cast<size_t>(sound)];
    }

    std::vector<Mix_Chunk*> chunks;
    bool open = false;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSystemAudio(std::string& why) {
    auto audio = std::make_unique<SdlMixerAudio>();
    if (!audio->Open(why)) return nullptr;
    return audio;
}

}  // namespace engine
