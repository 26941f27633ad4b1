#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Culture.h"
#include "engine/text/Localisation.h"
#include "engine/ui/Text.h"

namespace gametest {

// A scene with an in-memory store, a manual clock, a culture and the game's own localisation
// sheets (in English), as the game's components expect to find them. Tests add objects, then
// Start().
struct GameTestScene {
    explicit GameTestScene(std::string_view cultureName = "en-US",
                           std::unique_ptr<engine::PreferenceStore> store = nullptr)
        : prefs(store ? std::move(store) : engine::PreferenceStore::InMemory()) {
        for (const auto& sheet : std::filesystem::directory_iterator(
                 std::filesystem::path(PT_CONTENT_DIR) / "localisation"))
            if (sheet.path().extension() == ".csv") localisation.LoadSheet(sheet.path());
        clock.Set(engine::UtcTime{std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}} +
                  std::chrono::hours(6));
        scene = std::make_unique<engine::Scene>(clock, 7);
        scene->services.prefs = prefs.get();
        scene->services.culture = &engine::Culture::ByName(cultureName);
        scene->services.localisation = &localisation;
    }

    engine::Text& Label(const std::string& name) {
        return scene->CreateObject(name).Add<engine::Text>();
    }
    // Runs frames of 1/60 s for the given game time, moving the clock along.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) Frame();
    }
    void Frame() {
        clock.AdvanceSeconds(1.0 / 60);
        scene->Step(1.0 / 60);
        scene->Input().EndFrame();
    }

    // Declared before the scene, which it must outlive.
    engine::Localisation localisation;
    engine::ManualClock clock;
    std::unique_ptr<engine::PreferenceStore> prefs;
    std::unique_ptr<engine::Scene> scene;
};

}  // namespace gametest
