#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Collider2D.h"
#include "engine/input/UiPointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTestScene.h"
#include "game/economy/BonusParticle.h"
#include "game/economy/BonusParticlesManager.h"
#include "game/economy/DataManager.h"
#include "game/economy/EconomyRegistration.h"
#include "game/economy/InputManager.h"
#include "game/economy/Pitch.h"

using namespace game;

namespace {

// The pitch at the world's origin under the default camera, with the three components that
// answer a tap and a floating-text template.
struct PitchScene : gametest::GameTestScene {
    PitchScene() {
        engine::TypeRegistry::Get().RegisterComponent<engine::Text>("Text");
        RegisterEconomyTypes();
        dataManager = &scene->CreateObject("DataManager").Add<DataManager>();
        scene->CreateObject("InputManager").Add<InputManager>();
        engine::SceneObject& pitchObject = scene->CreateObject("Pitch");
        pitch = &pitchObject.Add<Pitch>();
        renderer = &scene->CreateObject("PitchRenderer", &pitchObject);
        renderer->SetTag("Stadium");
        renderer->Add<engine::Collider2D>().size = {4, 4};
        pitch->pitchRenderer = renderer;
        engine::SceneObject& other = scene->CreateObject("Bench");
        other.SetPosition({0, 6, 0});
        other.Add<engine::Collider2D>().size = {2, 2};  // no tag

        engine::SceneObject& particles = scene->CreateObject("BonusParticles");
        bonus = &particles.Add<BonusParticlesManager>();
        engine::SceneObject& templ = scene->CreateObject("BonusTemplate", &particles);
        templ.SetActive(false);
        auto& text = templ.Add<engine::Text>();
        templ.Add<BonusParticle>().bonusText = &text;
        bonus->bonusParticleTemplate = &templ;
        bonus->carrotManager = dataManager;
        scene->Start();
    }
    // A finger down at a reference-screen point this frame.
    void Touch(engine::Vec2 at, int id = 1) {
        scene->Input().touches.push_back({id, engine::TouchPhase::Began, at});
    }
    std::vector<engine::SceneObject*> ShownTexts() {
        std::vector<engine::SceneObject*> shown;
        for (const auto& c : bonus->Object().Children())
            if (c->ActiveSelf() && c->Name() == "BonusTemplate" && c.get() != templ())
                shown.push_back(c.get());
        return shown;
    }
    engine::SceneObject* templ() const { return bonus->bonusParticleTemplate; }

    DataManager* dataManager = nullptr;
    Pitch* pitch = nullptr;
    engine::SceneObject* renderer = nullptr;
    BonusParticlesManager* bonus = nullptr;
    const engine::Vec2 centre{540, 960};
};

}  // namespace

TEST(PitchTap, OneTapRaisesTheThreeEventsInOrderAndPaysOnce) {
    PitchScene s;
    std::vector<std::string> order;
    engine::Connection a = InputManager::onPitchClicked.Add([&] { order.push_back("pitch"); });
    engine::Connection b = InputManager::onGoldClicked.Add([&] { order.push_back("gold"); });
    engine::Connection c = InputManager::onPitchClickedPosition.Add([&](engine::Vec2 p) {
        order.push_back("position");
        EXPECT_NEAR(p.x, 0, 1e-4);
        EXPECT_NEAR(p.y, 0, 1e-4);
    });
    engine::Connection d = Pitch::onPitchClickedQuest.Add([&] { order.push_back("quest"); });
    s.Touch(s.centre);
    s.Frame();
    // The pitch's own handler (subscribed at creation) raises the quest event inside the first.
    EXPECT_EQ(order, (std::vector<std::string>{"quest", "pitch", "gold", "position"}));
    EXPECT_EQ(s.dataManager->totalGoldText, 5001);
    // Set to 1.3, then the bounce down has run for the rest of the frame.
    EXPECT_GT(s.renderer->Scale().x, 1.28f);
    EXPECT_LT(s.renderer->Scale().x, 1.3f);
    EXPECT_EQ(s.ShownTexts().size(), 1u);
}

// A finger goes to the UI or to the pitch, never to both, and the screen as it stood when the
// frame began decides: a button over the pitch taken away in the middle of the frame (here by
// another finger's click) still takes the finger that came down on it.
TEST(PitchTap, AFingerTheUiTookIsNoTapEvenWhenTheUiGoesInTheSameFrame) {
    PitchScene s;
    engine::RegisterInputComponents();
    s.scene->CreateObject("EventSystem").Add<engine::EventSystem>();
    engine::SceneObject& canvas = s.scene->CreateObject("Canvas");
    canvas.Add<engine::Canvas>();
    canvas.Add<engine::RectTransform>();
    auto button = [&](const char* name, engine::Rect r) -> engine::Button& {
        engine::SceneObject& o = s.scene->CreateObject(name, &canvas);
        auto& rt = o.Add<engine::RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({r.x, r.y});
        rt.SetSizeDelta({r.width, r.height});
        o.Add<engine::Image>();
        return o.Add<engine::Button>();
    };
    engine::Button& overPitch = button("OverPitch", {440, 860, 200, 200});
    engine::Button& close = button("Close", {0, 0, 200, 200});
    engine::Connection closing = close.onClick.Add([&] { overPitch.Object().SetActive(false); });
    s.scene->Input().touches = {{1, engine::TouchPhase::Began, {100, 100}}};
    s.Frame();
    ASSERT_TRUE(close.pressed);
    // The finger on the overlay is listed first: it is looked up before the other finger's
    // release clicks the overlay away.
    s.scene->Input().touches = {{2, engine::TouchPhase::Began, s.centre},
                                {1, engine::TouchPhase::Ended, {100, 100}}};
    s.Frame();
    EXPECT_FALSE(overPitch.Object().ActiveSelf()) << "the close button was clicked";
    EXPECT_EQ(s.dataManager->totalGoldText, 5000) << "the overlay took the finger, not the pitch";
    EXPECT_TRUE(s.ShownTexts().empty());
    // With the overlay gone, the next finger there taps the pitch.
    s.scene->Input().touches = {{3, engine::TouchPhase::Began, s.centre}};
    s.Frame();
    EXPECT_EQ(s.dataManager->totalGoldText, 5001);
}

TEST(PitchTap, TouchAlsoReportedAsMousePressIsOneTap) {
    PitchScene s;
    s.Touch(s.centre);
    s.scene->Input().mouseWentDown = true;
    s.scene->Input().mousePosition = s.centre;
    s.Frame();
    EXPECT_EQ(s.dataManager->totalGoldText, 5001);
}

TEST(PitchTap, MouseAloneIsATap) {
    PitchScene s;
    s.scene->Input().mouseWentDown = true;
    s.scene->Input().mousePosition = s.centre;
    s.Frame();
    EXPECT_EQ(s.dataManager->totalGoldText, 5001);
}

TEST(PitchTap, MissesAndUntaggedCollidersRaiseNothing) {
    PitchScene s;
    int quests = 0;
    engine::Connection q = Pitch::onPitchClickedQuest.Add([&] { ++quests; });
    s.Touch({540, 1700});                                     // far below the pitch
    s.Touch(s.scene->MainCamera().WorldToScreen({0, 6}), 2);  // the untagged bench
    s.Frame();
    EXPECT_EQ(s.dataManager->totalGoldText, 5000);
    EXPECT_EQ(quests, 0);
    EXPECT_TRUE(s.ShownTexts().empty());
    EXPECT_FLOAT_EQ(s.renderer->Scale().x, 1.0f);
}

TEST(PitchTap, TwoFingersAreTwoTapsAndAHeldFingerIsNone) {
    PitchScene s;
    s.Touch(s.centre, 1);
    s.Touch({560, 980}, 2);
    s.Frame();
    EXPECT_EQ(s.dataManager->totalGoldText, 5002);
    EXPECT_EQ(s.ShownTexts().size(), 2u);
    s.Frame();  // both fingers stay down
    s.Frame();
    EXPECT_EQ(s.dataManager->totalGoldText, 5002);
}

TEST(PitchTap, FloatingTextShowsTheTapIncomeForOneSecondAndIsReused) {
    PitchScene s;
    s.prefs->SetInt("Increment", 5);
    s.dataManager->GetCurrentMultiplier();
    s.Touch(s.centre);
    s.Frame();
    ASSERT_EQ(s.ShownTexts().size(), 1u);
    engine::SceneObject* text = s.ShownTexts()[0];
    EXPECT_EQ(text->Get<engine::Text>()->text, "+5");
    s.Run(0.9);
    EXPECT_TRUE(text->ActiveSelf());
    EXPECT_GT(text->WorldPosition().y, 0.5f) << "it rises";
    s.Run(0.2);
    EXPECT_FALSE(text->ActiveSelf());
    EXPECT_EQ(s.bonus->bonusParticlesPool->CountKept(), 1u);
    s.Touch(s.centre);
    s.Frame();
    EXPECT_EQ(s.ShownTexts(), std::vector<engine::SceneObject*>{text}) << "taken from the pool";
    EXPECT_EQ(s.bonus->bonusParticlesPool->CountAll(), 1u);
}

TEST(PitchTap, PitchBouncesDownAndBackAndRestartsOnEveryTap) {
    PitchScene s;
    s.Touch(s.centre);
    s.Frame();
    s.Run(0.15);
    EXPECT_LT(s.renderer->Scale().x, 1.2f);
    s.Touch(s.centre);
    s.Frame();
    EXPECT_GT(s.renderer->Scale().x, 1.25f) << "restarted from 1.3";
    s.Run(0.4);
    EXPECT_FLOAT_EQ(s.renderer->Scale().x, 1.3f);
}

// With reduced motion a tap still pays and shows its "+1", but the pitch does not bounce and
// the text fades where it appeared instead of rising.
TEST(PitchTap, ReducedMotionPaysWithoutABounceOrARisingText) {
    PitchScene s;
    s.prefs->SetInt("ReducedMotion", 1);
    s.Touch(s.centre);
    s.Frame();
    EXPECT_EQ(s.dataManager->totalGoldText, 5001);
    EXPECT_FLOAT_EQ(s.renderer->Scale().x, 1.0f);
    ASSERT_EQ(s.ShownTexts().size(), 1u);
    engine::SceneObject& text = *s.ShownTexts()[0];
    const engine::Vec3 at = text.Position();
    s.Run(0.5);
    EXPECT_FLOAT_EQ(s.renderer->Scale().x, 1.0f);
    EXPECT_EQ(text.Position().y, at.y) << "no rise";
    EXPECT_LT(text.Get<engine::Text>()->color.a, 1.0f) << "it still fades";
}
