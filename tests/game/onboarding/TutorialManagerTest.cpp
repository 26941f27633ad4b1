/*
 * Checks which of the five tutorial panels are shown, how they grow and shrink, and which keys
 * reach the store. A fixture builds the manager on a preference store, wires its panels and starts
 * the scene; the tests then call the manager's step methods and run scene time until the
 * animations have ended. One launch of the game passes its progress to the next through the store
 * alone, which is moved out of one scene and into the following one.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/core/Fields.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameTestScene.h"
#include "game/onboarding/OnboardingRegistration.h"
#include "game/onboarding/SaveKeys.h"
#include "game/onboarding/TutorialManager.h"

namespace {

using game::TutorialManager;

// The tutorial with its five panels, on a store that may hold an earlier run's keys.
struct TutorialScene : gametest::GameTestScene {
    // The scene authors the panels hidden; `introShown` and `panel5Shown` author them shown.
    explicit TutorialScene(std::unique_ptr<engine::PreferenceStore> store = nullptr,
                           bool panel5Shown = false, bool introShown = false)
        : GameTestScene("en-US", std::move(store)) {
        game::RegisterOnboardingTypes();
        tutorial = &scene->CreateObject("Tutorial").Add<TutorialManager>();
        for (int i = 0; i < 5; ++i) {
            panels[i] = &scene->CreateObject("Panel" + std::to_string(i + 1));
            // Panels 1 to 4 share one authored state and panel 5 has its own, because a start with
            // the intro seen treats the two groups differently.
            panels[i]->SetActive(i < 4 ? introShown : panel5Shown);
        }
        tutorial->tutorialPanel1 = panels[0];
        tutorial->tutorialPanel2 = panels[1];
        tutorial->tutorialPanel3 = panels[2];
        tutorial->tutorialPanel4 = panels[3];
        tutorial->tutorialPanel5 = panels[4];
        // Comes last: the manager needs its panel pointers, and the panels their authored state,
        // before its start code runs.
        scene->Start();
    }
    // Which panels are shown, 1 to 5.
    std::array<bool, 5> Shown() const {
        // Reads each panel's own flag, so a panel that is still shrinking counts as shown. Run
        // past the half second before comparing.
        std::array<bool, 5> out{};
        for (int i = 0; i < 5; ++i) out[i] = panels[i]->ActiveSelf();
        return out;
    }
    TutorialManager* tutorial = nullptr;
    std::array<engine::SceneObject*, 5> panels{};
};

// The tests look at whether a key exists, so the 1 stored here serves as a plain mark.
std::unique_ptr<engine::PreferenceStore> StoreWith(std::initializer_list<std::string_view> keys) {
    auto store = engine::PreferenceStore::InMemory();
    for (std::string_view k : keys) store->SetInt(k, 1);
    return store;
}

}  // namespace

TEST(Tutorial, ANewGameGrowsPanelOneFromNothingInHalfASecond) {
    TutorialScene t;
    ASSERT_TRUE(t.panels[0]->ActiveSelf());
    EXPECT_FLOAT_EQ(t.panels[0]->Scale().x, 0);
    t.Run(0.25);
    EXPECT_GT(t.panels[0]->Scale().x, 0.5f);
    // Brings the total to 0.55 s, just past the half second the growth takes, so the full size is
    // exact.
    t.Run(0.3);
    EXPECT_FLOAT_EQ(t.panels[0]->Scale().x, 1);
    EXPECT_EQ(TutorialManager::instance, t.tutorial);
}

TEST(Tutorial, TheFourIntroStepsOpenAndCloseInTurnAndSaveAtPanelFour) {
    TutorialScene t;
    t.Run(0.6);
    struct Step {
        // A pointer to a member function lets one loop press the four buttons in order, with the
        // expected state beside each.
        void (TutorialManager::*action)();
        std::array<bool, 5> shownAfter;
        bool tutorialSaved;
    };
    const Step steps[] = {
        {&TutorialManager::TutorailPanel2, {false, true, false, false, false}, false},
        {&TutorialManager::TutorailPanel3, {false, false, true, false, false}, false},
        {&TutorialManager::TutorailPanel4, {false, false, false, true, false}, true},
        {&TutorialManager::TutorailPanelOff, {false, false, false, false, false}, true},
    };
    for (const Step& s : steps) {
        (t.tutorial->*s.action)();
        // The old panel shrinks while the new one grows; both are still shown meanwhile.
        t.Run(0.6);
        EXPECT_EQ(t.Shown(), s.shownAfter);
        // The key must appear with the third step, which opens panel 4, and not earlier; closing
        // panel 4 then leaves it in place.
        EXPECT_EQ(t.prefs->HasKey(game::kTutorialKey), s.tutorialSaved);
    }
    // The intro and the match panel are saved under separate keys, so finishing one must not mark
    // the other as seen.
    EXPECT_FALSE(t.prefs->HasKey(game::kTutorialMatchKey));
}

TEST(Tutorial, AGameClosedBeforePanelFourStartsAgainAtPanelOneButNotOnceFourWasShown) {
    // Closed at panel 3: nothing saved, the next start shows panel 1 again.
    auto store = engine::PreferenceStore::InMemory();
    {
        TutorialScene first(std::move(store));
        first.tutorial->TutorailPanel2();
        // Called with no time run since panel 2 was opened, so this also covers a player who
        // presses on before the animations end.
        first.tutorial->TutorailPanel3();
        first.Run(0.6);
        EXPECT_FALSE(first.prefs->HasKey(game::kTutorialKey));
        // The scene owns the store, so it has to be taken back before `first` is destroyed at the
        // end of the block.
        store = std::move(first.prefs);
    }
    {
        TutorialScene again(std::move(store));
        EXPECT_TRUE(again.panels[0]->ActiveSelf());
        // This time it gets to panel 4 and the game closes there.
        again.tutorial->TutorailPanel2();
        again.tutorial->TutorailPanel3();
        again.tutorial->TutorailPanel4();
        again.Run(0.6);
        store = std::move(again.prefs);
    }
    TutorialScene last(std::move(store));
    EXPECT_EQ(last.Shown(), (std::array<bool, 5>{false, false, false, false, false}));
}

TEST(Tutorial, WithTheIntroSeenPanelsOneToFourHideAndPanelFiveKeepsItsAuthoredState) {
    for (bool authoredShown : {false, true}) {
        // The intro panels are authored shown here; were they authored hidden, the test would pass
        // even if the manager never hid them.
        TutorialScene t(StoreWith({game::kTutorialKey}), authoredShown, /*introShown=*/true);
        EXPECT_EQ(t.Shown(), (std::array<bool, 5>{false, false, false, false, authoredShown}));
        EXPECT_FLOAT_EQ(t.panels[4]->Scale().x, 1) << "panel 5 is not animated at start";
    }
}

TEST(Tutorial, TheMatchPanelOpensAtTheFirstMatchAndItsDismissalIsSaved) {
    TutorialScene t(StoreWith({game::kTutorialKey}));
    t.tutorial->TutorailPanel5();
    EXPECT_TRUE(t.panels[4]->ActiveSelf());
    EXPECT_FLOAT_EQ(t.panels[4]->Scale().x, 0);
    t.Run(0.6);
    EXPECT_FLOAT_EQ(t.panels[4]->Scale().x, 1);
    EXPECT_FALSE(t.prefs->HasKey(game::kTutorialMatchKey)) << "shown is not yet seen";
    // Its button (or a second match start while it is up) dismisses it with the shrink.
    t.tutorial->TutorailPanel5();
    // Checked before any time runs: the key is written at the dismissal itself, not when the
    // shrink ends.
    EXPECT_TRUE(t.prefs->HasKey(game::kTutorialMatchKey));
    t.Run(0.45);
    EXPECT_TRUE(t.panels[4]->ActiveSelf()) << "still shrinking";
    EXPECT_LT(t.panels[4]->Scale().x, 0.6f);
    // The two runs add up to 0.55 s, so the panel must switch off between 0.45 s and 0.55 s.
    t.Run(0.1);
    EXPECT_FALSE(t.panels[4]->ActiveSelf());
}

TEST(Tutorial, ASecondTutorialManagerDestroysItsOwnObject) {
    TutorialScene t;
    auto& second = t.scene->CreateObject("Second");
    second.Add<TutorialManager>();
    // The frame lets the removal take effect. Afterwards the object is looked up by name, since
    // `second` may no longer refer to anything.
    t.Frame();
    EXPECT_EQ(TutorialManager::instance, t.tutorial);
    EXPECT_EQ(t.scene->Find("Second"), nullptr);
}
