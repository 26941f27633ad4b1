#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/run/GameRunner.h"
#include "engine/run/RunTestSupport.h"
#include "engine/text/IsoTime.h"
#include "engine/ui/Slider.h"
#include "game/GameRegistration.h"
#include "game/economy/DataManager.h"
#include "game/shell/UIManager.h"
#include "game/squad/ShopManager.h"

namespace {

// The game's real main scene, headless, on the save in `saveFile`.
std::unique_ptr<engine::GameRunner> StartMainScene(const std::filesystem::path& saveFile) {
    game::RegisterGameComponents();
    engine::RunOptions options;
    options.contentDir = PT_CONTENT_DIR;
    options.saveFile = saveFile;
    options.headless = true;
    options.seed = 1;
    options.language = "English";
    options.culture = "en-US";
    options.clockStart = engine::UtcTime(*engine::ParseIsoUtc("2026-12-23T06:00:00Z"));
    auto runner = std::make_unique<engine::GameRunner>(options);
    const std::string loaded = runner->Load();
    EXPECT_EQ(loaded, "");
    EXPECT_EQ(loaded.empty() ? runner->Begin() : loaded, "");
    return runner;
}

float PowerBar() {
    const game::UIManager* ui = game::UIManager::instance;
    return ui && ui->powerSlider ? ui->powerSlider->Value() : -1;
}

}  // namespace

// The power bar starts before the team power is computed in the main scene; it must still
// show the club's team at once, on a new game and when the club comes back.
TEST(PowerBar, ShowsTheSavedTeamFromTheFirstFrameOfEveryStart) {
    run_test::TempDir dir;
    const std::filesystem::path save = dir.path / "prefs.txt";
    int firstPower = 0;
    {
        auto game = StartMainScene(save);
        game->Frame();
        ASSERT_NE(game::DataManager::instance, nullptr);
        firstPower = game::DataManager::instance->totalTeamGen;
        ASSERT_GT(firstPower, 0) << "the first-run gift fields three players";
        EXPECT_EQ(PowerBar(), static_cast<float>(firstPower));
        // A fourth player bought and fielded makes the saved team stronger still.
        game::DataManager::instance->AddGoldDouble(1e6, game::GoldSource::Gifts);
        game::ShopManager::instance->UpgradeButtonClickedCallback(3, nullptr, nullptr);
        ASSERT_GT(game::DataManager::instance->totalTeamGen, firstPower);
        firstPower = game::DataManager::instance->totalTeamGen;
        EXPECT_EQ(PowerBar(), static_cast<float>(firstPower));
    }
    {
        auto again = StartMainScene(save);
        again->Frame();
        ASSERT_NE(game::DataManager::instance, nullptr);
        EXPECT_EQ(game::DataManager::instance->totalTeamGen, firstPower);
        EXPECT_EQ(PowerBar(), static_cast<float>(firstPower)) << "the bar after a restart";
    }
}
