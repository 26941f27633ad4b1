/*
 * Checks the choices GameSettings offers by their effects: the button labels, the notation of
 * amounts, the scene's text scale and reduced motion. Each test builds a Settings scene, calls
 * Started() to make the component with its labels, then presses through the Toggle methods. The
 * notation is read through static calls to DoubleUtilities, so it is state outside any one scene,
 * while the saved choices travel in the preference store handed from one scene to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/GameTestScene.h"
#include "game/common/PlayerOptions.h"
#include "game/economy/DoubleUtilities.h"
#include "game/shell/GameSettings.h"

using game::DoubleUtilities;
using game::GameSettings;

namespace {

// The settings' three buttons over a store that outlives the scene, as the save does.
struct Settings : gametest::GameTestScene {
    explicit Settings(std::unique_ptr<engine::PreferenceStore> store = nullptr)
        : GameTestScene("en-US", std::move(store)) {}
    GameSettings* settings = nullptr;

    // The labels are set before scene->Start(), so the component has them when it starts: the
    // tests read their texts right after, with no frame run. Shown() needs this call first, as
    // settings is null until then.
    GameSettings& Started() {
        auto& s = scene->CreateObject("Settings").Add<GameSettings>();
        s.numberStyleText = &Label("Numbers");
        s.motionText = &Label("Motion");
        s.textSizeText = &Label("TextSize");
        settings = &s;
        scene->Start();
        return s;
    }
    std::vector<std::string> Shown() const {
        return {settings->numberStyleText->text, settings->motionText->text,
                settings->textSizeText->text};
    }
    // Amount and culture are fixed, so a different result can only come from the notation style.
    std::string Million() const {
        return DoubleUtilities::ToIdleNotation(1.5e6, scene->GetCulture());
    }
};

}  // namespace

TEST(GameSettings, EachButtonSwitchesItsChoiceAtOnceAndSaysWhichIsOn) {
    Settings s;
    GameSettings& g = s.Started();
    EXPECT_EQ(s.Shown(), (std::vector<std::string>{"NUMBERS 1.50M", "MOTION ON", "TEXT NORMAL"}));
    EXPECT_EQ(s.Million(), "1.50M");
    EXPECT_EQ(s.scene->textScale, 1.0f);
    EXPECT_FALSE(game::ReducedMotion(*s.scene));

    g.ToggleNumberStyle();
    g.ToggleReducedMotion();
    g.ToggleLargeText();
    EXPECT_EQ(s.Shown(),
              (std::vector<std::string>{"NUMBERS 1.50e6", "MOTION REDUCED", "TEXT LARGE"}));
    EXPECT_EQ(s.Million(), "1.50e6");
    EXPECT_EQ(DoubleUtilities::ToIdleNotation(999, s.scene->GetCulture()), "999")
        << "small amounts read the same in both styles";
    EXPECT_EQ(s.scene->textScale, game::kLargeTextScale);
    EXPECT_TRUE(game::ReducedMotion(*s.scene));

    // Motion is left reduced; only the other two are switched back, to show that a second press
    // undoes the first.
    g.ToggleNumberStyle();
    g.ToggleLargeText();
    EXPECT_EQ(s.Million(), "1.50M");
    EXPECT_EQ(s.scene->textScale, 1.0f);
}

// The choices are saved: the next start has them again.
TEST(GameSettings, TheChoicesLastAcrossStarts) {
    auto store = engine::PreferenceStore::InMemory();
    // Kept from before the move, to prove later that the store handed to the second scene is the
    // very same object.
    engine::PreferenceStore* kept = store.get();
    {
        Settings first(std::move(store));
        GameSettings& g = first.Started();
        g.ToggleNumberStyle();
        g.ToggleReducedMotion();
        g.ToggleLargeText();
        // Taken back before the brace ends the first scene, which would otherwise destroy the
        // store along with its prefs.
        store = std::move(first.prefs);
    }
    EXPECT_EQ(DoubleUtilities::ToIdleNotation(1.5e6, engine::Culture::ByName("en-US")), "1.50M")
        << "a scene's end leaves the next one letters until its settings say otherwise";
    ASSERT_EQ(store.get(), kept);
    Settings second(std::move(store));
    second.Started();
    EXPECT_EQ(second.Shown(),
              (std::vector<std::string>{"NUMBERS 1.50e6", "MOTION REDUCED", "TEXT LARGE"}));
    EXPECT_EQ(second.Million(), "1.50e6");
    EXPECT_EQ(second.scene->textScale, game::kLargeTextScale);
    EXPECT_TRUE(game::ReducedMotion(*second.scene));
}

// A change of style writes every amount already on screen again, through the event the
// labels' owners follow.
TEST(GameSettings, AChangeOfNumberStyleIsRaisedOnce) {
    Settings s;
    GameSettings& g = s.Started();
    int raised = 0;
    engine::Connection watch = DoubleUtilities::onNotationChanged.Add([&] { ++raised; });
    g.ToggleNumberStyle();
    g.ToggleReducedMotion();  // not a change of style
    EXPECT_EQ(raised, 1);
    // Switching back is a change too, so it raises the event again: 2 in all.
    g.ToggleNumberStyle();
    EXPECT_EQ(raised, 2);
}
