/*
 * Checks which sounds the game asks for, without playing them: a recording backend writes each
 * audio call as a line of text, and the tests compare those lines or the state of the Audio
 * object. Moments of play are set off by raising static events or calling DataManager directly,
 * then a frame is run before the result is read. The sound files themselves are loaded through SDL
 * to check that they exist and have a fitting length. The settings test presses the real buttons
 * of the panel and follows each choice into the audio, the save and the labels.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/MainScene.h"
#include "game/common/Screen.h"
#include "game/economy/DataManager.h"
#include "game/economy/InputManager.h"
#include "game/league/MatchEngine.h"
#include "game/league/MatchManager.h"
#include "game/shell/GameSounds.h"
#include "support/RecordingAudio.h"

namespace {

// The main scene of a new game past its first frames, its sound written down.
struct HeardScene : gametest::MainScene {
    std::vector<std::string> calls;
    // The recorder is put in before the first frames run, so calls also holds what the scene asks
    // for while starting, such as the music.
    HeardScene() {
        runner->GetAudio().UseBackend(std::make_unique<support::RecordingAudio>(calls));
        Frames(3);
    }
    // The effects asked for since the last call.
    std::vector<std::string> Effects() {
        // Cuts the name out of a line by dropping the 7 characters of "effect " and everything
        // from the last space on. In "effect goal-for 0.8" the last space is at 15, so 15 - 7 = 8
        // characters are kept: "goal-for".
        std::vector<std::string> effects;
        for (const std::string& call : calls)
            if (call.starts_with("effect ")) effects.push_back(call.substr(7, call.rfind(' ') - 7));
        // Clears every recorded line, music calls included, so a test that looks for a music call
        // in calls must do so before calling this.
        calls.clear();
        return effects;
    }
};

}  // namespace

TEST(GameSounds, EachMomentOfPlayHasItsEffect) {
    struct Case {
        const char* what;
        std::function<void()> happen;
        std::vector<std::string> heard;
    };
    using game::DataManager;
    // The cases share one scene and run in order, so each starts with the gold and gems the
    // earlier ones left. Their lambdas look up DataManager::instance only when run, which lets the
    // list be built before the scene exists. An empty list of effects means the moment must be
    // silent.
    const std::vector<Case> cases = {
        {"a tap", [] { game::InputManager::onPitchClicked.Raise(); }, {"tap"}},
        {"a purchase", [] { DataManager::instance->TryPurchaseGold(100); }, {"purchase"}},
        {"a purchase with gems", [] { DataManager::instance->TryPurchaseGem(5); }, {"purchase"}},
        {"gems short: no purchase", [] { DataManager::instance->TryPurchaseGem(1000); }, {}},
        {"a purchase refused",
         [] {
             // With no gold the upgrade can't be paid for. The gold stays at 0 for the cases after
             // this one, so a purchase with gold has to come earlier in the list.
             DataManager::instance->totalGoldText = 0;
             DataManager::instance->UpgradeClubHouse();
         },
         {"refusal"}},
        {"a gift claimed",
         [] { DataManager::instance->AddGoldDouble(50, game::GoldSource::Gifts); },
         {"claim"}},
        {"time away paid",
         [] { DataManager::instance->AddGoldDouble(50, game::GoldSource::Offline); },
         {"claim"}},
        {"tap income is no claim",
         [] { DataManager::instance->AddIncome(5, game::GoldSource::Taps); },
         {}},
        {"a goal for", [] { game::MatchEngine::onGoal.Raise(true, true); }, {"goal-for"}},
        {"a goal against", [] { game::MatchEngine::onGoal.Raise(false, true); }, {"goal-against"}},
        {"the goals of a skipped match", [] { game::MatchEngine::onGoal.Raise(true, false); }, {}},
        {"the final whistle",
         [] { game::MatchEngine::onFinalWhistle.Raise(3, 1); },
         {"final-whistle"}},
        {"a league won", [] { game::MatchManager::onLeagueWin.Raise(); }, {"league-won"}},
    };
    HeardScene scene;
    ASSERT_NE(DataManager::instance, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Throws away whatever was recorded before this case, so that only its own effects are
        // compared.
        scene.Effects();
        c.happen();
        scene.Frames(1);
        EXPECT_EQ(scene.Effects(), c.heard);
    }
}

TEST(GameSounds, EverySoundItNamesIsAWaveFileOfTheContent) {
    for (std::string_view name :
         {game::GameSounds::kTap, game::GameSounds::kPurchase, game::GameSounds::kRefusal,
          game::GameSounds::kClaim, game::GameSounds::kGoalFor, game::GameSounds::kGoalAgainst,
          game::GameSounds::kFinalWhistle, game::GameSounds::kLeagueWon,
          game::GameSounds::kMainTheme}) {
        SCOPED_TRACE(name);
        const auto file =
            std::filesystem::path(PT_CONTENT_DIR) / "sounds" / (std::string(name) + ".wav");
        SDL_AudioSpec wave;  // the file's rate, channels and sample format
        Uint8* samples = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV(file.string().c_str(), &wave, &samples, &bytes), nullptr)
            << SDL_GetError();
        // The samples can go before the length is worked out, which needs only the byte count and
        // the format.
        SDL_FreeWAV(samples);
        // Bytes divided by bytes per second: 88200 bytes of 16-bit mono at 44100 Hz are 88200 /
        // (44100 * 1 * 2) = 1 second.
        const double seconds = static_cast<double>(bytes) /
                               (wave.freq * wave.channels * (SDL_AUDIO_BITSIZE(wave.format) / 8));
        EXPECT_GT(seconds, 0.05);
        EXPECT_LT(seconds, name == game::GameSounds::kMainTheme ? 30 : 3)
            << "an effect is short; the loop is small";
    }
}

TEST(GameSounds, TheMusicLoopsOnTheMainScreenAndRestsDuringAMatch) {
    HeardScene scene;
    EXPECT_EQ(scene.runner->GetAudio().WantedMusic(), "main-theme");
    // Searches the whole record since the scene was built, as the music was asked for during its
    // first frames.
    EXPECT_NE(std::find(scene.calls.begin(), scene.calls.end(), "music main-theme 0.5"),
              scene.calls.end())
        << "the music starts at its default volume, 50%";
    engine::SceneObject& match = scene.At("Canvas/MatchScreen");
    // Activating the screen object is enough to stand for a match; no match is played. The frame
    // after each switch gives the game its chance to notice.
    match.SetActive(true);
    scene.Frames(1);
    EXPECT_EQ(scene.runner->GetAudio().WantedMusic(), "");
    match.SetActive(false);
    scene.Frames(1);
    EXPECT_EQ(scene.runner->GetAudio().WantedMusic(), "main-theme");
}

TEST(SoundSettings, TheButtonsSwitchAndStepTheSoundInForceAndInTheSave) {
    HeardScene scene;
    engine::Audio& audio = scene.runner->GetAudio();
    const auto press = [&](const char* button) {
        engine::SceneObject& o =
            scene.At(std::string("Canvas/Panels/SettingsPanel/Content/") + button);
        ASSERT_NE(o.Get<engine::Button>(), nullptr) << button;
        o.Get<engine::Button>()->Click();
    };
    engine::Button* settings = scene.At("Canvas/TopBar/SettingsButton").Get<engine::Button>();
    ASSERT_NE(settings, nullptr);
    settings->Click();
    // Gives the panel time to open before its buttons are pressed.
    scene.Frames(30);
    ASSERT_TRUE(scene.At("Canvas/Panels/SettingsPanel").ActiveInHierarchy());
    EXPECT_TRUE(audio.EffectsOn());
    EXPECT_FLOAT_EQ(audio.EffectsVolume(), 0.8f);
    press("SoundButton");
    EXPECT_FALSE(audio.EffectsOn());
    // The same event that is heard as "tap" in the test of effects, so silence here comes from the
    // switch.
    game::InputManager::onPitchClicked.Raise();
    scene.Frames(1);
    EXPECT_EQ(scene.Effects(), std::vector<std::string>{}) << "no effects while sound is off";
    press("SoundButton");
    // Starts from the 80% checked above; presses past the top must leave the volume at exactly
    // 100%.
    for (int i = 0; i < 3; ++i) press("SoundVolumeUp");  // 100% is the top
    EXPECT_FLOAT_EQ(audio.EffectsVolume(), 1.0f);
    for (int i = 0; i < 12; ++i) press("MusicVolumeDown");  // 0% the bottom
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.0f);
    // Reaching 0% stops the music, and no later press at the bottom may record another kind of
    // call after that.
    EXPECT_EQ(scene.calls.back(), "stop-music");
    // One step up from 0% is saved as 10 below, and switching the music off afterwards must not
    // touch that volume.
    press("MusicVolumeUp");
    press("MusicButton");
    EXPECT_FALSE(audio.MusicOn());
    const engine::PreferenceStore& prefs = scene.Scene().Prefs();
    // The fallback of -1 tells a missing key from a saved 0: SoundOff must have been written when
    // sound came back on. The switches are saved as "off" flags, so 1 means silent.
    EXPECT_EQ(prefs.GetInt("SoundOff", -1), 0);
    EXPECT_EQ(prefs.GetInt("SoundVolume", -1), 100);
    EXPECT_EQ(prefs.GetInt("MusicVolume", -1), 10);
    EXPECT_EQ(prefs.GetInt("MusicOff", -1), 1);
    scene.Frames(1);
    EXPECT_EQ(scene.At("Canvas/Panels/SettingsPanel/Content/SoundVolume").Get<engine::Text>()->text,
              "100%");
    EXPECT_EQ(
        scene.At("Canvas/Panels/SettingsPanel/Content/MusicButton/Label").Get<engine::Text>()->text,
        "MUSIC OFF");
}
