/*
 * Drives the shop through a small built scene: players are added to a catalogue, saved values are
 * set, the scene is started, and then cards are pressed or the shop is called directly. Each check
 * compares what a purchase, reward or gift leaves behind in the saved levels, the gold, the
 * eleven's slots, the card texts and the events raised. Saves and catalogue entries go in before
 * the start, because the start reads them to make the cards and hand out the first-run gift. A
 * player's index is his place in the catalogue, and the same number finds his card, his "Upgrade"
 * key and his entry in a slot. His power is his base figure plus his level, and the team power is
 * the sum over the fielded players.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/economy/DoubleUtilities.h"
#include "game/squad/ShopScene.h"

using engine::LogCapture;
using engine::LogLevel;
using game::PlayerPos;
using gametest::ShopEvents;
using gametest::ShopScene;

namespace {

// Three cheap players for the first-run gift, then a left back and a striker to buy.
struct Club : ShopScene {
    using ShopScene::ShopScene;
    // The initialisers run in declaration order, so these five get indices 0 to 4. The tests rely
    // on that with literals such as "Upgrade3" for the left back and "Upgrade4" for the star; a
    // player put in between would shift them. Players a test adds itself start at 5.
    int keeper = AddPlayer("Keeper", PlayerPos::GK, 6);
    int mid = AddPlayer("Mid", PlayerPos::CM, 7);
    int striker = AddPlayer("Striker", PlayerPos::ST, 8);
    // Base power 10, saved level 0, first price 100, each level 1.5 times dearer than the last,
    // and an income of 3. The first two prices are therefore 100 and 150.
    int leftBack = AddPlayer("LeftBack", PlayerPos::LB, 10, 0, 100, 1.5f, 3);
    int star = AddPlayer("Star", PlayerPos::ST, 40, 0, 2000, 1.2f, 12.5);
};

}  // namespace

TEST(Shop, NewGameGivesPlayersZeroOneAndTwoOnceAndFieldsThem) {
    // Held by pointer so that the first club can be destroyed in the middle of the test, before a
    // second one starts on the same save.
    auto run = std::make_unique<Club>();
    Club& c = *run;
    c.Build();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(c.shop->IsPlayerInStartingEleven(i)) << "nobody is fielded before the gift";
    c.scene->Start();
    c.Settle();

    // The flag that keeps the gift from running at the next start.
    EXPECT_EQ(c.prefs->GetInt("FreePlayer", 0), 1);
    for (const int i : {c.keeper, c.mid, c.striker}) {
        EXPECT_EQ(c.Level(i), 1) << i;
        EXPECT_TRUE(c.shop->IsPlayerInStartingEleven(i)) << i;
        EXPECT_FALSE(c.Card(i).buyButton->Object().ActiveSelf()) << i;
        EXPECT_TRUE(c.Card(i).soldBackground->ActiveSelf()) << i;
        EXPECT_EQ(c.Card(i).subtitleText->text, "LEVEL 1 (+3 Cps)") << "refreshed, " << i;
    }
    EXPECT_EQ(c.Slot(0), c.keeper);
    EXPECT_EQ(c.Slot(7), c.mid);
    EXPECT_EQ(c.Slot(10), c.striker);
    EXPECT_EQ(c.Level(c.leftBack), 0);
    EXPECT_FALSE(c.shop->IsPlayerInStartingEleven(c.leftBack));
    // (1 + 6) + (1 + 7) + (1 + 8)
    EXPECT_EQ(c.dm->totalTeamGen, 24);
    EXPECT_EQ(c.powerLine->text, "TOTAL TEAM POWER: 24");
    EXPECT_EQ(c.powerBar->Value(), 24);
    EXPECT_EQ(c.MarkerSprite(10), "Striker/body.svg");
    EXPECT_EQ(c.names[10]->text, "Striker");

    // Later levels survive the next start, and no second gift comes.
    c.SetGold(1000);
    // Each press adds one level, so the keeper goes from the gifted level 1 to 3.
    c.Card(c.keeper).upgradeButton->Click();
    c.Card(c.keeper).upgradeButton->Click();
    ASSERT_EQ(c.Level(c.keeper), 3);
    // The store is taken out before the club goes, so the saved values outlive the scene and the
    // next club starts from them.
    std::unique_ptr<engine::PreferenceStore> store = std::move(run->prefs);
    run.reset();
    Club again(std::move(store));
    again.Start();
    EXPECT_EQ(again.Level(again.keeper), 3) << "the gift does not run again";
    EXPECT_EQ(again.Level(again.mid), 1);
    EXPECT_EQ(again.Level(again.leftBack), 0);
    EXPECT_EQ(again.MarkerSprite(0), "Keeper/body.svg") << "the markers follow the save";
    EXPECT_EQ(again.names[7]->text, "Mid");
    // The keeper now counts 6 + 3 = 9 beside the mid's 8 and the striker's 9, two more than the 24
    // before.
    EXPECT_EQ(again.powerLine->text, "TOTAL TEAM POWER: 26");
}

// The gift works through indices 0, 1 and 2 in turn. A and B are both goalkeepers of equal power,
// so B, given second, replaces A in slot 0, while A keeps the level he was given.
TEST(Shop, GiftedPlayersSharingAPositionLeaveTheLaterOneInTheSlot) {
    ShopScene c;
    c.AddPlayer("A", PlayerPos::GK, 1);
    c.AddPlayer("B", PlayerPos::GK, 1);
    c.AddPlayer("C", PlayerPos::ST, 1);
    c.Start();
    EXPECT_EQ(c.Slot(0), 1);
    EXPECT_EQ(c.names[0]->text, "B");
    EXPECT_EQ(c.Level(0), 1) << "still given, only not fielded";
}

// With the gift skipped, each card shows the level its player was added with. Two, at level 2, has
// power 20 + 2 = 22 and a next price of 100 × 1.5 × 1.5 = 225.
TEST(Shop, CardsShowTheLevelIncomePowerPositionAndPrice) {
    ShopScene c;
    c.SkipGift();
    c.AddPlayer("Zero", PlayerPos::RW, 10, 0, 100, 1.5f, 3);
    c.AddPlayer("Two", PlayerPos::LCB, 20, 2, 100, 1.5f, 2.5);
    c.AddPlayer("Rich", PlayerPos::GK, 5, 0, 1500000, 1.1f, 0.125);
    c.Start();

    EXPECT_EQ(c.allList->ChildCount(), 3u) << "one card per player, child number = index";
    const game::UpgradeButton& zero = c.Card(0);
    EXPECT_EQ(zero.titleText->text, "Zero");
    EXPECT_EQ(zero.subtitleText->text, "LEVEL 0  (+3  Cps)") << "two blanks on a new card";
    EXPECT_EQ(zero.genText->text, "10");
    EXPECT_EQ(zero.posText->text, "RW");
    EXPECT_EQ(zero.priceText->text, "100");
    EXPECT_EQ(zero.bodyImage->sprite, "Zero/body.svg");
    EXPECT_EQ(zero.kitImage->sprite, "Zero/kit.svg");
    EXPECT_EQ(zero.faceImage->sprite, "Zero/face.svg");
    EXPECT_EQ(zero.hairImage->sprite, "Zero/hair.svg");
    EXPECT_TRUE(zero.buyButton->Object().ActiveSelf());
    EXPECT_FALSE(zero.soldBackground->ActiveSelf()) << "left as the template has it";
    EXPECT_EQ(zero.Object().Name(), "PlayerCard0");

    const game::UpgradeButton& two = c.Card(1);
    EXPECT_EQ(two.subtitleText->text, "LEVEL 2  (+2.50  Cps)");
    EXPECT_EQ(two.genText->text, "22");
    EXPECT_EQ(two.posText->text, "LCB");
    EXPECT_EQ(two.priceText->text, "225");
    EXPECT_FALSE(two.buyButton->Object().ActiveSelf());
    EXPECT_TRUE(two.soldBackground->ActiveSelf());

    EXPECT_EQ(c.Card(2).priceText->text, "1.50M") << "prices in idle notation";
    // 0.125 lies exactly between 0.12 and 0.13, and the expected text takes the even digit.
    EXPECT_EQ(c.Card(2).subtitleText->text, "LEVEL 0  (+0.12  Cps)");
}

// The number format decides the decimal mark in both the income and the shortened price. A card's
// text has two blanks before each part when the card is made and one after a refresh, so both
// forms are checked under each format.
TEST(Shop, CardTextsFollowTheDevicesNumberFormat) {
    struct Case {
        const char* culture;
        const char* spawned;
        const char* refreshed;
        const char* price;
        // 1250 × 1.5 = 1875, shown as 1.88k.
        const char* nextPrice;
    };
    for (const Case k :
         {Case{"en-US", "LEVEL 0  (+2.50  Cps)", "LEVEL 1 (+2.50 Cps)", "1.25k", "1.88k"},
          Case{"tr-TR", "LEVEL 0  (+2,50  Cps)", "LEVEL 1 (+2,50 Cps)", "1,25k", "1,88k"}}) {
        ShopScene c(nullptr, k.culture);
        c.SkipGift();
        c.AddPlayer("Half", PlayerPos::CM, 4, 0, 1250, 1.5f, 2.5);
        c.Start();
        EXPECT_EQ(c.Card(0).subtitleText->text, k.spawned) << k.culture;
        EXPECT_EQ(c.Card(0).priceText->text, k.price) << k.culture;
        c.Card(0).upgradeButton->Click();
        EXPECT_EQ(c.Card(0).subtitleText->text, k.refreshed) << k.culture;
        EXPECT_EQ(c.Card(0).priceText->text, k.nextPrice) << k.culture;
    }
}

TEST(Shop, BuyingAPlayerRaisesTheEventsInOrderThenFieldsItInPlaceOfTheHolder) {
    Club c;
    c.SetGold(100);  // exactly the left back's price
    // The left back's slot is held by another left back.
    const int other = c.AddPlayer("OtherBack", PlayerPos::LB, 0, 1);
    // Fielded in the save before the start, with power 0 + 1 = 1, so the team begins at 24 + 1 =
    // 25.
    c.Field(3, other);
    c.Start();
    EXPECT_EQ(c.powerLine->text, "TOTAL TEAM POWER: 25");

    ShopEvents events;
    // One list takes two kinds of value so that their order shows too: the left back's level at
    // the level event, then the holder of slot 3 at the purchase event. {1, other} means the level
    // was already written and the old holder still stood in the slot.
    std::vector<int> slotAtEvent;
    engine::Connection watch =
        game::ShopManager::onPlayerPurchased.Add([&] { slotAtEvent.push_back(c.Slot(3)); });
    engine::Connection levelWatch = game::ShopManager::onUpgradePurchased.Add([&](int) {
        slotAtEvent.push_back(c.Level(c.leftBack));
        EXPECT_EQ(c.Card(c.leftBack).subtitleText->text, "LEVEL 1 (+3 Cps)")
            << "the card is refreshed before the event";
    });

    c.Card(c.leftBack).upgradeButton->Click();

    EXPECT_EQ(events.seen, (std::vector<std::string>{"onUpgradePurchased(3)", "onPlayerUpgrade",
                                                     "onPlayerPurchased"}));
    EXPECT_EQ(slotAtEvent, (std::vector<int>{1, other})) << "fielded after the events";
    EXPECT_EQ(c.Gold(), 0) << "gold equal to the price is enough";
    EXPECT_EQ(c.Level(c.leftBack), 1);
    EXPECT_EQ(c.Slot(3), c.leftBack);
    EXPECT_FALSE(c.shop->IsPlayerInStartingEleven(other));
    EXPECT_EQ(c.names[3]->text, "LeftBack");
    EXPECT_EQ(c.MarkerSprite(3), "LeftBack/body.svg");
    EXPECT_EQ(c.PopUp(), "LeftBack SIGNED: LB IN THE FIRST 11") << "the signing is announced";

    const game::UpgradeButton& card = c.Card(c.leftBack);
    EXPECT_EQ(card.subtitleText->text, "LEVEL 1 (+3 Cps)");
    EXPECT_EQ(card.genText->text, "11") << "gen + 1";
    EXPECT_EQ(card.priceText->text, "150") << "the next level's price";
    EXPECT_FALSE(card.buyButton->Object().ActiveSelf());
    EXPECT_TRUE(card.soldBackground->ActiveSelf());
    // The other back's 1 leaves the sum with him and the left back's 10 + 1 comes in: 25 − 1 + 11
    // = 35.
    EXPECT_EQ(c.dm->totalTeamGen, 24 + 11);
    EXPECT_EQ(c.powerLine->text, "TOTAL TEAM POWER: 35");
    EXPECT_EQ(c.powerBar->Value(), 35);
}

TEST(Shop, AGoldAmountBelowThePriceChangesNothing) {
    struct Case {
        double gold;
        bool bought;
        double goldAfter;
    };
    // Just under the price of 100, nothing at all, exactly the price, and more than it, where
    // 250.5 − 100 leaves 150.5.
    for (const Case k : {Case{99.99, false, 99.99}, Case{0, false, 0}, Case{100, true, 0},
                         Case{250.5, true, 150.5}}) {
        Club c;
        c.SetGold(k.gold);
        c.Start();
        const game::UpgradeButton& card = c.Card(c.leftBack);
        // Copied before the attempt, since the card's own text may change under the reference.
        const std::string subtitle = card.subtitleText->text;
        ShopEvents events;
        // Captured from here on, after the start, so messages logged while the scene was starting
        // do not count in the check for an empty log below.
        LogCapture log;

        // Called directly with the card and the catalogue entry, so the case tests the purchase's
        // own price check without going through the button.
        c.shop->UpgradeButtonClickedCallback(c.leftBack, &c.Card(c.leftBack),
                                             &c.catalogue[static_cast<size_t>(c.leftBack)]);

        EXPECT_DOUBLE_EQ(c.Gold(), k.goldAfter) << k.gold;
        EXPECT_EQ(c.Level(c.leftBack), k.bought ? 1 : 0) << k.gold;
        // −1 is an empty slot; nobody in this club plays left back until this purchase.
        EXPECT_EQ(c.Slot(3), k.bought ? c.leftBack : -1) << k.gold;
        EXPECT_EQ(events.seen.size(), k.bought ? 3u : 0u) << k.gold;
        EXPECT_EQ(c.PopUp(), k.bought ? "LeftBack SIGNED: LB IN THE FIRST 11" : "NOT ENOUGH GOLD")
            << k.gold;
        if (!k.bought) {
            // The key itself must be missing: a written 0 would read back as the same level and
            // slip past the level check above.
            EXPECT_FALSE(c.prefs->HasKey("Upgrade3")) << "no level written";
            EXPECT_EQ(card.subtitleText->text, subtitle);
            EXPECT_TRUE(card.buyButton->Object().ActiveSelf());
            EXPECT_FALSE(card.soldBackground->ActiveSelf());
            EXPECT_EQ(c.powerLine->text, "TOTAL TEAM POWER: 24");
            EXPECT_TRUE(log.Texts(LogLevel::Information).empty()) << "no team power recomputed";
        }
    }
}

// A purchase puts a player outside the eleven into his slot if he is at least as strong as the
// holder. The team power shows each step: the striker's second level makes 7 + 8 + 10 = 25, and
// the star in his place makes 7 + 8 + 41 = 56.
TEST(Shop, UpgradingAFieldedPlayerKeepsTheEleven_AnUnfieldedOneGoesBackIn) {
    Club c;
    c.SetGold(100000);
    c.Start();
    c.Card(c.striker).upgradeButton->Click();  // fielded already: no new fielding
    EXPECT_EQ(c.Level(c.striker), 2);
    EXPECT_EQ(c.PopUp(), "") << "no fielding, no pop-up";
    EXPECT_EQ(c.powerLine->text, "TOTAL TEAM POWER: 25") << "the power line follows the level";

    c.Card(c.star).upgradeButton->Click();  // stronger (41 against 10): takes the slot
    EXPECT_EQ(c.Slot(10), c.star);
    EXPECT_EQ(c.powerLine->text, "TOTAL TEAM POWER: 56");
    // Lets the star's signing message pass, so that the empty pop-up checked below speaks for the
    // striker's press alone.
    c.Settle();
    // A weaker bench player's level never puts him in over the stronger holder: the team
    // power must not fall (it once dropped from 56 to 26 here).
    c.Card(c.striker).upgradeButton->Click();  // level 3, power 11
    EXPECT_EQ(c.Slot(10), c.star);
    EXPECT_EQ(c.PopUp(), "");
    EXPECT_EQ(c.powerLine->text, "TOTAL TEAM POWER: 56");

    // Once at least as strong as the holder, an upgraded bench player goes back in.
    c.prefs->SetInt(game::UpgradeKey(c.striker), 32);  // power 40; the next level makes 41
    c.dm->totalGoldText = 1e12;
    c.Card(c.striker).upgradeButton->Click();
    // Both have 41 now, 8 + 33 against 40 + 1: a tie is enough for the upgraded player to take the
    // slot.
    EXPECT_EQ(c.Slot(10), c.striker);
    EXPECT_EQ(c.PopUp(), "ADDED TO FIRST 11");
    // Losing the place costs the star no level.
    EXPECT_EQ(c.Level(c.star), 1);
}

// A player signed weaker than the holder of his slot is bought and stays on the bench.
TEST(Shop, AWeakerSigningStaysOnTheBench) {
    Club c;
    const int sub = c.AddPlayer("Sub", PlayerPos::ST, 3);
    c.SetGold(100000);
    c.Start();
    c.Card(sub).upgradeButton->Click();
    EXPECT_EQ(c.Level(sub), 1);
    EXPECT_EQ(c.Slot(10), c.striker) << "the striker (power 9) keeps his place over 4";
    EXPECT_EQ(c.PopUp(), "Sub SIGNED: ON THE BENCH");
}

TEST(Shop, APurchaseRefreshesOnlyThePlayersOwnCard) {
    Club c;
    c.SetGold(100000);
    c.Start();
    // A marker no refresh would write: had the purchase refreshed this card as well, the text
    // would be replaced.
    c.Card(c.mid).subtitleText->text = "untouched";
    c.Card(c.leftBack).upgradeButton->Click();
    EXPECT_EQ(c.Card(c.mid).subtitleText->text, "untouched");
    EXPECT_EQ(c.allList->ChildCount(), 5u) << "the list is not rebuilt";
}

// A reward goes round the purchase: each level raises its level event, but neither of the two
// player events follows, no gold is taken and the eleven is not touched.
TEST(Shop, RewardUpgradeRaisesOnlyTheLevelEventsAndFieldsNobody) {
    Club c;
    c.Start();
    ShopEvents events;
    c.shop->RewardUpgrade(c.leftBack, 3);
    EXPECT_EQ(events.seen,
              (std::vector<std::string>{"onUpgradePurchased(3)", "onUpgradePurchased(3)",
                                        "onUpgradePurchased(3)"}));
    EXPECT_EQ(c.Level(c.leftBack), 3);
    EXPECT_EQ(c.Slot(3), -1) << "the eleven is unchanged";
    EXPECT_EQ(c.Card(c.leftBack).subtitleText->text, "LEVEL 3 (+3 Cps)");
    EXPECT_FALSE(c.Card(c.leftBack).buyButton->Object().ActiveSelf()) << "owned now";
    EXPECT_EQ(c.Gold(), 5000) << "free";

    events.seen.clear();
    // Zero and negative amounts do nothing, so a reward cannot lower a level.
    c.shop->RewardUpgrade(c.leftBack, 0);
    c.shop->RewardUpgrade(c.leftBack, -2);
    EXPECT_TRUE(events.seen.empty());
    EXPECT_EQ(c.Level(c.leftBack), 3);

    // A fielded player's reward counts in the team power at once.
    c.shop->RewardUpgrade(c.keeper, 2);
    // The keeper's two levels lift 24 to 26. The left back's three add nothing, because he is not
    // fielded.
    EXPECT_EQ(c.powerLine->text, "TOTAL TEAM POWER: 26");
}

// A gift raises the level to at least 1 and puts the player in his slot. Level 0 becomes 1, while
// 1 and 6 stay as they are.
TEST(Shop, GiftsSetOwnedPlayersToAtLeastLevelOneAndNeverLower) {
    struct Case {
        int levelBefore;
        int levelAfter;
    };
    for (const Case k : {Case{0, 1}, Case{1, 1}, Case{6, 6}}) {
        Club c;
        c.Start();
        // Written after the start, so the card was made for level 0 and must be refreshed by the
        // gift to show the saved level.
        if (k.levelBefore > 0) c.prefs->SetInt("Upgrade4", k.levelBefore);
        ShopEvents events;
        c.shop->shopPlayerBuy(c.star);
        EXPECT_EQ(c.Level(c.star), k.levelAfter) << k.levelBefore;
        EXPECT_TRUE(events.seen.empty()) << "a gift raises no purchase event";
        EXPECT_EQ(c.Slot(10), c.star);
        EXPECT_EQ(c.PopUp(), "ADDED TO FIRST 11");
        EXPECT_FALSE(c.Card(c.star).buyButton->Object().ActiveSelf());
        EXPECT_TRUE(c.Card(c.star).soldBackground->ActiveSelf());
        EXPECT_EQ(c.Card(c.star).subtitleText->text,
                  "LEVEL " + std::to_string(k.levelAfter) + " (+12.50 Cps)");
        EXPECT_EQ(c.Gold(), 5000);
    }

    // The first-run gift again: the upgraded keeper keeps its levels, "FreePlayer" is not
    // written.
    Club c;
    // Skipping the gift at the start leaves the mid at level 0, so his level 1 below can come only
    // from the call made by hand.
    c.SkipGift();
    c.prefs->SetInt("Upgrade0", 4);
    c.Start();
    // The skip left the flag in the save; with the key gone, the last check can tell whether the
    // call writes it.
    c.prefs->DeleteKey("FreePlayer");
    c.shop->FreePlayer();
    EXPECT_EQ(c.Level(c.keeper), 4);
    EXPECT_EQ(c.Level(c.mid), 1);
    EXPECT_EQ(c.Slot(7), c.mid);
    EXPECT_FALSE(c.prefs->HasKey("FreePlayer"));
}

// The cards land in a second list in the order of the calls: child 0 is the fielded striker, child
// 1 the star outside the eleven.
TEST(Shop, SpawnButtonNewOffersTheElevenButtonOnlyToPlayersOutsideTheEleven) {
    Club c;
    c.Start();
    c.shop->SpawnButtonNew(c.striker);
    c.shop->SpawnButtonNew(c.star);
    ASSERT_EQ(c.newList->ChildCount(), 2u);
    const auto& fielded = *c.newList->Child(0)->Get<game::UpgradeButton>();
    const auto& outside = *c.newList->Child(1)->Get<game::UpgradeButton>();
    EXPECT_FALSE(fielded.elevenButton->Object().ActiveSelf());
    EXPECT_FALSE(fielded.buyButton->Object().ActiveSelf()) << "owned";
    EXPECT_TRUE(outside.elevenButton->Object().ActiveSelf());
    EXPECT_TRUE(outside.buyButton->Object().ActiveSelf());
    EXPECT_EQ(outside.subtitleText->text, "LEVEL 0  (+12.50  Cps)");
    outside.elevenButton->Click();
    EXPECT_EQ(c.Slot(10), c.star);
    // Cards in that list are found by child number, so an extra one there would break the match
    // between child and index.
    EXPECT_EQ(c.allList->ChildCount(), 5u) << "the all-players list keeps its numbering";
}

TEST(Shop, AnEmptyCatalogueEntryKeepsTheCardNumberingAndCannotBeBought) {
    ShopScene c;
    c.SkipGift();
    c.AddPlayer("First", PlayerPos::GK, 1);
    c.AddPlayer("Hole", PlayerPos::GK, 1);
    c.AddPlayer("Third", PlayerPos::LW, 3);
    c.Build();
    // Emptied between building and starting, because the start walks the catalogue to make the
    // cards.
    c.shop->upgrades[1] = nullptr;
    LogCapture log;
    // The error is expected, so it is kept off the console and read from the capture instead. The
    // switch is global and is turned back on at the end of the test.
    engine::Log::SetConsoleEnabled(false);
    c.scene->Start();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SpawnButton: the catalogue's entry 1 is empty"));
    ASSERT_EQ(c.allList->ChildCount(), 3u);
    // The empty entry still takes a place in the list as an inactive card, which keeps the third
    // player at child 2.
    EXPECT_FALSE(c.allList->Child(1)->ActiveSelf());
    EXPECT_EQ(c.Card(2).titleText->text, "Third");
    const double gold = c.Gold();
    // Three kinds of bad index, one for each way in: the empty entry, one past the end and one
    // below zero. None may touch the gold or write a level.
    c.shop->UpgradeButtonClickedCallback(1, nullptr, nullptr);
    c.shop->IncreaseUpgradeLevel(7);
    c.shop->shopPlayerBuy(-1);
    EXPECT_EQ(c.Gold(), gold);
    EXPECT_FALSE(c.prefs->HasKey("Upgrade1"));
    EXPECT_FALSE(c.prefs->HasKey("Upgrade7"));
    // An infinite price is one that no amount of gold reaches.
    EXPECT_TRUE(std::isinf(c.shop->GetUpgradePrice(1)));
    engine::Log::SetConsoleEnabled(true);
}

TEST(Shop, ASecondShopRemovesItself) {
    Club c;
    c.Build();
    auto& second = c.scene->CreateObject("Shop2").Add<game::ShopManager>();
    // Given the same list and template as the first shop, so if it made its cards too, the count
    // below would be ten instead of five.
    second.upgradeButtonsParent = c.allList;
    second.newUpgradeButton = c.allTemplate;
    c.scene->Start();
    EXPECT_EQ(game::ShopManager::instance, c.shop);
    EXPECT_TRUE(second.Object().Destroyed()) << "freed at the end of the frame";
    EXPECT_EQ(c.allList->ChildCount(), 5u) << "one list";
}

// A press buys the chosen number of levels at their summed price, with a paid level's events
// for each, and the card offers the next batch.
TEST(Shop, APressBuysTheChosenNumberOfLevelsAtTheirTotal) {
    struct Case {
        int savedAmount;  // "BuyAmount": 10, 100, 0 for MAX
        double gold;
        // Under MAX, as many levels as the gold pays for in full.
        int levelsBought;
        double goldAfter;
        std::string wordAfter;  // the button's word once the purchase is made
        std::string priceAfter;
    };
    // The doubler costs 100, 200, 400, ... 100 × 2^level.
    const std::vector<Case> cases = {
        {10, 102300, 10, 0, "NEED 104.76M", "104.76M"},
        {0, 750, 3, 50, "NEED 750", "800"},
        {0, 1e9, 23, 161139300, "NEED 677.72M", "838.86M"},
    };
    // Ten levels cost 100 × (2^10 − 1) = 102300, and the next ten 1024 times that, 104755200. With
    // MAX, 750 pays 100 + 200 + 400 and leaves 50; the next level costs 800, so 750 is missing. A
    // thousand million pays 23 levels, 838860700 in all. Where MAX can pay for no level, the card
    // shows the price of the next single one.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.savedAmount);
        Club c;
        const int doubler = c.AddPlayer("Doubler", PlayerPos::LW, 5, 0, 100, 2.0f);
        // Saved before the start, like a choice kept from an earlier run.
        c.prefs->SetInt("BuyAmount", k.savedAmount);
        c.SetGold(k.gold);
        c.Start();
        ShopEvents events;
        int purchases = 0;
        engine::Connection levels = game::ShopManager::onPlayerPurchased.Add([&] { ++purchases; });

        c.Card(doubler).upgradeButton->Click();
        // One frame passes before the card is read, so that its price and word are checked as they
        // stand after the purchase.
        c.Frame();

        EXPECT_EQ(c.Level(doubler), k.levelsBought);
        EXPECT_DOUBLE_EQ(c.Gold(), k.goldAfter);
        EXPECT_EQ(events.seen.size(), 3u * k.levelsBought) << "each level has its three events";
        EXPECT_EQ(purchases, k.levelsBought);
        EXPECT_EQ(c.Slot(8), doubler) << "fielded once bought";
        const game::UpgradeButton& card = c.Card(doubler);
        EXPECT_EQ(card.priceText->text, k.priceAfter);
        EXPECT_EQ(card.upgradeButton->Object().Child(0)->Get<engine::Text>()->text, k.wordAfter);
    }
}

// A batch is bought whole or not at all. The ten levels come to about 11333, so 5000 gold leaves
// about 6333 missing. The same gold would pay for the first eight levels, about 4926, yet no level
// is bought and no event is raised.
TEST(Shop, ABatchTheGoldCannotPayIsRefusedWithWhatIsMissing) {
    Club c;
    c.prefs->SetInt("BuyAmount", 10);
    c.SetGold(5000);
    c.Start();
    c.Frame();
    // The left back's ten levels: 100 × (1.5^10 − 1) / 0.5, in the price rule's precision.
    double total = 0;
    // Summed level by level through the catalogue's own price call, so the shortened text and the
    // missing amount rest on the same figures as the shop's.
    for (int l = 0; l < 10; ++l) total += c.catalogue[static_cast<size_t>(c.leftBack)].GetPrice(l);
    const game::UpgradeButton& card = c.Card(c.leftBack);
    EXPECT_EQ(card.priceText->text,
              game::DoubleUtilities::ToIdleNotation(total, c.scene->GetCulture()));
    ShopEvents events;

    c.Card(c.leftBack).upgradeButton->Click();

    EXPECT_EQ(c.Level(c.leftBack), 0);
    EXPECT_EQ(c.Gold(), 5000);
    EXPECT_TRUE(events.seen.empty());
    EXPECT_EQ(c.PopUp(),
              "NOT ENOUGH GOLD: " +
                  game::DoubleUtilities::ToIdleNotation(total - 5000, c.scene->GetCulture()) +
                  " MORE FOR ×10");
}
