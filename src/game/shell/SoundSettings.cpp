/*
 * Keeps the sound choices in the preference store and carries them to the audio service and the
 * labels. A press writes the new value first; Apply and ShowChoices then read it back from the
 * store, so the component holds no copy that could drift from the save. The static readers work on
 * a store alone, without the component.
 */
#include "game/shell/SoundSettings.h"

#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/shell/SaveKeys.h"

namespace game {

namespace {

// Limits the saved value to 0 to 100, then rounds it to the nearest step by integer division: with
// steps of 10, 74 becomes 79 / 10 * 10 = 70, and 75 becomes 80.
int ReadVolume(const engine::PreferenceStore& prefs, std::string_view key, int fallback) {
    const int saved = prefs.GetInt(key, fallback, 0, 100);
    const int step = SoundSettings::kVolumeStep;
    return (saved + step / 2) / step * step;
}

}  // namespace

void SoundSettings::Describe(engine::Fields<SoundSettings>& f) {
    f.Ref("soundText", &SoundSettings::soundText);
    f.Ref("musicText", &SoundSettings::musicText);
    f.Ref("soundVolumeText", &SoundSettings::soundVolumeText);
    f.Ref("musicVolumeText", &SoundSettings::musicVolumeText);
    f.Method("ToggleSound", &SoundSettings::ToggleSound);
    f.Method("ToggleMusic", &SoundSettings::ToggleMusic);
    f.Method("SoundVolumeUp", &SoundSettings::SoundVolumeUp);
    f.Method("SoundVolumeDown", &SoundSettings::SoundVolumeDown);
    f.Method("MusicVolumeUp", &SoundSettings::MusicVolumeUp);
    f.Method("MusicVolumeDown", &SoundSettings::MusicVolumeDown);
}

// The save holds the "off" state, so a missing key means on, as does a value other than 1.
bool SoundSettings::SoundOn(const engine::PreferenceStore& prefs) {
    return prefs.GetInt(kSoundOffKey, 0) != 1;
}

bool SoundSettings::MusicOn(const engine::PreferenceStore& prefs) {
    return prefs.GetInt(kMusicOffKey, 0) != 1;
}

int SoundSettings::SoundVolume(const engine::PreferenceStore& prefs) {
    return ReadVolume(prefs, kSoundVolumeKey, kDefaultSoundVolume);
}

int SoundSettings::MusicVolume(const engine::PreferenceStore& prefs) {
    return ReadVolume(prefs, kMusicVolumeKey, kDefaultMusicVolume);
}

void SoundSettings::OnCreate() {
    // Before any sound is asked for.
    Apply();
}

void SoundSettings::OnStart() {
    ShowChoices();
}

void SoundSettings::ToggleSound() {
    Flip(kSoundOffKey);
}

void SoundSettings::ToggleMusic() {
    Flip(kMusicOffKey);
}

void SoundSettings::SoundVolumeUp() {
    Step(kSoundVolumeKey, kDefaultSoundVolume, kVolumeStep);
}

void SoundSettings::SoundVolumeDown() {
    Step(kSoundVolumeKey, kDefaultSoundVolume, -kVolumeStep);
}

void SoundSettings::MusicVolumeUp() {
    Step(kMusicVolumeKey, kDefaultMusicVolume, kVolumeStep);
}

void SoundSettings::MusicVolumeDown() {
    Step(kMusicVolumeKey, kDefaultMusicVolume, -kVolumeStep);
}

// Tests for 1 exactly as SoundOn and MusicOn do, so a stray value such as 2, which reads as on,
// turns to off at the first press.
void SoundSettings::Flip(std::string_view key) {
    engine::PreferenceStore& prefs = GetScene().Prefs();
    prefs.SetInt(key, prefs.GetInt(key, 0) == 1 ? 0 : 1);
    Apply();
    ShowChoices();
}

// Starts from the rounded volume, so a saved 74 goes up to 80, not 84. The fallback must be the
// default the reader uses: with nothing saved, effects go from 80 to 90. At either end the clamp
// leaves the volume where it is.
void SoundSettings::Step(std::string_view key, int fallback, int by) {
    engine::PreferenceStore& prefs = GetScene().Prefs();
    prefs.SetInt(key, std::clamp(ReadVolume(prefs, key, fallback) + by, 0, 100));
    Apply();
    ShowChoices();
}

void SoundSettings::Apply() {
    engine::Audio* audio = GetScene().services.audio;
    // Without an audio service the choice is still saved and shown.
    if (!audio) return;
    const engine::PreferenceStore& prefs = GetScene().Prefs();
    // The switch and the volume go separately, so turning sound off keeps its volume; 80 percent
    // is passed as 0.8.
    audio->SetEffects(SoundOn(prefs), static_cast<float>(SoundVolume(prefs)) / 100.0f);
    audio->SetMusic(MusicOn(prefs), static_cast<float>(MusicVolume(prefs)) / 100.0f);
}

void SoundSettings::ShowChoices() {
    const engine::PreferenceStore& prefs = GetScene().Prefs();
    engine::ShowLocalized(soundText, SoundOn(prefs) ? "menu.sound.on" : "menu.sound.off");
    engine::ShowLocalized(musicText, MusicOn(prefs) ? "menu.music.on" : "menu.music.off");
    engine::ShowLocalized(soundVolumeText, "menu.volume", {std::to_string(SoundVolume(prefs))});
    engine::ShowLocalized(musicVolumeText, "menu.volume", {std::to_string(MusicVolume(prefs))});
}

}  // namespace game
