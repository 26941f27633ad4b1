/*
 * Checks how the shop fields players, restores a saved eleven, chooses one automatically and shows
 * it on markers, cards, the power line and the power bar. A saved slot holds a catalogue index,
 * and a player's position value doubles as the slot number, so an LB belongs to slot 3. A player's
 * power is gen plus level, and the team power sums the fielded players. Tests add players and
 * saved slots before starting, because Build() hands pointers to the catalogue entries to the
 * components and the saved eleven is read at start. They then call the shop or click a card and
 * compare the save with what is shown.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/SaveKeys.h"
#include "game/shell/UIShopManager.h"
#include "game/squad/ElevenManager.h"
#include "game/squad/ShopScene.h"

using engine::LogCapture;
using engine::LogLevel;
using game::PlayerPos;
using gametest::ShopScene;

namespace {

// A squad with the gift already made, so that each test sets the eleven it needs.
struct Squad : ShopScene {
    // Runs before any test body, so the flag is in the preferences before the scene starts,
    // whether a test uses Start() or calls Build() and starts the scene itself.
    Squad() { SkipGift(); }
};

}  // namespace

TEST(StartingEleven, FieldingReplacesTheHolderOfThePositionsSlot) {
    Squad c;
    const int b = c.AddPlayer("Bert", PlayerPos::LB, 10, 2);
    const int a = c.AddPlayer("Alan", PlayerPos::LB, 30, 1);
    c.Field(3, b);
    c.Start();
    ASSERT_EQ(c.names[3]->text, "Bert");
    // Bert alone counts: gen 10 plus level 2 gives 12.
    EXPECT_EQ(c.powerLine->text, "TOTAL TEAM POWER: 12");

    c.shop->ElevenButtonClickedCallback(a);
    EXPECT_EQ(c.Slot(3), a);
    EXPECT_TRUE(c.shop->IsPlayerInStartingEleven(a));
    EXPECT_FALSE(c.shop->IsPlayerInStartingEleven(b));
    EXPECT_EQ(c.names[3]->text, "Alan");
    EXPECT_EQ(c.MarkerSprite(3), "Alan/body.svg");
    EXPECT_EQ(c.MarkerSprite(3, "Kit"), "Alan/kit.svg");
    EXPECT_EQ(c.MarkerSprite(3, "Face"), "Alan/face.svg");
    EXPECT_EQ(c.MarkerSprite(3, "Hair"), "Alan/hair.svg");
    EXPECT_TRUE(c.markers[3]->Find("Hair")->ActiveSelf()) << "the layers show with the player";
    EXPECT_EQ(c.PopUp(), "ADDED TO FIRST 11");
    // Alan's 30 + 1 replaces Bert's 12 instead of adding to it, which would give 43.
    EXPECT_EQ(c.powerLine->text, "TOTAL TEAM POWER: 31");
    EXPECT_EQ(c.powerBar->Value(), 31);
    EXPECT_EQ(c.MarkerSprite(4), "ui/marker.svg") << "other markers keep their look";
    EXPECT_EQ(c.names[4]->text, "RB");

    // The holder again: the same values are written and the pop-up still shows.
    c.Settle();
    // The wait above lets the first pop-up shrink away. PopUp() gives "" for a hidden panel, so
    // the text found below must come from this second call.
    c.shop->ElevenButtonClickedCallback(a);
    EXPECT_EQ(c.Slot(3), a);
    EXPECT_EQ(c.PopUp(), "ADDED TO FIRST 11");
    EXPECT_EQ(c.powerLine->text, "TOTAL TEAM POWER: 31");
}

TEST(StartingEleven, FieldingDoesNotLookAtTheLevel) {
    Squad c;
    // The level defaults to 0, so AddPlayer saves no upgrade key and the player is not owned.
    const int free = c.AddPlayer("Unowned", PlayerPos::CM, 9);
    c.Start();
    // Goes through the card's own button, which also checks that the button is wired to the shop.
    // An unowned player is accepted here and adds 9 + 0 power, whereas a saved slot naming one is
    // emptied at start.
    c.Card(free).elevenButton->Click();
    EXPECT_EQ(c.Slot(7), free);
    EXPECT_EQ(c.powerLine->text, "TOTAL TEAM POWER: 9");
}

TEST(StartingEleven, AnIndexOutsideTheCatalogueIsLoggedAndChangesNothing) {
    // With two players the valid indices are 0 and 1, so 2 is the first one past the end; the
    // negatives cover the lower bound.
    for (const int bad : {-1, 2, 40, -7}) {
        Squad c;
        c.AddPlayer("One", PlayerPos::GK, 5, 1);
        c.AddPlayer("Two", PlayerPos::ST, 5, 1);
        c.Field(0, 0);
        c.Start();
        // Created after Start(), so that lines logged while starting don't enter the count below.
        LogCapture log;
        engine::Log::SetConsoleEnabled(false);
        c.shop->ElevenButtonClickedCallback(bad);
        engine::Log::SetConsoleEnabled(true);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Hatalı eleven indeksi!")) << bad;
        EXPECT_EQ(log.Lines().size(), 1u) << "no team power recomputed, " << bad;
        EXPECT_EQ(c.PopUp(), "") << bad;
        EXPECT_EQ(c.Slot(0), 0) << bad;
        // HasKey is asked because Slot() returns -1 both for a missing key and for a stored -1,
        // and would not notice a stray write.
        for (int slot = 1; slot < game::kSlotCount; ++slot)
            EXPECT_FALSE(c.prefs->HasKey(game::ElevenKey(slot))) << bad << " slot " << slot;
        EXPECT_EQ(c.powerLine->text, "TOTAL TEAM POWER: 6") << bad;
    }
}

TEST(StartingEleven, TheMarkersAreRestoredFromTheSaveSkippingBadSlots) {
    Squad c;
    c.AddPlayer("Keeper", PlayerPos::GK, 5, 1);
    c.AddPlayer("Wing", PlayerPos::RW, 5, 1);
    c.Field(0, 0);
    c.Field(9, 1);
    c.Field(5, -1);
    c.Field(6, 2);  // beyond the catalogue
    // Keeps the expected complaints about the bad slots out of the test output; the console is
    // turned on again right after the start.
    engine::Log::SetConsoleEnabled(false);
    c.Start();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(c.names[0]->text, "Keeper");
    EXPECT_EQ(c.MarkerSprite(9, "Face"), "Wing/face.svg");
    EXPECT_EQ(c.MarkerSprite(5), "ui/marker.svg");
    // A slot that could not be restored keeps the position name written by Build(), and its kit
    // layer stays hidden.
    EXPECT_EQ(c.names[6]->text, "RM");
    EXPECT_FALSE(c.markers[6]->Find("Kit")->ActiveSelf());
    EXPECT_TRUE(c.allPanel->ActiveSelf()) << "the all-players panel is shown at start";
}

TEST(StartingEleven, TheAutomaticChoiceFieldsTheStrongestOwnedPlayerOfEachPosition) {
    Squad c;
    c.AddPlayer("Keeper", PlayerPos::GK, 50, 1);    // 0: the only owned keeper
    c.AddPlayer("BigKeeper", PlayerPos::GK, 99);    // 1: not owned, never fielded
    c.AddPlayer("Mid", PlayerPos::CM, 10, 1);       // 2: 11
    c.AddPlayer("Mid2", PlayerPos::CM, 8, 4);       // 3: 12, strictly stronger
    c.AddPlayer("StrikerA", PlayerPos::ST, 10, 3);  // 4: 13
    c.AddPlayer("Weak", PlayerPos::ST, 1, 1);       // 5: 2
    c.AddPlayer("OnlyBack", PlayerPos::RB, 69, 1);  // 6: 70, the only right back
    c.AddPlayer("Filler", PlayerPos::LW, 0, 1);     // 7: 1, the only left wing
    c.AddPlayer("Filler2", PlayerPos::LW, 1);       // 8: not owned
    c.AddPlayer("StrikerB", PlayerPos::ST, 8, 5);   // 9: 13, a tie with index 4
    c.Field(4, 6);  // fielded by hand: no other owned RB replaces it
    c.Field(8, 7);
    c.Start();

    // Level counts as much as gen: Mid2 with 8 + 4 = 12 beats Mid with 10 + 1 = 11 despite the
    // lower gen. BigKeeper's 99 would beat Keeper's 51, but level 0 rules him out.
    c.shop->AutoAssignBestPlayers();
    EXPECT_EQ(c.Slot(0), 0);
    EXPECT_EQ(c.Slot(7), 3);
    EXPECT_EQ(c.Slot(10), 4) << "on a tie the lower upgrade index stays";
    EXPECT_EQ(c.Slot(4), 6) << "the only owned right back keeps its slot";
    EXPECT_EQ(c.Slot(8), 7);
    // The catalogue has nobody for these positions, and the choice must leave their keys
    // unwritten, not store -1 in them.
    for (const int empty : {1, 2, 3, 5, 6, 9})
        EXPECT_FALSE(c.prefs->HasKey(game::ElevenKey(empty))) << empty;
    EXPECT_EQ(c.names[10]->text, "StrikerA");
    EXPECT_EQ(c.MarkerSprite(7), "Mid2/body.svg");
    EXPECT_EQ(c.PopUp(), "") << "no pop-up";
    // 51 + 12 + 13 + 70 + 1
    EXPECT_EQ(c.powerLine->text, "TOTAL TEAM POWER: 147");
    EXPECT_EQ(c.powerBar->Value(), 147);
}

TEST(StartingEleven, TheMyTeamListShowsEachFieldedPlayerOnceInSlotOrder) {
    Squad c;
    c.AddPlayer("Striker", PlayerPos::ST, 8, 2, 100, 1.5f, 4);
    c.AddPlayer("Keeper", PlayerPos::GK, 5, 1);
    c.AddPlayer("Mid", PlayerPos::CM, 6, 3, 200, 2.0f, 1.5);
    c.Field(10, 0);
    c.Field(0, 1);
    c.Field(7, 2);
    c.Field(6, 2);   // a damaged save: the same player twice
    c.Field(3, -1);  // empty
    c.Field(4, 17);  // beyond the catalogue
    c.Field(5, -4);
    engine::Log::SetConsoleEnabled(false);
    c.Start();
    engine::Log::SetConsoleEnabled(true);

    // Two calls with no frame between them: the second must not leave the first one's cards in the
    // list, or the titles would appear twice. The later call repeats the check after a frame has
    // passed.
    c.shop->OpenMyTeam();
    c.shop->OpenMyTeam();
    EXPECT_EQ(c.TeamTitles(), (std::vector<std::string>{"Keeper", "Mid", "Striker"}));
    c.Frame();
    c.shop->OpenMyPlayersPanel();
    EXPECT_EQ(c.TeamTitles(), (std::vector<std::string>{"Keeper", "Mid", "Striker"}));
    EXPECT_TRUE(c.myPanel->ActiveSelf());
    EXPECT_FALSE(c.allPanel->ActiveSelf());

    const game::UpgradeButton& mid = c.TeamCard(1);
    // A fractional rate is shown with two decimals, while a whole one appears without any, as "+3
    // Cps" in the next test.
    EXPECT_EQ(mid.subtitleText->text, "LEVEL 3 (+1.50 Cps)") << "single blanks";
    // The gen label shows the power, 6 + 3, and not the bare gen of 6.
    EXPECT_EQ(mid.genText->text, "9");
    // The next level costs basePrice times the coefficient raised to the level: 200 * 2^3 = 1600,
    // shortened to 1.60k.
    EXPECT_EQ(mid.priceText->text, "1.60k");
    EXPECT_EQ(mid.posText->text, "CM");
    EXPECT_EQ(mid.hairImage->sprite, "Mid/hair.svg");
    // A my-team card is marked as sold and offers neither buying nor fielding; its upgrade button
    // still works, as the next test shows by clicking it.
    EXPECT_TRUE(mid.soldBackground->ActiveSelf());
    EXPECT_FALSE(mid.buyButton->Object().ActiveSelf());
    EXPECT_FALSE(mid.elevenButton->Object().ActiveSelf());
}

TEST(StartingEleven, BuyingFromTheMyTeamListRefreshesBothCardsAtOnce) {
    Squad c;
    c.AddPlayer("Keeper", PlayerPos::GK, 5, 1);
    c.Field(0, 0);
    c.Start();
    c.shop->OpenMyTeam();
    // This reference is used again after the click, so the purchase has to update the existing
    // card in place. Rebuilding the list during the click would leave it dangling.
    game::UpgradeButton& teamCard = c.TeamCard(0);
    // Connected after the start, so it records just the events caused by the click.
    gametest::ShopEvents events;
    teamCard.upgradeButton->Click();
    EXPECT_EQ(c.Level(0), 2);
    // No gold is set, so the club starts with 5000. Going from level 1 to 2 costs 100 * 1.5 = 150.
    EXPECT_EQ(c.Gold(), 5000 - 150);
    EXPECT_EQ(events.seen.size(), 3u);
    for (const game::UpgradeButton* card : {&c.Card(0), &teamCard}) {
        EXPECT_EQ(card->subtitleText->text, "LEVEL 2 (+3 Cps)");
        EXPECT_EQ(card->genText->text, "7");
        EXPECT_EQ(card->priceText->text, c.Card(0).priceText->text);
    }
    // At level 2 the price is 100 * 1.5^2 = 225, so a card still showing 150 was not refreshed.
    EXPECT_NE(teamCard.priceText->text, "150") << "the price of the next level";
    EXPECT_EQ(c.powerLine->text, "TOTAL TEAM POWER: 7");
    c.shop->OpenMyPlayersPanel();
    // The card is looked up again, so this holds whether or not opening the panel rebuilt the
    // list.
    EXPECT_EQ(c.TeamCard(0).subtitleText->text, "LEVEL 2 (+3 Cps)");
}

TEST(StartingEleven, PanelSwitching) {
    Squad c;
    c.AddPlayer("Keeper", PlayerPos::GK, 5, 1);
    // Build() is used without Start() because the canvas and the menu must be in the scene before
    // it starts.
    c.Build();
    // The bottom menu slides the eleven panel in when the team view opens.
    engine::SceneObject& canvas = c.scene->CreateObject("Canvas");
    canvas.Add<engine::Canvas>();
    engine::SceneObject& elevenPanel = c.scene->CreateObject("ElevenPanel", &canvas);
    auto& rect = elevenPanel.Add<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    auto& menu = c.scene->CreateObject("UIShopManager").Add<game::UIShopManager>();
    menu.elevenPanel = &rect;
    c.myPanel->SetActive(true);  // as authored: both shown
    c.scene->Start();
    c.Settle();
    ASSERT_EQ(rect.AnchoredPosition().x, 1080) << "closed at start";

    c.shop->OpenAllPlayersPanel();
    EXPECT_TRUE(c.allPanel->ActiveSelf());
    EXPECT_TRUE(c.myPanel->ActiveSelf()) << "already shown: nothing changes";

    c.shop->OpenMyPlayersPanel();
    EXPECT_TRUE(c.myPanel->ActiveSelf()) << "shown before: no switch";
    EXPECT_TRUE(c.allPanel->ActiveSelf());
    // Hidden by hand so that the next call finds the panel closed and really switches; with both
    // panels shown, each open call leaves them as they are.
    c.myPanel->SetActive(false);
    c.shop->OpenMyPlayersPanel();
    EXPECT_TRUE(c.myPanel->ActiveSelf());
    EXPECT_FALSE(c.allPanel->ActiveSelf());

    c.shop->OpenAllPlayersPanel();
    EXPECT_TRUE(c.allPanel->ActiveSelf());
    EXPECT_FALSE(c.myPanel->ActiveSelf());

    c.shop->OpenMyTeam();
    EXPECT_FALSE(c.allPanel->ActiveSelf());
    EXPECT_TRUE(c.myPanel->ActiveSelf());
    EXPECT_EQ(c.myList->ChildCount(), 0u) << "nobody fielded yet";
    // Gives the slide time to finish; straight after the call the panel may still be on its way.
    c.Run(0.5);
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vec2{0, 0})) << "the eleven panel slid open";
}

TEST(StartingEleven, ElevenManagerShowsAPlayerOnTheSecondMarker) {
    Squad c;
    c.AddPlayer("Keeper", PlayerPos::GK, 5);
    c.AddPlayer("Back", PlayerPos::LCB, 5);
    c.Build();
    // Build() does not create this component, so it gets the same markers and catalogue pointers
    // here, before the scene starts.
    auto& em = c.scene->CreateObject("ElevenManager").Add<game::ElevenManager>();
    em.elevenPoints = c.markers;
    for (const auto& p : c.catalogue) em.upgrades.push_back(&p);
    c.scene->Start();
    // Index 0 is a keeper, whose own marker would be 0. The look still lands on marker 1, so the
    // position plays no part.
    em.AddEleven(0);
    EXPECT_EQ(c.MarkerSprite(1), "Keeper/body.svg");
    EXPECT_EQ(c.MarkerSprite(0), "ui/marker.svg");
    EXPECT_EQ(c.Slot(1), -1) << "only a look: nothing is saved";
    LogCapture log;
    engine::Log::SetConsoleEnabled(false);
    // One past the two-player catalogue: it is logged as an error and the marker keeps the earlier
    // look.
    em.AddEleven(2);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Hatalı eleven indeksi!"));
    EXPECT_EQ(c.MarkerSprite(1), "Keeper/body.svg");
}

TEST(StartingEleven, ADamagedSavedElevenIsEmptiedSlotBySlotAndEachPlayerCountsOnce) {
    struct Case {
        const char* what;
        int slot, index;
        const char* warning;  // "" when the slot stays
        const char* power;
    };
    // Keeper (0) is an owned GK of power 51, Back (1) an owned LB of power 12, Spare (2) a GK
    // the club does not own.
    const Case cases[] = {
        {"a valid slot stays", 3, 1, "", "TOTAL TEAM POWER: 63"},
        {"a player not owned", 0, 2,
         "Saved eleven slot 0 holds a player the club does not own (2); the slot is emptied",
         "TOTAL TEAM POWER: 12"},
        {"a player of another position", 4, 1,
         "Saved eleven slot 4 holds a player of another position (1); the slot is emptied",
         "TOTAL TEAM POWER: 63"},
        {"a player already in another slot", 9, 0,
         "Saved eleven slot 9 holds a player of another position (0); the slot is emptied",
         "TOTAL TEAM POWER: 63"},
        {"an index past the catalogue", 5, 40,
         "Saved eleven slot 5 names no player (40); the slot is emptied", "TOTAL TEAM POWER: 63"},
        {"a negative index", 6, -3, "Saved eleven slot 6 names no player (-3); the slot is emptied",
         "TOTAL TEAM POWER: 63"},
    };
    // Each case gets a new Squad, so a slot emptied in one cannot affect the next.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Squad c;
        c.AddPlayer("Keeper", PlayerPos::GK, 50, 1);
        c.AddPlayer("Back", PlayerPos::LB, 10, 2);
        c.AddPlayer("Spare", PlayerPos::GK, 99, 0);
        c.Field(0, 0);
        c.Field(3, 1);
        // Written last so that it can replace one of the two valid slots. Putting Spare in slot 0
        // drops Keeper, which leaves only Back's 12; a bad entry in a free slot leaves 51 + 12 =
        // 63.
        c.Field(k.slot, k.index);
        engine::Log::SetConsoleEnabled(false);
        // Must exist before Start(), since the saved eleven is checked, and its warnings logged,
        // during the start.
        LogCapture log;
        c.Start();
        engine::Log::SetConsoleEnabled(true);
        const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
        if (*k.warning == '\0') {
            EXPECT_EQ(c.Slot(k.slot), k.index);
        } else {
            EXPECT_EQ(c.Slot(k.slot), -1);
            // Looks for the exact text anywhere among the warnings, so other warnings don't fail
            // the case. For slot 9 the reason given is the position: a player has one matching
            // slot, so a second entry for him fails that check.
            EXPECT_NE(std::find(warnings.begin(), warnings.end(), k.warning), warnings.end());
        }
        EXPECT_EQ(c.powerLine->text, k.power);
    }
}
