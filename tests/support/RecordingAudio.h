#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/Audio.h"

namespace support {

// An audio backend that plays nothing and writes down what it was asked, one line a call:
// "effect tap 0.8", "music main-theme 0.5", "music-volume 0.3", "stop-music", "pause 1". Sounds
// are named by their file's stem; a file that does not exist does not load.
class RecordingAudio final : public engine::AudioBackend {
  public:
    explicit RecordingAudio(std::vector<std::string>& calls) : calls(calls) {}

    int Load(const std::filesystem::path& file) override {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return -1;
        names.push_back(file.stem().string());
        calls.push_back("load " + names.back());
        return static_cast<int>(names.size()) - 1;
    }
    void PlayEffect(int sound, float volume) override {
        calls.push_back(fmt::format("effect {} {:g}", names.at(sound), volume));
    }
    void PlayMusic(int sound, float volume) override {
        calls.push_back(fmt::format("music {} {:g}", names.at(sound), volume));
    }
    void SetMusicVolume(float volume) override {
        calls.push_back(fmt::format("music-volume {:g}", volume));
    }
    void StopMusic() override { calls.push_back("stop-music"); }
    void Pause(bool paused) override { calls.push_back(fmt::format("pause {}", paused ? 1 : 0)); }
    const char* Name() const override { return "recording"; }

  private:
    std::vector<std::string>& calls;
    std::vector<std::string> names;
};

}  // namespace support
