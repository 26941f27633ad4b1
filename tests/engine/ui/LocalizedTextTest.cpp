#include <gtest/gtest.h>

#include "engine/text/Localisation.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {
constexpr std::string_view kSheet =
    "Key,English,Türkçe\n"
    "shop.title,Shop,Mağaza\n";
}  // namespace

TEST(LocalizedText, ShowsTheKeysTextAndFollowsTheLanguage) {
    Localisation loc;  // outlives the scene
    ASSERT_TRUE(loc.LoadSheetText("ui.csv", kSheet));
    engine::testing::UiTestScene ui;
    ui.scene.services.localisation = &loc;
    SceneObject& title = ui.scene.CreateObject("Title", &ui.canvas);
    Text& text = title.Add<Text>();
    text.text = "authored";
    title.Add<LocalizedText>().key = "shop.title";

    ui.scene.Start();
    EXPECT_EQ(text.text, "Shop");
    ASSERT_TRUE(loc.SetLanguage(Localisation::kTurkish));
    EXPECT_EQ(text.text, "Mağaza");

    title.Destroy();
    ui.scene.Step(0.1);
    // The listener went with the object: a change of language must not reach it.
    EXPECT_TRUE(loc.SetLanguage(Localisation::kEnglish));
}

TEST(LocalizedText, WithoutLocalisationTheTextStaysAsAuthored) {
    engine::testing::UiTestScene ui;
    SceneObject& title = ui.scene.CreateObject("Title", &ui.canvas);
    Text& text = title.Add<Text>();
    text.text = "authored";
    title.Add<LocalizedText>().key = "shop.title";
    ui.scene.Start();
    ui.scene.Step(0.1);
    EXPECT_EQ(text.text, "authored");
}
