#include <gtest/gtest.h>

#include <string>

#include "game/ScriptedRun.h"

using gametest::GameOptions;
using gametest::PrintedSave;
using gametest::ScriptOption;

namespace {

// The real program in a window, on SDL's offscreen video driver and software renderer, with
// the audio driver given.
run_test::ProgramResult RunInAWindow(const run_test::TempDir& dir, const std::string& script,
                                     const std::string& audioDriver) {
    std::string options = GameOptions(dir);
    options.replace(options.find("--headless"), std::string("--headless").size(),
                    "--software-renderer --verbose");
    return run_test::RunProgram(dir.path, options + ScriptOption(script),
                                {{"SDL_VIDEODRIVER", "offscreen"},
                                 {"SDL_RENDER_DRIVER", "software"},
                                 {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
                                 {"SDL_AUDIODRIVER", audioDriver}});
}

}  // namespace

// In a window the sound goes through SDL_mixer (SDL's dummy audio driver stands in for a
// device), and the sound choices made there are still made at the next start.
TEST(WindowSound, AWindowPlaysThroughTheMixerAndKeepsTheSoundChoices) {
    run_test::TempDir dir;
    const auto run = RunInAWindow(dir, "readme-sound.txt", "dummy");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE((run.out + run.err).find("Sound through SDL_mixer"), std::string::npos)
        << run.out << run.err;
    gametest::ExpectLines(PrintedSave(dir), {"MusicOff\tint\t1", "SoundVolume\tint\t60"});
    const auto again = RunInAWindow(dir, "menus-sound-again.txt", "dummy");
    EXPECT_EQ(again.status, 0) << again.err;
}

// A machine with no audio device plays on silently: no error, the same game, the same save.
TEST(WindowSound, NoAudioDeviceIsASilentGameNotAnError) {
    run_test::TempDir dir;
    const auto run = RunInAWindow(dir, "readme-sound.txt", "no-such-driver");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE((run.out + run.err).find("The game plays without sound"), std::string::npos)
        << run.out << run.err;
    gametest::ExpectLines(PrintedSave(dir), {"MusicOff\tint\t1", "SoundVolume\tint\t60"});
}
