#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/run/GameRunner.h"
#include "engine/run/RunTestSupport.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/IsoTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameRegistration.h"

namespace gametest {

// The game's real main scene, headless, on a save folder prepared beforehand; it can be
// started again on the same folder, as a player coming back does.
struct SavedGame {
    run_test::TempDir dir;
    std::unique_ptr<engine::GameRunner> runner;
    std::pair<int, int> window;

    // `saved`: the gold ("Carrots") is saved as text, other whole numbers as integers, the
    // rest as texts. `language`: as --language gives it, or empty when none is given.
    // `window`: the headless window's size in pixels, whose shape chooses the frame (0 x 0:
    // the portrait frame's own).
    explicit SavedGame(const std::vector<std::pair<std::string, std::string>>& saved,
                       const std::string& language = "English", std::pair<int, int> window = {0, 0})
        : window(window) {
        game::RegisterGameComponents();
        if (!saved.empty()) {
            auto store = engine::PreferenceStore::Open(dir / "save.db");
            for (const auto& [key, value] : saved) {
                if (key != "Carrots" && !value.empty() &&
                    value.find_first_not_of("-0123456789") == std::string::npos)
                    store->SetInt(key, std::stoi(value));
                else
                    store->SetString(key, value);
            }
            store->Save();
        }
        Start(language);
    }
    // Closes the running game (it saves) and starts it again on the same save folder.
    void Start(const std::string& language) {
        runner.reset();
        engine::RunOptions options;
        options.contentDir = PT_CONTENT_DIR;
        options.saveFile = dir / "save.db";
        options.headless = true;
        options.seed = 1;
        options.language = language;
        options.culture = "en-US";
        options.clockStart = engine::UtcTime(*engine::ParseIsoUtc("2026-12-23T06:00:00Z"));
        std::tie(options.windowWidth, options.windowHeight) = window;
        runner = std::make_unique<engine::GameRunner>(options);
        EXPECT_EQ(runner->Load(), "");
        EXPECT_EQ(runner->Begin(), "");
    }
    engine::Scene& Scene() { return runner->GetScene(); }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) runner->Frame();
    }
    std::string TextAt(const std::string& path) {
        engine::SceneObject* o = Scene().Find(path);
        const engine::Text* t = o ? o->Get<engine::Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    bool ActiveAt(const std::string& path) {
        engine::SceneObject* o = Scene().Find(path);
        return o && o->ActiveInHierarchy();
    }
    // Presses the button as a player can: it must be on screen and pressable.
    void Click(const std::string& path) {
        engine::SceneObject* o = Scene().Find(path);
        engine::Button* b = o ? o->Get<engine::Button>() : nullptr;
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->IsInteractable()) << path;
        b->Click();
    }
    // The key goes down in the next frame; then half a second passes.
    void Key(const std::string& name) {
        Scene().Input().keysDown.push_back(name);
        Seconds(0.5);
    }
};

}  // namespace gametest
