/*
 * Plays sounds by name on top of a backend that knows them only by integer handles. Each name is
 * turned into a handle once and remembered, and a negative handle means it cannot be played. The
 * wanted music is kept apart from the handle now playing, so switching music off, changing volume
 * or replacing the backend can stop it and later start it again. EndFrame has to run every frame,
 * or an effect that has played stays muted.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

AudioBackend::~AudioBackend() = default;

int SilentAudio::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // With the error code passed in, a failed lookup counts as no file instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Warning("No sound file {}", file.string());
        return -1;
    }
    return loaded++;
}

Audio::Audio(std::unique_ptr<AudioBackend> backend, std::filesystem::path soundFolder)
    : backend(backend ? std::move(backend) : std::make_unique<SilentAudio>()),
      folder(std::move(soundFolder)) {
    // Enough for every effect of a busy frame, so that a frame's effects never allocate.
    playedThisFrame.reserve(16);
}

void Audio::SetEffects(bool on, float volume) {
    effectsOn = on;
    effectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

void Audio::SetMusic(bool on, float volume) {
    const bool wasPlaying = musicPlaying >= 0;
    musicOn = on;
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (!musicOn || musicVolume <= 0) {
        if (wasPlaying) backend->StopMusic();
        // The wanted name stays, so the next call that switches music on starts it from the
        // beginning.
        musicPlaying = -1;
        return;
    }
    if (wasPlaying)
        backend->SetMusicVolume(musicVolume);
    else
        StartMusic();
}

int Audio::Sound(std::string_view name) {
    auto it = sounds.find(std::string(name));
    if (it != sounds.end()) return it->second;
    const int handle = backend->Load(folder / (std::string(name) + ".wav"));
    // A failure (-1) is remembered too, so a missing file is tried and logged once per backend.
    sounds.emplace(std::string(name), handle);
    return handle;
}

void Audio::PlayEffect(std::string_view name) {
    if (!effectsOn || effectsVolume <= 0 || name.empty()) return;
    const int sound = Sound(name);
    if (sound < 0) return;
    if (std::find(playedThisFrame.begin(), playedThisFrame.end(), sound) != playedThisFrame.end())
        return;
    playedThisFrame.push_back(sound);
    backend->PlayEffect(sound, effectsVolume);
}

void Audio::PlayMusic(std::string_view name) {
    // Asking again for the same music lets it play on without a restart.
    if (name == wantedMusic) return;
    wantedMusic = std::string(name);
    if (musicPlaying >= 0) backend->StopMusic();
    musicPlaying = -1;
    StartMusic();
}

void Audio::StartMusic() {
    if (!musicOn || musicVolume <= 0 || wantedMusic.empty()) return;
    const int sound = Sound(wantedMusic);
    if (sound < 0) return;
    backend->PlayMusic(sound, musicVolume);
    musicPlaying = sound;
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> next) {
    if (musicPlaying >= 0) backend->StopMusic();
    musicPlaying = -1;
    // Handles belong to the backend that gave them, so none may outlive the switch.
    sounds.clear();
    backend = next ? std::move(next) : std::make_unique<SilentAudio>();
    StartMusic();
}

void Audio::Pause(bool paused) {
    backend->Pause(paused);
}

void Audio::EndFrame() {
    playedThisFrame.clear();
}

}  // namespace engine
