#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/SavedGame.h"

namespace {

using Game = gametest::SavedGame;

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
