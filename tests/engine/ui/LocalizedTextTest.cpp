#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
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

// A label that showed a key and is then given a plain text (a slot's position code, then the
// name of the player put there) keeps that text through every later change of language, and
// can follow a key again afterwards.
TEST(LocalizedText, APlainTextOutlivesTheKeyItReplaced) {
    Localisation loc;
    ASSERT_TRUE(loc.LoadSheetText("ui.csv", kSheet));
    engine::testing::UiTestScene ui;
    ui.scene.services.localisation = &loc;
    SceneObject& title = ui.scene.CreateObject("Title", &ui.canvas);
    Text& text = title.Add<Text>();
    title.Add<LocalizedText>().key = "shop.title";
    ui.scene.Start();
    ASSERT_EQ(text.text, "Shop");

    ShowPlain(text, "Baran Öztürkmen");
    EXPECT_EQ(text.text, "Baran Öztürkmen");
    ASSERT_TRUE(loc.SetLanguage(Localisation::kTurkish));
    EXPECT_EQ(text.text, "Baran Öztürkmen");

    ShowLocalized(text, "shop.title");
    EXPECT_EQ(text.text, "Mağaza");
    ASSERT_TRUE(loc.SetLanguage(Localisation::kEnglish));
    EXPECT_EQ(text.text, "Shop");
}

// Every label listens to the language; each listener goes exactly once, as its label goes or
// as the scene closes, and the labels left keep following the language, each once per change.
TEST(LocalizedText, EachLabelsListenerIsRemovedOnceAsItGoes) {
    Localisation loc;
    ASSERT_TRUE(loc.LoadSheetText("ui.csv", kSheet));
    constexpr int kLabels = 3000;
    std::vector<Text*> labels;
    {
        engine::testing::UiTestScene ui;
        ui.scene.services.localisation = &loc;
        for (int i = 0; i < kLabels; ++i) {
            SceneObject& o = ui.scene.CreateObject("Label" + std::to_string(i), &ui.canvas);
            labels.push_back(&o.Add<Text>());
            o.Add<LocalizedText>().key = "shop.title";
        }
        ui.scene.Start();
        EXPECT_EQ(loc.ListenerCount(), static_cast<size_t>(kLabels));
        // Every other label goes: far more removals than the list compacts after.
        for (int i = 0; i < kLabels; i += 2) labels[static_cast<size_t>(i)]->Object().Destroy();
        ui.scene.Step(0.1);
        EXPECT_EQ(loc.ListenerCount(), static_cast<size_t>(kLabels / 2));
        ASSERT_TRUE(loc.SetLanguage(Localisation::kTurkish));
        int following = 0;
        for (int i = 1; i < kLabels; i += 2)
            following += labels[static_cast<size_t>(i)]->text == "Mağaza";
        EXPECT_EQ(following, kLabels / 2);
    }
    EXPECT_EQ(loc.ListenerCount(), 0u) << "the scene's close removes every listener left";
    EXPECT_TRUE(loc.SetLanguage(Localisation::kEnglish));  // reaches no label that is gone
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

// A label that code changes again and again shows each time the key's text as the sheets and
// the language have it then: a sheet loaded since, another language, another key given
// through the field, the arguments of the moment, and a key no sheet has.
TEST(LocalizedText, ShowsWhatTheSheetsSayNowAfterEveryChange) {
    Localisation loc;
    ASSERT_TRUE(loc.LoadSheetText("ui.csv",
                                  "Key,English,Türkçe\n"
                                  "economy.need,NEED {0},{0} GEREK\n"
                                  "shop.title,Shop,Mağaza\n"));
    engine::testing::UiTestScene ui;
    ui.scene.services.localisation = &loc;
    Text& label = ui.scene.CreateObject("Label", &ui.canvas).Add<Text>();
    ui.scene.Start();

    ShowLocalized(label, "economy.need", {"120"});
    EXPECT_EQ(label.text, "NEED 120");
    ShowLocalized(label, "economy.need", {"1.50k"});
    EXPECT_EQ(label.text, "NEED 1.50k");
    ASSERT_TRUE(loc.LoadSheetText("more.csv",
                                  "Key,English,Türkçe\n"
                                  "economy.need,MISSING {0},{0} EKSİK\n"));
    ShowLocalized(label, "economy.need", {"7"});
    EXPECT_EQ(label.text, "MISSING 7") << "the later sheet's row";
    ASSERT_TRUE(loc.SetLanguage(Localisation::kTurkish));
    EXPECT_EQ(label.text, "7 EKSİK");
    ShowLocalized(label, "economy.need", {"8"});
    EXPECT_EQ(label.text, "8 EKSİK");

    LocalizedText& localized = *label.Object().Get<LocalizedText>();
    localized.key = "shop.title";
    localized.Refresh();
    EXPECT_EQ(label.text, "Mağaza");

    LogCapture log;
    ShowLocalized(label, "no.such.key", {"1"});
    EXPECT_EQ(label.text, "no.such.key");
    ShowLocalized(label, "economy.need", std::vector<std::string>{"9"});
    EXPECT_EQ(label.text, "9 EKSİK");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missing localisation key \"no.such.key\""));
}
