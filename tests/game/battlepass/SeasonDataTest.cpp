/*
 * Checks the texts that rewards and remaining times turn into, and how a compound reward picks its
 * kind, its text and the rewards it pays. Most tests work on plain values built in place, with
 * tables of input and expected text; one needs a club scene to watch the gold. Culture decides the
 * decimal mark, while unit names are passed in separately, so a Turkish text needs both.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/text/Culture.h"
#include "game/battlepass/BattlePassUtilities.h"
#include "game/battlepass/SeasonData.h"
#include "game/economy/ClubScene.h"

using engine::Culture;
using game::CompoundReward;
using game::Reward;
using game::RewardType;

// Below 60 the minutes keep their fraction, written with the culture's decimal mark. From 60 on
// they split into hours and whole minutes, and the fraction is cut off, not rounded: 125.9 is 2
// hours and 5.9 minutes, shown as 2h5min.
TEST(SeasonData, FormatPlayTimeWritesMinutesBelowAnHourAndHoursWithMinutesFromThere) {
    const game::TimeUnits turkishUnits{"g", "sa", "dk"};
    const struct {
        float minutes;
        const char* english;
        const char* turkish;
    } cases[] = {{45, "45min", "45dk"},
                 {59.5f, "59.5min", "59,5dk"},
                 {60, "1h0min", "1sa0dk"},
                 {90, "1h30min", "1sa30dk"},
                 {125.9f, "2h5min", "2sa5dk"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Reward::FormatPlayTime(c.minutes, Culture::ByName("en-US")), c.english)
            << c.minutes;
        EXPECT_EQ(Reward::FormatPlayTime(c.minutes, Culture::ByName("tr-TR"), turkishUnits),
                  c.turkish)
            << c.minutes;
    }
}

TEST(SeasonData, AmountTextsByKind) {
    // Speed ignores its amount, so 1 and 3 give the same text. Null and a value outside the enum
    // both give an empty text, so a bad kind in the data shows nothing instead of a wrong amount.
    const struct {
        RewardType type;
        float amount;
        const char* culture;
        const char* text;
    } cases[] = {// Gold in idle notation, as every amount of gold.
                 {RewardType::Gold, 250, "en-US", "x250"},
                 {RewardType::Gold, 2.5f, "en-US", "x2.50"},
                 {RewardType::Gold, 5000, "en-US", "x5.00k"},
                 {RewardType::Gold, 2500, "tr-TR", "x2,50k"},
                 // Gems are a count.
                 {RewardType::Bomb, 3, "en-US", "x3"},
                 {RewardType::Bomb, 2.5f, "tr-TR", "x2,5"},
                 {RewardType::Energy, 90, "en-US", "1h30min"},
                 // Fan levels are a count; Speed is one doubling of the taps for a minute.
                 {RewardType::Fans, 4, "en-US", "x4"},
                 {RewardType::Fans, 2.5f, "tr-TR", "x2,5"},
                 {RewardType::Speed, 1, "en-US", "x2 1min"},
                 {RewardType::Speed, 3, "en-US", "x2 1min"},
                 {RewardType::Null, 7, "en-US", ""},
                 {static_cast<RewardType>(42), 7, "en-US", ""}};
    // The extra parentheses around the first argument are needed: the preprocessor would otherwise
    // split the macro's arguments at the comma inside the braces.
    for (const auto& c : cases)
        EXPECT_EQ((Reward{c.type, c.amount}.GetRewardAmountString(Culture::ByName(c.culture))),
                  c.text)
            << game::RewardTypeName(c.type) << " " << c.amount << " " << c.culture;
}

// A text may be made as often as the UI likes, so it must have no effect on the balance. Three
// rounds of two texts would bring 1000 gold to 2500 if each paid its 250.
TEST(SeasonData, MakingTheTextOfAGoldRewardPaysNothing) {
    gametest::ClubScene club;
    club.SetGold(1000);
    club.MakeDataManager();
    club.scene->Start();
    const Reward gold{RewardType::Gold, 250};
    const CompoundReward box{false, {gold}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gold.GetRewardAmountString(Culture::ByName("en-US")), "x250");
        EXPECT_EQ(box.GetRewardText(Culture::ByName("en-US"), "Gift", "Not Found"), "x250");
    }
    EXPECT_DOUBLE_EQ(club.dm->totalGoldText, 1000);
}

// A gift hides its contents: its text is the word passed in and its kind is Fans, although no Fans
// reward is inside. Both rewards are still paid.
TEST(SeasonData, AGiftShowsGiftAndTheFansKindWhateverItHolds) {
    const CompoundReward gift{true, {{RewardType::Gold, 500}, {RewardType::Bomb, 2}}};
    EXPECT_EQ(gift.GetRewardText(Culture::Invariant(), "Hediye", "?"), "Hediye");
    EXPECT_EQ(gift.GetRewardType(), RewardType::Fans);
    EXPECT_EQ(gift.PaidRewards().size(), 2u);
}

// Without the gift flag, the second and third rewards are neither shown nor paid. An entry meant
// to pay several rewards has to be a gift.
TEST(SeasonData, ASimpleEntryStandsForItsFirstRewardOnly) {
    const CompoundReward bombs{
        false, {{RewardType::Bomb, 3}, {RewardType::Gold, 9}, {RewardType::Fans, 1}}};
    EXPECT_EQ(bombs.GetRewardType(), RewardType::Bomb);
    EXPECT_EQ(bombs.GetRewardText(Culture::Invariant(), "Gift", "?"), "x3");
    ASSERT_EQ(bombs.PaidRewards().size(), 1u);
    EXPECT_EQ(bombs.PaidRewards()[0].rewardType, RewardType::Bomb);
}

TEST(SeasonData, AnEmptyEntryIsLoggedAndShownAsNotFound) {
    engine::LogCapture log;
    const CompoundReward empty{false, {}};
    EXPECT_EQ(empty.GetRewardText(Culture::Invariant(), "Gift", "Not Found"), "Not Found");
    EXPECT_EQ(empty.GetRewardType(), RewardType::Null);
    // Each of the two calls above logs its own error. The log is compared before PaidRewards is
    // called, so the expected count covers just those two.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"No reward found, please populate this compound reward.",
                                        "No reward found, please populate this compound reward."}));
    EXPECT_TRUE(empty.PaidRewards().empty());
}

// With two Gold rows the earlier one wins, so the order of the rows matters. A kind without a row
// gives an empty name and a warning, not a failure.
TEST(SeasonData, SpritesComeFromTheFirstRowOfAKindAndAMissingKindIsNamed) {
    const game::SpriteCorrespondance sprites{{{RewardType::Gold, "gold-a.svg"},
                                              {RewardType::Bomb, "bomb.svg"},
                                              {RewardType::Gold, "gold-b.svg"}}};
    EXPECT_EQ(sprites.GetSprite(RewardType::Gold), "gold-a.svg");
    engine::LogCapture log;
    EXPECT_EQ(sprites.GetSprite(RewardType::Speed), "");
    EXPECT_EQ(sprites.GetSprite(RewardType::Null), "");
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"No sprite found for this reward type : Speed",
                                        "No sprite found for this reward type : Null"}));
}

// At most two units are shown. With a day or more left, hours follow the days and the minutes are
// dropped, but when the hours are 0 the minutes take their place: 2 days and 30 minutes is "2d
// 30min". Below a day the text begins with a space, and seconds are cut off, so 40 seconds reads
// as 0 minutes.
TEST(BattlePassUtilities, TimeLeftTexts) {
    using std::chrono::days;
    using std::chrono::hours;
    using std::chrono::minutes;
    using std::chrono::seconds;
    const struct {
        seconds left;
        const char* text;
    } cases[] = {{days(2) + hours(5) + minutes(30), "2d 5h"},
                 {days(3) + hours(23) + minutes(59), "3d 23h"},
                 {days(2) + minutes(30), "2d 30min"},
                 {days(1), "1d 0min"},
                 {hours(5) + minutes(30), " 5h 30min"},
                 {minutes(30), " 30min"},
                 {seconds(40), " 0min"}};
    for (const auto& c : cases)
        EXPECT_EQ(game::BattlePassUtilities::CustomTimeSpanToString(c.left), c.text) << c.text;
    // The units replace d, h and min in that order.
    EXPECT_EQ(
        game::BattlePassUtilities::CustomTimeSpanToString(days(2) + hours(5), {"g", "sa", "dk"}),
        "2g 5sa");
}
