/*
 * Loads and begins the game on construction, with a fixed seed and clock start, then lets a test
 * step it frame by frame and reach its objects by path.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/run/GameRunner.h"
#include "engine/text/IsoTime.h"
#include "engine/ui/RectTransform.h"
#include "game/GameRegistration.h"

namespace gametest {

// The game's real main scene, headless, on a new game with its save in memory.
struct MainScene {
    std::unique_ptr<engine::GameRunner> runner;

    explicit MainScene(const std::string& language = "English",
                       const std::string& culture = "en-US") {
        game::RegisterGameComponents();
        engine::RunOptions options;
        options.contentDir = PT_CONTENT_DIR;
        options.headless = true;
        options.seed = 1;
        options.language = language;
        options.culture = culture;
        options.clockStart = engine::UtcTime(*engine::ParseIsoUtc("2026-12-23T06:00:00Z"));
        runner = std::make_unique<engine::GameRunner>(options);
        const std::string loaded = runner->Load();
        EXPECT_EQ(loaded, "");
        // Begin runs only after a load without error; otherwise the load's message is carried
        // over, so both checks fail with the same text.
        const std::string begun = loaded.empty() ? runner->Begin() : loaded;
        EXPECT_EQ(begun, "");
    }
    engine::Scene& Scene() { return runner->GetScene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runner->Frame();
    }
    // A missing path fails the test, yet the root is returned so that the caller still gets a
    // valid reference.
    engine::SceneObject& At(const std::string& path) {
        engine::SceneObject* o = Scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : Scene().Root();
    }
};

}  // namespace gametest
