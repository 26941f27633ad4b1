// The monkey test: the game's real main scene, headless, on a save file, played by a seeded
// monkey: random taps anywhere, clicks on any button that takes a press, keys, focus and pause
// changes, and restarts of the whole game on the same save. After every frame the game's
// invariants are checked: every saved number in its range, the gold an amount of at least 0,
// no label showing a minus amount. Under the sanitizer build (tools/test runs both) any
// memory fault or undefined behaviour fails it too. PT_MONKEY_SEED and PT_MONKEY_FRAMES set
// the seed and the frames of each of the four sessions.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/run/GameRunner.h"
#include "engine/run/RunTestSupport.h"
#include "engine/run/ScriptRunner.h"
#include "engine/text/IsoTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameRegistration.h"
#include "game/economy/DataManager.h"

namespace {

long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

void Buttons(engine::SceneObject& object, std::vector<engine::Button*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* button = object.Get<engine::Button>(); button && button->IsInteractable())
        out.push_back(button);
    for (const auto& child : object.Children()) Buttons(*child, out);
}

void Texts(engine::SceneObject& object, std::vector<engine::Text*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* text = object.Get<engine::Text>()) out.push_back(text);
    for (const auto& child : object.Children()) Texts(*child, out);
}

// A script of random input for one session: a command a frame or a few frames apart.
std::string MonkeyScript(std::mt19937& rng, long frames) {
    static const char* const kKeys[] = {"Escape", "Return", "Backspace", "C", "Space"};
    static const char* const kNotices[] = {"focus lost", "focus gained", "pause", "resume"};
    std::string out;
    for (long f = 0; f < frames;) {
        const unsigned pick = rng() % 100;
        if (pick < 70) {
            out +=
                "tap " + std::to_string(rng() % 1080) + " " + std::to_string(rng() % 1920) + "\n";
            f += 2;
        } else if (pick < 80) {
            out += std::string("key ") + kKeys[rng() % std::size(kKeys)] + "\n";
            f += 1;
        } else if (pick < 86) {
            out += std::string(kNotices[rng() % std::size(kNotices)]) + "\n";
        } else {
            const long n = 1 + static_cast<long>(rng() % 90);
            out += "frames " + std::to_string(n) + "\n";
            f += n;
        }
    }
    return out;
}

// The invariants of every frame.
void CheckInvariants(engine::GameRunner& runner, long frame) {
    for (const auto& e : runner.Prefs().Entries()) {
        const bool counter = e.key.starts_with("Upgrade") || e.key == "Gem" ||
                             e.key == "WinNumber" || e.key == "FanLevel" || e.key == "Level" ||
                             e.key == "league" || e.key.starts_with("BattlePass") ||
                             e.key == "OfflineUnclaimedSeconds";
        if (counter && std::stoll(e.value) < 0)
            ADD_FAILURE() << "frame " << frame << ": " << e.key << " = " << e.value;
        if (e.key == "Increment" && std::stoll(e.value) < 1)
            ADD_FAILURE() << "frame " << frame << ": Increment = " << e.value;
        if (e.key == "Carrots") {
            const double gold = std::stod(e.value);
            if (!(std::isfinite(gold) && gold >= 0))
                ADD_FAILURE() << "frame " << frame << ": Carrots = " << e.value;
        }
    }
    if (const game::DataManager* dm = game::DataManager::instance) {
        if (!(std::isfinite(dm->totalGoldText) && dm->totalGoldText >= 0) || dm->gem < 0)
            ADD_FAILURE() << "frame " << frame << ": gold " << dm->totalGoldText << ", gems "
                          << dm->gem;
    }
    if (frame % 30 != 0) return;  // the labels' walk is the dear part: a few times a second
    std::vector<engine::Text*> texts;
    Texts(runner.GetScene().Root(), texts);
    for (const engine::Text* t : texts) {
        // The trophy count may fall below 0 by design, and a purchase floats the amount spent
        // as "-N"; amounts and counts never show below 0.
        if (t->text.size() > 1 && t->text[0] == '-' && std::isdigit(t->text[1]) &&
            t->Object().Name() != "TrophyText" && t->Object().Name() != "SpentText")
            ADD_FAILURE() << "frame " << frame << ": " << t->Object().Name() << " shows "
                          << t->text;
    }
}

TEST(MonkeyTest, RandomPlayAcrossRestartsKeepsEveryInvariantEveryFrame) {
    game::RegisterGameComponents();
    const long seed = EnvNumber("PT_MONKEY_SEED", 5);
    const long framesPerSession = EnvNumber("PT_MONKEY_FRAMES", 1500);
    std::mt19937 rng(static_cast<unsigned>(seed));
    run_test::TempDir dir;
    long frames = 0, clicks = 0;
    auto clock = *engine::ParseIsoUtc("2026-12-23T06:00:00Z");
    engine::Log::SetConsoleEnabled(false);
    for (int session = 0; session < 4; ++session) {
        SCOPED_TRACE("session " + std::to_string(session));
        engine::RunOptions options;
        options.contentDir = PT_CONTENT_DIR;
        options.saveFile = dir / "save/save.db";
        options.headless = true;
        options.seed = static_cast<uint64_t>(seed + session);
        options.language = session % 2 == 0 ? "English" : "Türkçe";
        options.culture = session % 2 == 0 ? "en-US" : "tr-TR";
        // Each restart comes back a random while later, now and then with the clock set back.
        options.clockStart = engine::UtcTime(clock);
        clock += std::chrono::seconds(static_cast<long>(rng() % 20000) - 4000);
        engine::GameRunner runner(options);
        ASSERT_EQ(runner.Load(), "");
        ASSERT_EQ(runner.Begin(), "");
        std::string error;
        auto script =
            engine::ScriptRunner::Parse("monkey", MonkeyScript(rng, framesPerSession), error);
        ASSERT_TRUE(script) << error;
        while (runner.Frame(&*script)) {
            ++frames;
            CheckInvariants(runner, frames);
            if (rng() % 25 == 0) {
                // A click on any button that takes one, wherever it is.
                std::vector<engine::Button*> buttons;
                Buttons(runner.GetScene().Root(), buttons);
                if (!buttons.empty()) {
                    buttons[rng() % buttons.size()]->Click();
                    ++clicks;
                }
            }
        }
        EXPECT_EQ(runner.Failure(), "");
    }
    engine::Log::SetConsoleEnabled(true);
    std::printf("monkey test: %ld frames, %ld button clicks, 4 sessions (seed %ld)\n", frames,
                clicks, seed);
}

}  // namespace
