#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// What plays sound on a system: sound files loaded once, short effects played over each other,
// one looping music at a time. Volumes run from 0 (silent) to 1 (full).
class AudioBackend {
  public:
    virtual ~AudioBackend();

    // Reads a WAV file; a handle from 0 up, or -1 (with a log line) when it cannot be used.
    virtual int Load(const std::filesystem::path& file) = 0;
    virtual void PlayEffect(int sound, float volume) = 0;
    // Loops the sound as the music, in place of any music playing.
    virtual void PlayMusic(int sound, float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
    // Holds every sound while the game is paused (a phone's app sent to the background).
    virtual void Pause(bool paused) = 0;
    // The backend's name for the log ("silent", "SDL_mixer", "Web Audio").
    virtual const char* Name() const = 0;
};

// A backend that plays nothing and never fails: for headless runs, tests and machines without
// an audio device. Every file loads (as long as it exists), so that a run without sound
// behaves as one with it.
class SilentAudio final : public AudioBackend {
  public:
    int Load(const std::filesystem::path& file) override;
    void PlayEffect(int, float) override {}
    void PlayMusic(int, float) override {}
    void SetMusicVolume(float) override {}
    void StopMusic() override {}
    void Pause(bool) override {}
    const char* Name() const override { return "silent"; }

  private:
    int loaded = 0;
};

// The system's own backend: SDL_mixer on the desktop, Web Audio in the browser. Null, with the
// reason in `why`, where the system has no audio device; the caller then plays silently.
std::unique_ptr<AudioBackend> CreateSystemAudio(std::string& why);

// The game's sound: named sounds (the file <folder>/<name>.wav, loaded when first played), the
// player's choices of effects and music (each on or off, with its volume), and the music the
// screen wants. An effect asked for several times in one frame plays once (ten taps in a frame
// are one tap's sound); music switched off stops, and starts again when switched back on.
class Audio {
  public:
    Audio(std::unique_ptr<AudioBackend> backend, std::filesystem::path soundFolder);
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Volumes outside 0..1 are taken as the nearest end.
    void SetEffects(bool on, float volume);
    void SetMusic(bool on, float volume);
    bool EffectsOn() const { return effectsOn; }
    bool MusicOn() const { return musicOn; }
    float EffectsVolume() const { return effectsVolume; }
    float MusicVolume() const { return musicVolume; }

    // Plays the effect unless effects are off, silent or it already played this frame.
    void PlayEffect(std::string_view name);
    // The music the screen wants looped ("" for none); it plays while music is on.
    void PlayMusic(std::string_view name);
    const std::string& WantedMusic() const { return wantedMusic; }
    void Pause(bool paused);
    // Forgets which effects played this frame.
    void EndFrame();

    // Plays through this backend from now on (the silent one for null): the sounds are loaded
    // again as they are next played, and the wanted music starts on it.
    void UseBackend(std::unique_ptr<AudioBackend> next);
    AudioBackend& Backend() { return *backend; }

  private:
    int Sound(std::string_view name);
    void StartMusic();

    std::unique_ptr<AudioBackend> backend;
    std::filesystem::path folder;
    std::unordered_map<std::string, int> sounds;  // -1 for a sound that cannot be played
    std::vector<int> playedThisFrame;
    std::string wantedMusic;
    int musicPlaying = -1;
    bool effectsOn = true;
    bool musicOn = true;
    float effectsVolume = 1;
    float musicVolume = 1;
};

}  // namespace engine
