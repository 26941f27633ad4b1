/*
 * Checks the rules Audio applies between the game's requests and a backend: effects once a frame,
 * volumes kept within 0 to 1, music that starts and stops with its switch, and files loaded once
 * per backend. Most tests give Audio a recording backend that writes each call as a line of text,
 * then compare the whole log, so an extra or misplaced call fails too. The silent backend is also
 * tested directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "support/RecordingAudio.h"

namespace {

const std::filesystem::path kSounds = std::filesystem::path(PT_FIXTURES_DIR) / "sounds";

// calls comes before audio because the recorder is built on it; the reverse order of destruction
// keeps the log alive until audio is gone.
struct Recorded {
    std::vector<std::string> calls;
    engine::Audio audio{std::make_unique<support::RecordingAudio>(calls), kSounds};
};

}  // namespace

TEST(SilentAudio, LoadsWhatExistsAndPlaysAnythingWithoutFailing) {
    engine::SilentAudio silent;
    const int tap = silent.Load(kSounds / "tap.wav");
    const int loop = silent.Load(kSounds / "loop.wav");
    EXPECT_GE(tap, 0);
    EXPECT_NE(loop, tap);
    // -1 is the handle of a failed load, so a real sound must get zero or more.
    EXPECT_EQ(silent.Load(kSounds / "missing.wav"), -1);
    // Handles it never gave, and a stop with nothing playing, are harmless too.
    silent.PlayEffect(tap, 1);
    silent.PlayEffect(-1, 1);
    silent.PlayMusic(99, 0.5f);
    silent.StopMusic();
    silent.StopMusic();
    silent.Pause(true);
    silent.Pause(false);
}

TEST(Audio, WithoutABackendPlaysSilently) {
    engine::Audio audio(nullptr, kSounds);
    EXPECT_STREQ(audio.Backend().Name(), "silent");
    audio.PlayMusic("loop");
    audio.PlayEffect("tap");
    audio.PlayEffect("missing");
    audio.EndFrame();
    // The wish is remembered even though nothing is heard, which lets a later backend take the
    // music up.
    EXPECT_EQ(audio.WantedMusic(), "loop");
}

TEST(Audio, AnEffectPlaysOnceAFrameAtTheEffectsVolume) {
    Recorded r;
    r.audio.SetEffects(true, 0.5f);
    r.audio.PlayEffect("tap");
    r.audio.PlayEffect("tap");  // ten taps in a frame sound as one
    r.audio.EndFrame();
    r.audio.PlayEffect("tap");
    // The third tap is logged with no EndFrame after it: effects start at once, and EndFrame only
    // lets the same name sound again. The file is loaded just once.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"load tap", "effect tap 0.5", "effect tap 0.5"}));
}

TEST(Audio, EffectsOffOrAtNoVolumeAreNotPlayed) {
    struct Case {
        bool on;
        float volume;
        bool played;
    };
    // The last two volumes are out of range: -0.5 must act like 0 and stay silent, while 7 must
    // play and be reported as no more than 1.
    for (const Case c : {Case{true, 1, true}, Case{false, 1, false}, Case{true, 0, false},
                         Case{true, -0.5f, false}, Case{true, 7, true}}) {
        SCOPED_TRACE(testing::Message() << c.on << " " << c.volume);
        Recorded r;
        r.audio.SetEffects(c.on, c.volume);
        r.audio.PlayEffect("tap");
        // The log may hold just a load, so the last entry decides whether the effect was played.
        const bool played = !r.calls.empty() && r.calls.back().starts_with("effect");
        EXPECT_EQ(played, c.played);
        EXPECT_GE(r.audio.EffectsVolume(), 0);
        EXPECT_LE(r.audio.EffectsVolume(), 1);
    }
}

TEST(Audio, AMissingSoundIsLookedForOnceAndNeverPlayed) {
    std::vector<std::string> calls;
    int loads = 0;
    struct Counting final : engine::AudioBackend {
        explicit Counting(int& loads) : loads(loads) {}
        // The comma counts the attempt, then returns -1 as a failed load.
        int Load(const std::filesystem::path&) override { return ++loads, -1; }
        void PlayEffect(int, float) override { ADD_FAILURE() << "played a sound never loaded"; }
        void PlayMusic(int, float) override { ADD_FAILURE() << "played a sound never loaded"; }
        void SetMusicVolume(float) override {}
        void StopMusic() override {}
        void Pause(bool) override {}
        const char* Name() const override { return "counting"; }
        int& loads;
    };
    engine::Audio audio(std::make_unique<Counting>(loads), kSounds);
    // Each request gets its own frame; within a single frame the once-a-frame rule could hide a
    // repeated load.
    for (int frame = 0; frame < 3; ++frame) {
        audio.PlayEffect("missing");
        audio.EndFrame();
    }
    // Music shares the remembered failure with effects, so the count must stay at one.
    audio.PlayMusic("missing");
    EXPECT_EQ(loads, 1);
}

TEST(Audio, MusicFollowsItsSwitchAndVolume) {
    Recorded r;
    r.audio.SetMusic(false, 0.5f);
    r.audio.PlayMusic("loop");
    EXPECT_EQ(r.calls, std::vector<std::string>{}) << "music off: nothing starts";
    r.audio.SetMusic(true, 0.5f);
    r.audio.PlayMusic("loop");  // asked again every frame: it does not start over
    r.audio.SetMusic(true, 0.3f);
    r.audio.SetMusic(true, 0);
    r.audio.SetMusic(true, 0.4f);
    r.audio.SetMusic(false, 0.4f);
    // The second request adds no line. Going from 0.5 to 0.3 adjusts the playing music, 0 stops
    // it, and 0.4 starts it again without a new load.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"load loop", "music loop 0.5", "music-volume 0.3",
                                                 "stop-music", "music loop 0.4", "stop-music"}));
}

TEST(Audio, TheScreenChoosesTheMusic) {
    Recorded r;
    r.audio.PlayMusic("loop");
    r.audio.PlayMusic("");
    r.audio.PlayMusic("");
    r.audio.PlayMusic("loop");
    // The third request repeats the second and adds no call; returning to the loop starts it from
    // the handle already loaded.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"load loop", "music loop 1", "stop-music",
                                                 "music loop 1"}));
}

TEST(Audio, AnotherBackendTakesOverTheWantedMusicAndLoadsAgain) {
    Recorded r;
    r.audio.SetMusic(true, 0.5f);
    r.audio.PlayMusic("loop");
    r.audio.PlayEffect("tap");
    // Declared after r and so destroyed before it; the switch to silence at the end drops the
    // recorder that writes here while the log still exists.
    std::vector<std::string> next;
    r.audio.UseBackend(std::make_unique<support::RecordingAudio>(next));
    // Opens a new frame, since tap has already sounded in this one.
    r.audio.EndFrame();
    r.audio.PlayEffect("tap");
    EXPECT_EQ(r.calls.back(), "stop-music");
    // Handles belong to the backend that gave them, so both sounds are loaded anew. The music
    // keeps its 0.5, and the effect plays at 1 because no effects volume was set.
    EXPECT_EQ(next, (std::vector<std::string>{"load loop", "music loop 0.5", "load tap",
                                              "effect tap 1"}));
    // Back to silence (no device after all): nothing more reaches the old backend.
    r.audio.UseBackend(nullptr);
    EXPECT_STREQ(r.audio.Backend().Name(), "silent");
}

TEST(Audio, PauseReachesTheBackend) {
    Recorded r;
    r.audio.Pause(true);
    r.audio.Pause(false);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"pause 1", "pause 0"}));
}
