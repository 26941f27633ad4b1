/*
 * Plays the game from a chosen save through tables of situations and compares the words its labels
 * then show with the expected ones. Each case builds its own game from the saved key and value
 * pairs, so nothing carries over from one case to the next. The first test acts once and reads one
 * label; the second keeps one game running and reads the countdown at several moments. Both move
 * time only through the game's clock, so the save's times and the seconds that are run decide
 * every reading.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/SavedGame.h"

namespace {

using Game = gametest::SavedGame;

// Several cases read this without a click that opens the club house panel, so the text has to be
// right before the player asks for the panel.
constexpr const char* kPrice =
    "Canvas/Panels/ClubHousePanel/Content/UpgradeButton/IncrementPriceText";
constexpr const char* kCps = "Canvas/TopBar/CpsCounter/CpsText";
constexpr const char* kTeamCard = "Canvas/Panels/ElevenPanel/MyTeam/Content/PlayerCard0";
constexpr const char* kLevelLine = "Canvas/Panels/ClubHousePanel/Content/ClubHouseLevelText";

// A save of a club whose gold doubling of tap income 3 started 20 s before the clock's start.
const std::vector<std::pair<std::string, std::string>> kRestartInDoubling = {
    {"Carrots", "100"},      {"FreePlayer", "1"},
    {"Increment", "6"},      {"OldGoldIncrement", "3"},
    {"IsDoubleActive", "1"}, {"DoubleStartTime", "2026-12-23T05:59:40Z"}};

}  // namespace

// What a label must show after each situation that once left it telling something else.
TEST(Labels, EachLabelTellsTheTruthAfterTheSituationsThatOnceFooledIt) {
    struct Case {
        const char* situation;
        // Stored keys and values the game starts from; an empty list gives a new game. Carrots
        // holds the gold: with 100 saved, a player priced at 360 shows NEED 260.
        std::vector<std::pair<std::string, std::string>> saved;
        // Runs once the game is built. The loop adds no time of its own, so an action has to run
        // whatever seconds its label needs; one that ends on a click expects the label to be right
        // at once.
        std::function<void(Game&)> act;
        std::string path;
        std::string shown;
    };
    // In the doubling saves Increment holds the doubled 6 and OldGoldIncrement the plain 3. Price
    // and level have to follow the 3, while the tap line names both. The save's doubling began 20
    // s before the clock's start, so running 41 s puts it at 61 s, past its one minute.
    const std::vector<Case> cases = {
        {"a new game at start", {}, [](Game& g) { g.Seconds(0.1); }, kPrice, "500"},
        // Before a second is counted: what the gifted players pay a second, not 0.
        {"the first income reading of a new game",
         {},
         [](Game& g) { g.Seconds(0.1); },
         kCps,
         "11.81 cps"},
        {"the club house repair of a harmed club",
         {{"Carrots", "100"}, {"FreePlayer", "1"}},
         [](Game& g) {
             // The button to claim is inside the settings panel, so the panel is opened and given
             // 0.3 s before the second click.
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
             // The path constant is a plain character pointer, so it has to become a string before
             // the button's name can be joined to it.
             g.Click(std::string(kTeamCard) + "/UpgradeButton");
         },
         std::string(kTeamCard) + "/SubtitleText",
         "LEVEL 2 (+2.31 Cps)"},
        {"a player the club cannot pay for yet",
         {{"Carrots", "100"}, {"FreePlayer", "1"}},
         [](Game& g) { g.Seconds(0.1); },
         "Canvas/Panels/ShopPanel/AllPlayers/Content/PlayerCard3/UpgradeButton/BuyButton/Label",
         "NEED 260"},  // 360 asked, 100 held
        {"the club house line of a new game",
         {},
         [](Game& g) { g.Seconds(0.1); },
         kLevelLine,
         "LEVEL 1 · TAP 1 → 2"},
        {"the club house line after an upgrade",
         {},
         [](Game& g) {
             // No gold needs saving for this: a new club can already pay the 500 of its first
             // upgrade.
             g.Click("Canvas/BottomBar/HouseButton");
             g.Seconds(0.6);
             g.Click("Canvas/Panels/ClubHousePanel/Content/UpgradeButton");
         },
         kLevelLine,
         "LEVEL 2 · TAP 2 → 3"},
        {"the club house line after the repair",
         {{"Carrots", "100"}, {"FreePlayer", "1"}},
         [](Game& g) {
             g.Click("Canvas/TopBar/SettingsButton");
             g.Seconds(0.3);
             g.Click("Canvas/Panels/SettingsPanel/Content/FixPanel/ClaimButton");
         },
         kLevelLine,
         "LEVEL 298 · TAP 298 → 299"},
        {"the club house line after a restart during a doubling", kRestartInDoubling,
         [](Game& g) { g.Seconds(0.1); }, kLevelLine, "LEVEL 3 · TAP 3, DOUBLED TO 6"},
        {"the club house line at the end of that doubling", kRestartInDoubling,
         [](Game& g) { g.Seconds(41); }, kLevelLine, "LEVEL 3 · TAP 3 → 4"},
        {"the club house line once a doubling is bought",
         {},
         [](Game& g) {
             g.Click("Canvas/BottomBar/HouseButton");
             g.Seconds(0.6);
             g.Click("Canvas/Panels/ClubHousePanel/Content/GoldDoubleButton");
         },
         kLevelLine,
         "LEVEL 1 · TAP 1, DOUBLED TO 2"},
        {"the repair during a doubling", kRestartInDoubling,
         [](Game& g) {
             // The repair has to raise the plain tap income to 298 and leave the running doubling
             // on, hence 2 x 298 = 596.
             g.Click("Canvas/TopBar/SettingsButton");
             g.Seconds(0.3);
             g.Click("Canvas/Panels/SettingsPanel/Content/FixPanel/ClaimButton");
         },
         kLevelLine, "LEVEL 298 · TAP 298, DOUBLED TO 596"},
        {"the club house line in Turkish",
         {},
         [](Game& g) {
             // The language changes after the game is built, so the label has to pick up the new
             // sheet text while running, not only at start.
             g.Scene().services.localisation->SetLanguage("Türkçe");
             g.Seconds(0.1);
         },
         kLevelLine,
         "SEVİYE 1 · DOKUNUŞ 1 → 2"},
        {"a gift of 500k gold",
         {{"Carrots", "0"}, {"FreePlayer", "1"}},
         [](Game& g) {
             g.Click("Canvas/TopBar/InboxButton");
             g.Seconds(0.3);
             g.Click("Canvas/Panels/InboxPanel/Content/UpdateGift/ClaimButton");
             // A whole second passes after the claim, so a reading that counted the gift as income
             // would have time to show it.
             g.Seconds(1.0);
         },
         kCps,
         "0 cps"},  // no player owned: nothing earned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        Game game(c.saved);
        c.act(game);
        // A mismatch does not stop the loop, so one run reports every label that is wrong, each
        // with its situation.
        EXPECT_EQ(game.TextAt(c.path), c.shown);
    }
}
// The main screen's countdown of a running gold doubling, moment by moment; an empty text
// means the countdown is not on screen.
TEST(Labels, AGoldDoublingCountsDownOnTheMainScreenUntilItEnds) {
    constexpr const char* kBadge = "Canvas/GoldDoubling/Badge";
    constexpr const char* kCountdown = "Canvas/GoldDoubling/Badge/CountdownText";
    struct Moment {
        double after;  // seconds since the previous moment
        std::string shown;
    };
    struct Case {
        const char* situation;
        std::vector<std::pair<std::string, std::string>> saved;
        // Runs before the first moment, and the time it takes is not part of the moments' sum. A
        // doubling bought by its last click therefore counts from that click.
        std::function<void(Game&)> begin;
        std::vector<Moment> moments;
    };
    // Seconds left are rounded up: 0.1 s after the restart 39.9 s remain and the text says 0:40.
    // The bought doubling is read at 0.1, 1.1, 31.1 and 60.1 s, the last just past its minute. The
    // doubling that had ended began 120 s before the clock's start.
    const std::vector<Case> cases = {
        {"a new game", {}, [](Game&) {}, {{0.1, ""}, {60, ""}}},
        {"a restart 20 s into a doubling",
         kRestartInDoubling,
         [](Game&) {},
         {{0.1, "2X TAPS 0:40"}, {1.0, "2X TAPS 0:39"}, {29, "2X TAPS 0:10"}, {10.5, ""}}},
        {"a restart after the doubling's end",
         {{"Carrots", "100"},
          {"FreePlayer", "1"},
          {"Increment", "6"},
          {"OldGoldIncrement", "3"},
          {"IsDoubleActive", "1"},
          {"DoubleStartTime", "2026-12-23T05:58:00Z"}},
         [](Game&) {},
         {{0.1, ""}}},
        {"a doubling bought for gems",
         {},
         [](Game& g) {
             g.Click("Canvas/BottomBar/HouseButton");
             g.Seconds(0.6);
             g.Click("Canvas/Panels/ClubHousePanel/Content/GoldDoubleButton");
         },
         {{0.1, "2X TAPS 1:00"}, {1.0, "2X TAPS 0:59"}, {30, "2X TAPS 0:29"}, {29, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        Game game(c.saved);
        c.begin(game);
        double at = 0;
        for (const Moment& m : c.moments) {
            // Moments are steps from one to the next in the same game, so their order matters and
            // a changed step shifts all the later ones.
            game.Seconds(m.after);
            at += m.after;
            // Names the total seconds run so far in a failure, since the step alone would not tell
            // which moment it was.
            SCOPED_TRACE(at);
            // The badge is checked at every moment, also when it should be hidden; the text is
            // compared only when a countdown is expected, as a hidden badge's text does not
            // matter.
            EXPECT_EQ(game.ActiveAt(kBadge), !m.shown.empty());
            if (!m.shown.empty()) {
                EXPECT_EQ(game.TextAt(kCountdown), m.shown);
            }
        }
    }
}
