/*
 * Checks that game events move the right quests by the right amount, from a raised event through
 * the tracker to the saved progress and the claim button. Quests that count events gain one part
 * of their target per event, while a gold quest is set to the gold held divided by its target and
 * can fall again. Only quests on show move. Saved() gives -1 where no progress was ever written,
 * so a comparison with -1 means the quest was left alone, not that it stands at zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/economy/DataManager.h"
#include "game/economy/InputManager.h"
#include "game/economy/Pitch.h"
#include "game/league/EventMatch.h"
#include "game/league/MatchManager.h"
#include "game/quests/QuestBook.h"
#include "game/squad/ShopScene.h"

namespace {

using game::QuestType;
using gametest::MakeQuest;
using gametest::QuestClub;

// Raises the quest event alone. The gold for a tap hangs on another event,
// InputManager::onPitchClicked, so this counts a tap without changing the gold held.
void Tap() {
    game::Pitch::onPitchClickedQuest.Raise();
}

}  // namespace

// A third has no exact float, so the steps on the way are compared with a tolerance. The last is
// compared exactly, because a sum that ended just below 1 would leave the bar up and the claim
// button hidden.
TEST(QuestTracker, AClickQuestOfThreeReachesExactlyOneOnTheThirdTap) {
    QuestClub game({MakeQuest(QuestType::Click, 3)});
    game.Start();
    const float expected[] = {1.0f / 3, 2.0f / 3};
    for (float after : expected) {
        Tap();
        EXPECT_FLOAT_EQ(game.book.Saved(0), after);
        EXPECT_FALSE(game.book.ClaimShown(0));
        EXPECT_TRUE(game.book.BarShown(0));
    }
    Tap();
    EXPECT_EQ(game.book.Saved(0), 1.0f);
    EXPECT_TRUE(game.book.ClaimShown(0));
    EXPECT_FALSE(game.book.BarShown(0));
}

// Adding a rounded 1 / target many times can drift, and with these targets the drift could end a
// tap early or late. The tap before the last must leave the progress below 1, and the last must
// land on 1 exactly.
TEST(QuestTracker, CountsReachTheTargetAfterExactlyThatManyEvents) {
    for (int target : {1, 7, 41, 100, 1000}) {
        SCOPED_TRACE(target);
        QuestClub game({MakeQuest(QuestType::Click, target)});
        game.Start();
        // For a target of 1 this loop does not run. Nothing is saved yet, and the -1 that Saved()
        // then gives is below 1 as well.
        for (int i = 0; i < target - 1; ++i) Tap();
        EXPECT_LT(game.book.Saved(0), 1.0f);
        EXPECT_FALSE(game.book.ClaimShown(0));
        Tap();
        EXPECT_EQ(game.book.Saved(0), 1.0f);
        EXPECT_TRUE(game.book.ClaimShown(0));
        // Taps past the target go on counting while the quest waits for its claim.
        Tap();
        // For a target of 7 this is 8 / 7, about 1.143, so the tracker does not stop at 1.
        EXPECT_FLOAT_EQ(game.book.Saved(0), static_cast<float>(target + 1) / target);
    }
}

// One tap adds 1/10 to quest 0 and 1/20 to quest 2, each by its own target. Quest 3 is a click
// quest too, but three rows are already taken by the quests before it, so it must not gather
// progress unseen.
TEST(QuestTracker, EveryShownQuestOfTheKindMovesAndNoOther) {
    QuestClub game({MakeQuest(QuestType::Click, 10), MakeQuest(QuestType::ClubHoseUpgrade, 2),
                    MakeQuest(QuestType::Click, 20), MakeQuest(QuestType::Click, 5)});
    game.Start();
    Tap();
    EXPECT_FLOAT_EQ(game.book.Saved(0), 0.1f);
    EXPECT_FLOAT_EQ(game.book.Saved(2), 0.05f);
    EXPECT_EQ(game.book.Saved(1), -1.0f) << "a club house quest does not count taps";
    EXPECT_EQ(game.book.Saved(3), -1.0f) << "a quest not shown does not count";
}

// Pairs each event with each counted kind, so an event wired to a wrong or second kind fails here.
// A league match starting carries the type -1, which equals none of the kinds, so it must move
// nothing. No case moves AdsWatch; it is listed to show that these events leave it alone.
TEST(QuestTracker, EachEventMovesItsOwnKind) {
    using Raise = void (*)(game::QuestTracker&);
    struct Case {
        const char* name;
        Raise raise;
        QuestType moved;
    };
    const Case cases[] = {
        {"a tap on the pitch",
         [](game::QuestTracker&) { game::Pitch::onPitchClickedQuest.Raise(); }, QuestType::Click},
        {"a paid level", [](game::QuestTracker&) { game::ShopManager::onPlayerPurchased.Raise(); },
         QuestType::BuyPlayers},
        {"a paid level", [](game::QuestTracker&) { game::ShopManager::onPlayerUpgrade.Raise(); },
         QuestType::PlayerUpgrade},
        {"a club house upgrade",
         [](game::QuestTracker&) { game::DataManager::onUpgradeClubHouse.Raise(); },
         QuestType::ClubHoseUpgrade},
        {"a finished event match",
         [](game::QuestTracker&) { game::EventMatch::onPlayMatch.Raise(); }, QuestType::PlayMatch},
        {"a league match starting",
         [](game::QuestTracker&) { game::MatchManager::onPlayMatch.Raise(); },
         static_cast<QuestType>(-1)},
    };
    const QuestType counted[] = {QuestType::Click,           QuestType::BuyPlayers,
                                 QuestType::PlayMatch,       QuestType::AdsWatch,
                                 QuestType::ClubHoseUpgrade, QuestType::PlayerUpgrade};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (QuestType other : counted) {
            // A new game for each pair keeps progress from adding up. With a target of 4 one event
            // gives 0.25, which a float holds exactly, so the plain comparison below is sound.
            QuestClub game({MakeQuest(other, 4)});
            game.Start();
            c.raise(*game.book.tracker);
            const float expected = other == c.moved ? 0.25f : -1.0f;
            EXPECT_EQ(game.book.Saved(0), expected) << game::QuestTypeName(other);
        }
    }
}

// Goes through the shop's own upgrade call instead of raising the events by hand. One paid level
// counts as a purchase and as an upgrade: 1 of 3 for the first quest, 1 of 5 for the second, and
// nothing for the click quest.
TEST(QuestTracker, OnePaidPlayerLevelMovesBothPlayerQuests) {
    gametest::QuestBook book;
    gametest::ShopScene shop;
    const int striker = shop.AddPlayer("Nine", game::PlayerPos::ST, 5, 0, 100);
    shop.SkipGift();
    shop.SetGold(1000);
    shop.Build();
    book.AttachTo(*shop.scene,
                  {MakeQuest(QuestType::BuyPlayers, 3), MakeQuest(QuestType::PlayerUpgrade, 5),
                   MakeQuest(QuestType::Click, 2)});
    shop.scene->Start();
    shop.shop->UpgradeButtonClickedCallback(striker, &shop.Card(striker), nullptr);
    ASSERT_EQ(shop.Level(striker), 1);
    EXPECT_FLOAT_EQ(book.Saved(0), 1.0f / 3);
    EXPECT_FLOAT_EQ(book.Saved(1), 0.2f);
    EXPECT_EQ(book.Saved(2), -1.0f);
    // A level the club cannot pay for counts for nothing.
    shop.SetGold(0);
    // The started data manager holds its gold in totalGoldText, so that is emptied along with what
    // SetGold sets.
    shop.dm->totalGoldText = 0;
    engine::Log::SetConsoleEnabled(false);
    shop.shop->UpgradeButtonClickedCallback(striker, &shop.Card(striker), nullptr);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_FLOAT_EQ(book.Saved(0), 1.0f / 3);
    EXPECT_FLOAT_EQ(book.Saved(1), 0.2f);
}

// The first upgrade takes 500 of the 700 gold and brings the quest to 1 of 2. Counting the refused
// second one would complete the quest without payment.
TEST(QuestTracker, ClubHouseUpgradesCountOnlyWhenPaid) {
    QuestClub game({MakeQuest(QuestType::ClubHoseUpgrade, 2)});
    game.club.SetGold(700);
    game.Start();
    game.club.dm->UpgradeClubHouse();
    EXPECT_FLOAT_EQ(game.book.Saved(0), 0.5f);
    engine::Log::SetConsoleEnabled(false);
    game.club.dm->UpgradeClubHouse();  // 200 gold left: not enough
    engine::Log::SetConsoleEnabled(true);
    EXPECT_FLOAT_EQ(game.book.Saved(0), 0.5f);
}

// The progress is read anew from the gold held, so it moves both ways: 3999.5 + 1 = 4000.5, less
// 3000.5 leaves 1000 (0.2), plus 2000 makes 3000 (0.6), plus 2000 reaches 5000 (1).
TEST(QuestTracker, TheGoldQuestFollowsTheGoldHeldWheneverItChangesInAnyCulture) {
    for (const char* culture : {"en-US", "tr-TR", "invariant"}) {
        SCOPED_TRACE(culture);
        QuestClub game({MakeQuest(QuestType::Gold, 5000), MakeQuest(QuestType::Click, 10)},
                       culture);
        // The half matters: cultures write it as 3999.5 or 3999,5, so an amount passed through
        // text in the wrong style would come out wrong.
        game.club.SetGold(3999.5);
        game.Start();
        // A tap pays 1 gold, and the gold quest reads what is held.
        game::InputManager::onPitchClicked.Raise();
        EXPECT_FLOAT_EQ(game.book.Saved(0), 4000.5f / 5000);
        // Spending, with no tap, lowers it.
        ASSERT_TRUE(game.club.dm->TryPurchaseGold(3000.5));
        EXPECT_FLOAT_EQ(game.book.Saved(0), 0.2f);
        EXPECT_EQ(game.book.Saved(1), -1.0f) << "the gold does not count as a tap";
        // So does any payment: a gift, the players' income.
        game.club.dm->AddGoldDouble(2000, game::GoldSource::Gifts);
        EXPECT_FLOAT_EQ(game.book.Saved(0), 0.6f);
        game.club.dm->AddIncome(2000, game::GoldSource::Passive);
        EXPECT_EQ(game.book.Saved(0), 1.0f);
        EXPECT_TRUE(game.book.ClaimShown(0));
    }
}

// With no data manager the tracker falls back on the saved text. That text has a decimal point
// whatever the culture, so under tr-TR 4000.5 must not be taken for 40005.
TEST(QuestTracker, WithoutTheEconomyTheGoldQuestReadsTheSavedAmount) {
    for (const char* culture : {"en-US", "tr-TR"}) {
        SCOPED_TRACE(culture);
        QuestClub game({MakeQuest(QuestType::Gold, 5000)}, culture);
        game.Prefs().SetString("Carrots", "4000.5");
        game.Start(/*withDataManager=*/false);
        // Called by hand, as there is no data manager here to report a change of gold.
        game.book.tracker->GoldCallBack();
        EXPECT_FLOAT_EQ(game.book.Saved(0), 4000.5f / 5000);
        game.Prefs().SetString("Carrots", "lots");
        engine::Log::SetConsoleEnabled(false);
        game.book.tracker->GoldCallBack();
        engine::Log::SetConsoleEnabled(true);
        EXPECT_FLOAT_EQ(game.book.Saved(0), 4000.5f / 5000) << "unreadable: the quest stays";
    }
}

// The division has to be done in double before narrowing to float. 4e38 is already past the
// largest float, about 3.4e38, yet 4e38 / 2 = 2e38 fits and must come out as itself. Only a
// quotient that is still too large, such as 1e39 / 1, is capped.
TEST(QuestTracker, GoldPastTheRangeOfAFloatGivesAFiniteProgressOfAtLeastOne) {
    struct Case {
        double gold;
        int target;
        float progress;
    };
    constexpr float kLargest = std::numeric_limits<float>::max();
    const Case cases[] = {
        {0, 5000, 0},
        {1e39, 1, kLargest},
        {1e300, 5000, kLargest},
        {std::numeric_limits<double>::max(), 1, kLargest},
        {4e38, 2, static_cast<float>(2e38)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        const float p = game::QuestTracker::GoldProgress(c.gold, c.target);
        EXPECT_TRUE(std::isfinite(p));
        EXPECT_FLOAT_EQ(p, c.progress);
    }
    // The same through a real payment. The saved value must be finite, because an infinite one
    // would be read as 0 at the next start and the finished quest would lose its claim.
    QuestClub game({MakeQuest(QuestType::Gold, 1)});
    game.Start();
    game.club.dm->AddGoldDouble(1e300, game::GoldSource::Gifts);
    EXPECT_TRUE(std::isfinite(game.book.Saved(0)));
    EXPECT_GE(game.book.Saved(0), 1.0f);
    EXPECT_TRUE(game.book.ClaimShown(0));
}

// The click quest is claimed before the start, which leaves the gold quest as the only one shown.
// The three events find no quest of their kind, and no progress may be written for either quest,
// not even a zero.
TEST(QuestTracker, NoShownQuestOfTheKindChangesNothing) {
    QuestClub game({MakeQuest(QuestType::Gold, 5000), MakeQuest(QuestType::Click, 10)});
    game.Prefs().SetInt(game::QuestKey(1), 1);
    game.Start();
    Tap();
    game::ShopManager::onPlayerUpgrade.Raise();
    game.book.tracker->PlayMatchCallback();
    EXPECT_EQ(game.book.Saved(0), -1.0f);
    EXPECT_EQ(game.book.Saved(1), -1.0f);
}

// The tap event is static and outlives the tracker, so the tracker's subscription has to end with
// it; otherwise the tap would call into a destroyed object.
TEST(QuestTracker, ADestroyedTrackerCountsNoMore) {
    QuestClub game({MakeQuest(QuestType::Click, 10)});
    game.Start();
    game.book.tracker->Object().Destroy();
    // Lets the scene run on before the tap, so that a removal put off to a later frame is done by
    // then.
    game.club.Run(0.05);
    Tap();
    EXPECT_EQ(game.book.Saved(0), -1.0f);
}

TEST(QuestTracker, EveryFinishedEventMatchCountsWonOrLost) {
    QuestClub game({MakeQuest(QuestType::PlayMatch, 3), MakeQuest(QuestType::Click, 5)});
    // Added before Start(), so that the component starts together with the scene and its tracker.
    game.club.scene->CreateObject("Events").Add<game::EventMatch>();
    game.Start();
    auto* events = game.club.scene->Find("Events")->Get<game::EventMatch>();
    engine::Log::SetConsoleEnabled(false);
    // The scores 3-1, 0-3 and 3-2 lean both ways, so wins and losses are both among them. Each
    // adds one third, and the third match must land on exactly 1.
    events->EventMatchOver(3, 1);
    EXPECT_FLOAT_EQ(game.book.Saved(0), 1.0f / 3);
    events->EventMatchOver(0, 3);
    EXPECT_FLOAT_EQ(game.book.Saved(0), 2.0f / 3);
    events->EventMatchOver(3, 2);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(game.book.Saved(0), 1.0f);
    EXPECT_TRUE(game.book.ClaimShown(0));
    EXPECT_EQ(game.book.Saved(1), -1.0f);
}
