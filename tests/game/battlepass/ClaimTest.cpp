/*
 * Plays the battle pass in a small club scene and checks what claiming a box does to the store,
 * the gold and gems, the claimed panel and the log. A typical test fills its scene with Club(),
 * starts it with Build(), opens a season, earns XP and then presses boxes. Changes to a season's
 * days come before Build(). Tests of a relaunch pass the store of the closed scene to a new one,
 * so what they find there is what was saved.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/battlepass/BattlePassTester.h"
#include "game/battlepass/PassScene.h"
#include "game/battlepass/SaveKeys.h"

using engine::LogLevel;
using game::RewardType;
using gametest::MakeSeason;
using gametest::PassScene;
using gametest::Simple;

namespace {

// A running club with a pass whose five days cost 10 XP each after the first.
// A negative gold keeps what the store holds.
void Club(PassScene& s, double gold = 1000) {
    if (gold >= 0) s.SetGold(gold);
    s.MakeDataManager();
    s.MakeUpgradeManager(1);
    s.MakeSupporters();
    // A season the test has already added is kept, so special costs or hours go in before Club().
    // The default reaches level 5 at 4 * 10 = 40 XP.
    if (s.seasons.empty()) s.seasons.push_back(MakeSeason({0, 10, 10, 10, 10}));
}

// Asks for both signs, the check mark on and the claim button off, because a locked box has to
// fail this as well.
bool Claimed(const game::RewardContainer& box) {
    return box.checkIcon->ActiveSelf() && !box.claimButton->Object().ActiveSelf();
}

}  // namespace

TEST(BattlePassClaims, AClaimIsSavedAndTheBoxIsBuiltAsClaimedAfterARestart) {
    PassScene first;
    Club(first);
    first.Build();
    // Day 0 costs nothing, so the season opens at level 1. Four steps of 10 XP reach level 5,
    // which unlocks the boxes with index 4.
    game::BattlePassSystem::StartNextSeason();
    game::BattlePassSystem::AddXp(10);
    game::BattlePassSystem::AddXp(10);
    game::BattlePassSystem::AddXp(10);
    game::BattlePassSystem::AddXp(10);
    ASSERT_EQ(first.pass->GetLevel(), 5);
    first.Press(first.NormalBox(4));
    EXPECT_EQ(first.prefs->GetInt("RewardClaimed4"), 1);
    // The two tracks save their claims under separate keys, so a claim on one leaves the other
    // open.
    EXPECT_FALSE(first.prefs->HasKey("GoldenRewardClaimed4"));
    first.Press(first.GoldenBox(4));
    EXPECT_EQ(first.prefs->GetInt("GoldenRewardClaimed4"), 1);
    EXPECT_TRUE(Claimed(first.NormalBox(4)));

    // Close() destroys the first scene before the second is constructed, so the two are not alive
    // together. Club() has to supply the season again.
    PassScene second(first.Close());
    Club(second);
    second.Build();
    EXPECT_TRUE(Claimed(second.NormalBox(4)));
    EXPECT_TRUE(Claimed(second.GoldenBox(4)));
    EXPECT_FALSE(Claimed(second.NormalBox(3)));
    EXPECT_TRUE(second.NormalBox(3).IsClaimable());
}

TEST(BattlePassClaims, AGoldBoxPaysItsAmountOnceAcrossBuildingClaimingAndRelaunching) {
    PassScene first;
    first.seasons.push_back(MakeSeason({0, 10}));
    first.seasons.back().Days[0].compoundReward = Simple(RewardType::Gold, 250);
    first.seasons.back().Days[1].compoundReward = Simple(RewardType::Gold, 9000);  // locked
    Club(first);
    first.Build();
    game::BattlePassSystem::StartNextSeason();
    EXPECT_DOUBLE_EQ(first.dm->totalGoldText, 1000) << "building the boxes pays nothing";
    EXPECT_EQ(first.NormalBox(0).amountText->text, "x250");
    first.Press(first.NormalBox(0));
    // 1000 + 250 = 1250. The checks that follow expect this same sum after a second press, a
    // direct ClaimReward() call and a relaunch.
    EXPECT_DOUBLE_EQ(first.dm->totalGoldText, 1250);
    EXPECT_EQ(first.claimedTitle->text, "Gold");
    EXPECT_EQ(first.claimedBoxes[0]->rewardAmountText->text, "x250");
    // A second press, however it comes, pays nothing.
    EXPECT_FALSE(first.pass->ClaimReward(first.NormalBox(0)));
    first.Press(first.NormalBox(0));
    EXPECT_DOUBLE_EQ(first.dm->totalGoldText, 1250);
    // A locked box pays nothing either.
    EXPECT_FALSE(first.pass->ClaimReward(first.NormalBox(1)));
    EXPECT_DOUBLE_EQ(first.dm->totalGoldText, 1250);

    PassScene second(first.Close());
    second.seasons.push_back(MakeSeason({0, 10}));
    second.seasons.back().Days[0].compoundReward = Simple(RewardType::Gold, 250);
    // The default would write 1000 over the saved 1250.
    Club(second, -1);
    second.Build();
    EXPECT_DOUBLE_EQ(second.dm->totalGoldText, 1250);
    EXPECT_TRUE(Claimed(second.NormalBox(0)));
}

// Each row gets its own scene with 1000 gold and 10 gems, so the expected numbers are totals, not
// gains. An entry that isn't a gift pays its first reward alone: Bomb 3, Gold 900 and Fans 4 end
// at 13 gems with the gold still at 1000. The gift row pays all three: 1200 gold, 14 gems and one
// fan level.
TEST(BattlePassClaims, EachKindPaysWhatItSays) {
    const struct {
        game::CompoundReward reward;
        double gold;
        int gems;
        int fanLevels;
        bool doubling;
        const char* title;
    } cases[] = {
        {Simple(RewardType::Gold, 500), 1500, 10, 0, false, "Gold"},
        // 2 minutes of a passive income of 3 gold a second.
        {Simple(RewardType::Energy, 2), 1360, 10, 0, false, "Energy"},
        {Simple(RewardType::Bomb, 3), 1000, 13, 0, false, "Bomb"},
        {Simple(RewardType::Fans, 2), 1000, 10, 2, false, "Fans"},
        {Simple(RewardType::Speed, 1), 1000, 10, 0, true, "Speed"},
        {{false, {{RewardType::Bomb, 3}, {RewardType::Gold, 900}, {RewardType::Fans, 4}}},
         1000,
         13,
         0,
         false,
         "Bomb"},
        {{true, {{RewardType::Gold, 200}, {RewardType::Bomb, 4}, {RewardType::Fans, 1}}},
         1200,
         14,
         1,
         false,
         "Gift"},
    };
    for (const auto& c : cases) {
        PassScene s;
        s.seasons.push_back(MakeSeason({0, 10}));
        s.seasons.back().Days[0].compoundReward = c.reward;
        s.prefs->SetInt("Gem", 10);
        Club(s);
        s.AddPlayer(1, 3, 1);
        s.AddPlayer(1, 0, 1);
        s.Build();
        game::BattlePassSystem::StartNextSeason();
        s.Press(s.NormalBox(0));
        SCOPED_TRACE(c.title);
        EXPECT_DOUBLE_EQ(s.dm->totalGoldText, c.gold);
        EXPECT_EQ(s.dm->gem, c.gems);
        EXPECT_EQ(s.prefs->GetInt("FanLevel"), c.fanLevels);
        EXPECT_EQ(s.dm->GoldDoublingRunning(), c.doubling);
        EXPECT_EQ(s.claimedTitle->text, c.title);
        // One box per reward shown: all of a gift's, the first of any other entry.
        const size_t shown = c.reward.isGift ? c.reward.rewards.size() : 1;
        for (size_t i = 0; i < s.claimedBoxes.size(); ++i)
            EXPECT_EQ(s.claimedBoxes[i]->Object().ActiveSelf(), i < shown) << i;
    }
}

TEST(BattlePassClaims, AGiftShowsEachRewardWithItsPictureAndAmount) {
    PassScene s;
    Club(s);
    // Amounts read differently by kind: Gold is a count, shown as x200, while Energy is in
    // minutes, so 90 reads 1h30min.
    s.seasons.back().Days[0].goldenCompoundReward = {
        true, {{RewardType::Gold, 200}, {RewardType::Energy, 90}}};
    s.Build();
    game::BattlePassSystem::StartNextSeason();
    EXPECT_EQ(s.GoldenBox(0).amountText->text, "Gift");
    // A gift shows the Fans picture whatever it holds; neither reward here is of that kind.
    EXPECT_EQ(s.GoldenBox(0).icon->sprite, "fans.svg");
    s.Press(s.GoldenBox(0));
    s.Run(0.5);
    EXPECT_TRUE(s.claimedPanel->Object().ActiveSelf());
    EXPECT_EQ(s.claimedTitle->text, "Gift");
    EXPECT_EQ(s.claimedBoxes[0]->rewardIcon->sprite, "gold.svg");
    EXPECT_EQ(s.claimedBoxes[0]->rewardAmountText->text, "x200");
    EXPECT_EQ(s.claimedBoxes[1]->rewardIcon->sprite, "energy.svg");
    EXPECT_EQ(s.claimedBoxes[1]->rewardAmountText->text, "1h30min");
    EXPECT_FALSE(s.claimedBoxes[2]->Object().ActiveSelf());
    // The halo turns while the box is shown.
    const float before = s.claimedBoxes[0]->halo->Rotation();
    s.Run(0.5);
    // The scene sets haloRotationSpeed to 90, so half a second gives 90 * 0.5 = 45. The tolerance
    // allows for frames that don't add up to exactly half a second.
    EXPECT_NEAR(s.claimedBoxes[0]->halo->Rotation() - before, 45.0f, 1.0f);
    s.claimedPanel->ClosePanel();
    s.Run(0.5);
    EXPECT_FALSE(s.claimedPanel->Object().ActiveSelf());
}

TEST(BattlePassClaims, ASpeedBoxWaitsWhileADoublingRunsAndSaysSo) {
    PassScene s;
    Club(s);
    s.seasons.back().Days[0].compoundReward = Simple(RewardType::Speed, 1);
    s.prefs->SetInt("Gem", 10);
    s.Build();
    game::BattlePassSystem::StartNextSeason();
    s.dm->GoldIncrementDouble();
    ASSERT_TRUE(s.dm->GoldDoublingRunning());
    engine::LogCapture log;
    s.Press(s.NormalBox(0));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "A gold doubling is already running: claim this when it is over"));
    // A refused claim must leave no trace. If the key were saved here, the box would count as
    // claimed and its reward would be lost.
    EXPECT_FALSE(s.prefs->HasKey("RewardClaimed0"));
    EXPECT_TRUE(s.NormalBox(0).IsClaimable());
    // 61 seconds outlast the running doubling. The same box can then be claimed, and the doubling
    // seen afterwards is the one it paid.
    s.Run(61);
    s.Press(s.NormalBox(0));
    EXPECT_EQ(s.prefs->GetInt("RewardClaimed0"), 1);
    EXPECT_TRUE(s.dm->GoldDoublingRunning());
}

TEST(BattlePassClaims, ASeasonStartClearsTheClaimsOfItsDays) {
    PassScene s;
    Club(s);
    s.Build();
    game::BattlePassSystem::StartNextSeason();
    s.Press(s.NormalBox(0));
    s.Press(s.GoldenBox(0));
    game::BattlePassSystem::AddXp(10);
    s.Press(s.NormalBox(1));
    game::BattlePassSystem::StartNextSeason();
    for (const char* key : {"RewardClaimed0", "GoldenRewardClaimed0", "RewardClaimed1"})
        EXPECT_FALSE(s.prefs->HasKey(key)) << key;
    EXPECT_EQ(s.pass->GetLevel(), 1);
    EXPECT_EQ(s.pass->GetXp(), 0);
    EXPECT_TRUE(s.NormalBox(0).IsClaimable());
    // A claimed box isn't claimable either, so this check alone would also pass if the old claim
    // had stayed. The next one shows that the box is locked, not claimed.
    EXPECT_FALSE(s.NormalBox(1).IsClaimable());
    EXPECT_FALSE(Claimed(s.NormalBox(1)));
}

TEST(BattlePassClaims, ResetDataForgetsThePassButKeepsTheTimeLeftInThisRun) {
    PassScene s;
    Club(s);
    s.Build();
    game::BattlePassSystem::StartNextSeason();
    game::BattlePassSystem::AddXp(10);
    s.Press(s.NormalBox(1));
    s.Run(10.05);
    const std::string left = s.timerText->text;
    game::BattlePassSystem::ResetData();
    // The rebuild writes the level and the clock again, at level 1 and now.
    for (const char* key :
         {"BattlePassSeason", "SeasonStartTime", "SeasonEndTime", "BattlePassXp", "RewardClaimed1"})
        EXPECT_FALSE(s.prefs->HasKey(key)) << key;
    EXPECT_EQ(s.prefs->GetInt("BattlePassLevel"), 1);
    EXPECT_EQ(s.pass->GetLevel(), 1);
    EXPECT_EQ(s.pass->GetXp(), 0);
    EXPECT_EQ(s.xpText->text, "0 / 10");
    EXPECT_EQ(s.timerText->text, left);
    // The season runs on in this scene although its dates are gone from the store.
    EXPECT_TRUE(s.timer->SeasonIsActive());
    // The next launch finds no season and builds nothing.
    PassScene next(s.Close());
    Club(next);
    engine::LogCapture log;
    next.Build();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No season end found, skipping initialization"));
    EXPECT_FALSE(next.pass->IsBuilt());
}

TEST(BattlePassClaims, TheNextSeasonButtonAsksFirstWhenRewardsWouldBeLost) {
    PassScene s;
    Club(s);
    s.Build();
    game::BattlePassSystem::StartNextSeason();
    game::BattlePassSystem::AddXp(10);
    s.Press(s.NormalBox(0));
    // The season lasts 720 hours, so 744 hours end it. The frame after that lets the offer show
    // its button.
    game::BattlePassSystem::AddTime(24 * 31);
    s.Frame();
    ASSERT_TRUE(s.nextSeasonButton->ActiveSelf());
    // Unlocked rewards stay claimable after the end.
    s.Press(s.GoldenBox(1));
    EXPECT_EQ(s.prefs->GetInt("GoldenRewardClaimed1"), 1);
    // At 10 XP days 0 and 1 are open, which makes four boxes. Normal 0 and golden 1 are claimed,
    // so golden 0 and normal 1 are the 2 that the warning counts; locked boxes are left out.
    s.offer->NextSeasonPressed();
    EXPECT_TRUE(s.warning->ActiveSelf());
    EXPECT_EQ(s.warningText->text,
              "You have 2 unclaimed rewards. Starting the next season gives them up for good.");
    s.offer->CancelNextSeason();
    EXPECT_FALSE(s.warning->ActiveSelf());
    EXPECT_FALSE(s.timer->SeasonIsActive());
    s.offer->NextSeasonPressed();
    s.offer->ConfirmNextSeason();
    s.Frame();
    EXPECT_TRUE(s.timer->SeasonIsActive());
    EXPECT_FALSE(s.nextSeasonButton->ActiveSelf());
    EXPECT_FALSE(s.prefs->HasKey("RewardClaimed0"));
}

TEST(BattlePassClaims, WithEverythingClaimedTheNextSeasonStartsWithoutAQuestion) {
    PassScene s;
    Club(s);
    s.Build();
    game::BattlePassSystem::StartNextSeason();
    // At level 1 the two boxes of day 0 are the unlocked ones. With both claimed nothing would be
    // lost, though eight boxes are still locked.
    s.Press(s.NormalBox(0));
    s.Press(s.GoldenBox(0));
    game::BattlePassSystem::AddTime(24 * 31);
    s.offer->NextSeasonPressed();
    EXPECT_FALSE(s.warning->ActiveSelf());
    EXPECT_TRUE(s.timer->SeasonIsActive());
}

TEST(BattlePassTester, LogsEveryRewardOfAClaimAndTheSeasonEnd) {
    PassScene s;
    s.scene->services.dev = true;
    s.seasons.push_back(MakeSeason({0, 10, 10, 10, 10}, 20));
    Club(s);
    auto& days = s.seasons.back().Days;
    days[0].compoundReward = {false, {{RewardType::Bomb, 3}, {RewardType::Gold, 500}}};
    days[0].goldenCompoundReward = Simple(RewardType::Fans, 2);
    days[1].compoundReward = {
        true, {{RewardType::Gold, 500}, {RewardType::Energy, 90}, {RewardType::Speed, 1}}};
    auto& tester = s.scene->CreateObject("Tester").Add<game::BattlePassTester>();
    s.Build();
    tester.StartNextSeason();
    tester.AddFiveXp();
    tester.AddFiveXp();
    engine::LogCapture log;
    s.Press(s.NormalBox(0));
    s.Press(s.GoldenBox(0));
    s.Press(s.NormalBox(1));
    // Reads the capture anew on each call, so after log.Clear() it returns the later lines alone.
    const auto testLines = [&log] {
        std::vector<std::string> lines;
        for (const auto& line : log.Texts(LogLevel::Information))
            if (line.find("[Test]") != std::string::npos) lines.push_back(line);
        return lines;
    };
    EXPECT_EQ(testLines(),
              (std::vector<std::string>{
                  "<color=#ff7500><b>[Test]</b> x3 of Bomb has been claimed.</color>",
                  "<color=#ff7500><b>[Test]</b> x500 of Gold has been claimed.</color>",
                  "<color=#ff7500><b>[Test]</b> x2 of Fans has been claimed.</color>",
                  "<color=#ff7500><b>[Test]</b> x500 of Gold has been claimed.</color>",
                  "<color=#ff7500><b>[Test]</b> 1h30min of Energy has been claimed.</color>",
                  "<color=#ff7500><b>[Test]</b> x2 1min of Speed has been claimed.</color>"}));
    // The log paid nothing: the first box paid its 3 gems only, the gift its 500 gold.
    EXPECT_DOUBLE_EQ(s.dm->totalGoldText, 1500);
    log.Clear();
    // The season has 20 hours: a day ends it, once.
    tester.AddOneDay();
    EXPECT_EQ(testLines(),
              std::vector<std::string>{"<color=#ff7500>[Test] Season has ended.</color>"});
    EXPECT_EQ(s.timerText->text, "Season Ended");
    tester.AddOneHour();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Season ended, can't add one hour"));
    tester.AddOneXp();
    // Reaching level 2 did not use up the XP, so the 10 earned above still stands; an accepted
    // AddOneXp() would make it 11.
    EXPECT_EQ(s.pass->GetXp(), 10) << "XP after the end is ignored";
    s.Run(0.1);
    EXPECT_EQ(testLines().size(), 1u);
}

TEST(BattlePassTester, IsNotThereWithoutTheDevOption) {
    PassScene s;
    Club(s);
    auto& tester = s.scene->CreateObject("Tester").Add<game::BattlePassTester>();
    // Taken before Build(), because the tester is expected to be gone afterwards and the object is
    // what the test asks.
    engine::SceneObject* object = &tester.Object();
    s.Build();
    EXPECT_TRUE(object->Destroyed());
}
