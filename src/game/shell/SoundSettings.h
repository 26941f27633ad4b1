#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class PreferenceStore;
class Text;
}  // namespace engine

namespace game {

// The settings' sound choices, kept in the save and in force from the scene's creation: the
// effects on or off and their volume, the music on or off and its volume. The toggles say
// which choice is on; the volumes step by 10% between 0% and 100%.
class SoundSettings : public engine::Component {
  public:
    engine::Text* soundText = nullptr;
    engine::Text* musicText = nullptr;
    engine::Text* soundVolumeText = nullptr;
    engine::Text* musicVolumeText = nullptr;

    static constexpr int kVolumeStep = 10;
    static constexpr int kDefaultSoundVolume = 80;
    static constexpr int kDefaultMusicVolume = 50;

    static void Describe(engine::Fields<SoundSettings>& f);

    void OnCreate() override;
    void OnStart() override;

    void ToggleSound();
    void ToggleMusic();
    void SoundVolumeUp();
    void SoundVolumeDown();
    void MusicVolumeUp();
    void MusicVolumeDown();

    // The saved choices (a volume out of its range or off its steps read as the nearest step).
    static bool SoundOn(const engine::PreferenceStore& prefs);
    static bool MusicOn(const engine::PreferenceStore& prefs);
    static int SoundVolume(const engine::PreferenceStore& prefs);
    static int MusicVolume(const engine::PreferenceStore& prefs);

  private:
    // Puts the saved choices in force on the scene's sound.
    void Apply();
    void ShowChoices();
    void Flip(std::string_view key);
    void Step(std::string_view key, int fallback, int by);
};

}  // namespace game
