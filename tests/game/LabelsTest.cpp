#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/run/GameRunner.h"
#include "engine/run/RunTestSupport.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/IsoTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameRegistration.h"

namespace {

// The game's real main scene, headless, on a save prepared beforehand.
struct Game {
    run_test::TempDir dir;
    std::unique_ptr<engine::GameRunner> runner;

    explicit Game(const std::vector<std::pair<std::string, std::string>>& saved) {
        game::RegisterGameComponents();
        if (!saved.empty()) {
            auto store = engine::PreferenceStore::Open(dir / "save.db");
            for (const auto& [key, value] : saved) {
                // The gold is saved as text; other whole numbers as integers, the rest as texts.
                if (key != "Carrots" && !value.empty() &&
                    value.find_first_not_of("-0123456789") == std::string::npos)
                    store->SetInt(key, std::stoi(value));
                else
                    store->SetString(key, value);
            }
            store->Save();
        }
        engine::RunOptions options;
        options.contentDir = PT_CONTENT_DIR;
        options.saveFile = dir / "save.db";
        options.headless = true;
        options.seed = 1;
        options.language = "English";
        options.culture = "en-US";
        options.clockStart = engine::UtcTime(*engine::ParseIsoUtc("2026-12-23T06:00:00Z"));
        runner = std::make_unique<engine::GameRunner>(options);
        EXPECT_EQ(runner->Load(), "");
        EXPECT_EQ(runner->Begin(), "");
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) runner->Frame();
    }
    std::string TextAt(const std::string& path) {
        engine::SceneObject* o = runner->GetScene().Find(path);
        const engine::Text* t = o ? o->Get<engine::Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    // Presses the button as a player can: it must be on screen and pressable.
    void Click(const std::string& path) {
        engine::SceneObject* o = runner->GetScene().Find(path);
        engine::Button* b = o ? o->Get<engine::Button>() : nullptr;
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->IsInteractable()) << path;
        b->Click();
    }
};

constexpr const char* kPrice =
    "Canvas/Panels/ClubHousePanel/Content/UpgradeButton/IncrementPriceText";
constexpr const char* kCps = "Canvas/TopBar/CpsCounter/CpsText";
constexpr const char* kTeamCard = "Canvas/Panels/ElevenPanel/MyTeam/Content/PlayerCard0";

}  // namespace

// What a label must show after each situation that once left it telling something else.
TEST(Labels, EachLabelTellsTheTruthAfterTheSituationsThatOnceFooledIt) {
    struct Case {
        const char* situation;
        std::vector<std::pair<std::string, std::string>> saved;
        std::function<void(Game&)> act;
        std::string path;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"a new game at start", {}, [](Game& g) { g.Seconds(0.1); }, kPrice, "500"},
        {"the first income reading of a new game",
         {},
         [](Game& g) { g.Seconds(0.1); },
         kCps,
         "0 cps"},
        {"the club house repair of a harmed club",
         {{"Carrots", "100"}, {"FreePlayer", "1"}},
         [](Game& g) {
             g.Click("Canvas/TopBar/SettingsButton");
             g.Seconds(0.3);
             g.Click("Canvas/Panels/SettingsPanel/Content/FixPanel/ClaimButton");
         },
         kPrice,
         "1.49M"},  // 5000 x 298
        {"a restart 20 s into a doubling of tap income 3",
         {{"Carrots", "100"},
          {"FreePlayer", "1"},
          {"Increment", "6"},
          {"OldGoldIncrement", "3"},
          {"IsDoubleActive", "1"},
          {"DoubleStartTime", "2026-12-23T05:59:40Z"}},
         [](Game& g) { g.Seconds(0.1); },
         kPrice,
         "1.50k"},  // 500 x 3, not 1000 x 6
        {"the end of that doubling",
         {{"Carrots", "100"},
          {"FreePlayer", "1"},
          {"Increment", "6"},
          {"OldGoldIncrement", "3"},
          {"IsDoubleActive", "1"},
          {"DoubleStartTime", "2026-12-23T05:59:40Z"}},
         [](Game& g) { g.Seconds(41); },
         kPrice,
         "1.50k"},
        {"an upgrade from the first-eleven list",
         {},
         [](Game& g) {
             g.Click("Canvas/BottomBar/ElevenButton");
             g.Seconds(0.4);
             g.Click(std::string(kTeamCard) + "/UpgradeButton");
         },
         std::string(kTeamCard) + "/SubtitleText",
         "LEVEL 2 (+2.31 Cps)"},
        {"a player the club cannot pay for yet",
         {{"Carrots", "100"}, {"FreePlayer", "1"}},
         [](Game& g) { g.Seconds(0.1); },
         "Canvas/Panels/ShopPanel/AllPlayers/Content/PlayerCard3/UpgradeButton/BuyButton/Label",
         "NEED 260"},  // 360 asked, 100 held
        {"a gift of 500k gold",
         {{"Carrots", "0"}, {"FreePlayer", "1"}},
         [](Game& g) {
             g.Click("Canvas/TopBar/InboxButton");
             g.Seconds(0.3);
             g.Click("Canvas/Panels/InboxPanel/Content/UpdateGift/ClaimButton");
             g.Seconds(1.0);
         },
         kCps,
         "0 cps"},  // no player owned: nothing earned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        Game game(c.saved);
        c.act(game);
        EXPECT_EQ(game.TextAt(c.path), c.shown);
    }
}

namespace {

// Whether a pop-up panel of the main screen is open: shown, and not shrunk away.
bool IsOpen(Game& g, const std::string& path) {
    engine::SceneObject* o = g.runner->GetScene().Find(path);
    return o && o->ActiveInHierarchy() && o->scale.x > 0.5f;
}

void Escape(Game& g) {
    g.runner->GetScene().Input().keysDown.push_back("Escape");
    g.Seconds(0.5);
}

}  // namespace

TEST(Panels, OpeningAPanelClosesTheOthersAndEscapeClosesTheOneOnTop) {
    struct Step {
        const char* press;  // a button of the main screen
        const char* open;   // the one panel open afterwards
    };
    const char* const panels[] = {"Canvas/Panels/SettingsPanel", "Canvas/Panels/InboxPanel",
                                  "Canvas/Panels/QuestPanel", "Canvas/Panels/ClubHousePanel",
                                  "Canvas/Panels/Supporters/FansPanel"};
    const char* const sheets[] = {"Canvas/Panels/ShopPanel", "Canvas/Panels/ElevenPanel"};
    const Step steps[] = {
        {"Canvas/TopBar/SettingsButton", "Canvas/Panels/SettingsPanel"},
        {"Canvas/TopBar/InboxButton", "Canvas/Panels/InboxPanel"},
        {"Canvas/Panels/Supporters/FansButton", "Canvas/Panels/Supporters/FansPanel"},
        {"Canvas/BottomBar/ShopButton", "Canvas/Panels/ShopPanel"},
        {"Canvas/TopBar/QuestButton", "Canvas/Panels/QuestPanel"},
        {"Canvas/BottomBar/ElevenButton", "Canvas/Panels/ElevenPanel"},
        {"Canvas/BottomBar/HouseButton", "Canvas/Panels/ClubHousePanel"}};
    Game g({{"Carrots", "100"}, {"FreePlayer", "1"}, {"Tutorial", "1"}});
    g.Seconds(0.1);
    auto openNow = [&] {
        std::vector<std::string> open;
        for (const char* p : panels)
            if (IsOpen(g, p)) open.push_back(p);
        for (const char* s : sheets) {
            engine::SceneObject* o = g.runner->GetScene().Find(s);
            if (o && o->Rect() && o->Rect()->anchoredPosition.x == 0) open.push_back(s);
        }
        return open;
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press);
        g.Click(s.press);
        g.Seconds(0.5);
        EXPECT_EQ(openNow(), std::vector<std::string>{s.open}) << "one panel at a time";
    }
    // Escape closes the club house panel on top, then finds nothing more to close.
    Escape(g);
    EXPECT_TRUE(openNow().empty());
    Escape(g);
    EXPECT_TRUE(openNow().empty()) << "on the main screen Escape does nothing";
    // A sheet of the bottom menu closes on Escape too.
    g.Click("Canvas/BottomBar/ShopButton");
    g.Seconds(0.5);
    Escape(g);
    EXPECT_TRUE(openNow().empty());
}
