/*
 * Checks the game's own battle pass content by loading the real main scene and looking at what it
 * holds and does. MainScene loads and begins a runner, and the tests step it by frames where they
 * need time to pass. They reach the pass through BattlePassSystem::instance and the saved state
 * through the runner's preferences. One test walks the season tables, one holds the first season
 * back until the tutorial is seen, and one raises game events and compares the XP gained with the
 * amounts set in the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/run/GameRunner.h"
#include "engine/text/IsoTime.h"
#include "engine/ui/Button.h"
#include "game/GameRegistration.h"
#include "game/battlepass/BattlePassSystem.h"
#include "game/battlepass/BattlePassXpSources.h"
#include "game/battlepass/RewardContainer.h"
#include "game/battlepass/SaveKeys.h"
#include "game/economy/DataManager.h"
#include "game/league/EventMatch.h"
#include "game/league/MatchManager.h"
#include "game/onboarding/SaveKeys.h"
#include "game/quests/QuestManager.h"
#include "game/squad/ShopManager.h"
#include "game/squad/UpgradeButton.h"

using game::BattlePassSystem;
using game::RewardType;

namespace {

// The game's real main scene, headless, on a new game, with the intro tutorial seen when
// `tutorialSeen`.
struct MainScene {
    std::unique_ptr<engine::GameRunner> runner;

    // Registers the component types before the runner loads a scene that uses them. Seed and clock
    // are fixed, so a date can be compared as exact text. The checks are EXPECT because
    // GoogleTest's fatal ASSERT macros can't be used in a constructor.
    explicit MainScene(bool tutorialSeen) {
        game::RegisterGameComponents();
        engine::RunOptions options;
        options.contentDir = PT_CONTENT_DIR;
        options.headless = true;
        options.seed = 1;
        options.language = "English";
        options.culture = "en-US";
        options.clockStart = engine::UtcTime(*engine::ParseIsoUtc("2026-12-23T06:00:00Z"));
        runner = std::make_unique<engine::GameRunner>(options);
        EXPECT_EQ(runner->Load(), "");
        EXPECT_EQ(runner->Begin(), "");
        // Seen before the first frame: the season starts with it.
        if (tutorialSeen) runner->Prefs().SetInt(game::kTutorialKey, 1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runner->Frame();
    }
    engine::PreferenceStore& Prefs() { return runner->Prefs(); }
};

}  // namespace

TEST(PassContent, TheSeasonsAreAboutAMonthWithGrowingCostsAndPicturesForEveryKind) {
    MainScene game(false);
    BattlePassSystem& pass = *BattlePassSystem::instance;
    ASSERT_GE(pass.seasons.size(), 2u);
    std::set<RewardType> kinds;
    for (const game::Season* season : pass.seasons) {
        ASSERT_NE(season, nullptr);
        const auto& days = season->Days;
        EXPECT_GE(days.size(), 28u);
        EXPECT_LE(days.size(), 31u);
        EXPECT_EQ(season->Duration, 24 * static_cast<int>(days.size())) << "a day per level";
        EXPECT_EQ(days.front().requiredXp, 0) << "day 0 opens with the season";
        bool gift = false;
        // Starts at 1, since day 0 costs nothing and was checked above. Equal neighbours pass:
        // costs of 10, 10, 20 are fine, while 20, 10 fails.
        for (size_t i = 1; i < days.size(); ++i) {
            EXPECT_GT(days[i].requiredXp, 0) << i;
            if (i > 1) {
                EXPECT_GE(days[i].requiredXp, days[i - 1].requiredXp) << i;
            }
        }
        for (const game::Day& day : days) {
            for (const game::CompoundReward* entry :
                 {&day.compoundReward, &day.goldenCompoundReward}) {
                gift = gift || entry->isGift;
                // The reward-claimed panel has four boxes.
                EXPECT_LE(entry->rewards.size(), 4u);
                EXPECT_FALSE(entry->rewards.empty());
                for (const game::Reward& r : entry->rewards) {
                    kinds.insert(r.rewardType);
                    EXPECT_NE(r.rewardType, RewardType::Null);
                    EXPECT_GT(r.rewardAmount, 0);
                }
                // A gift box is drawn with the Fans picture, so that sprite is needed even when
                // the gift holds no Fans reward.
                if (entry->isGift) kinds.insert(RewardType::Fans);
            }
        }
        EXPECT_TRUE(gift) << "every season has gifts among its days";
    }
    // Captures from here on, so a warning logged by a picture lookup fails the test.
    engine::LogCapture log;
    for (RewardType kind : kinds)
        EXPECT_NE(pass.GetRewardTypeSprite(kind), "") << game::RewardTypeName(kind);
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
    // Compares with the localisation key to catch a name that comes back as the bare key.
    for (RewardType kind : kinds)
        EXPECT_NE(pass.RewardKindName(kind), "pass.kind." + game::RewardTypeName(kind));
}

TEST(PassContent, TheFirstSeasonWaitsForTheIntroTutorial) {
    MainScene game(false);
    game.Frames(3);
    EXPECT_FALSE(BattlePassSystem::instance->IsBuilt());
    EXPECT_FALSE(game.Prefs().HasKey(game::kSeasonEndKey));
    game.Prefs().SetInt(game::kTutorialKey, 1);
    game.Frames(1);
    EXPECT_TRUE(BattlePassSystem::instance->IsBuilt());
    // The fallback of -1 keeps a missing key from passing as season 0.
    EXPECT_EQ(game.Prefs().GetInt(game::kSeasonIndexKey, -1), 0);
    // The end lies 30 days, or 720 hours, after the fixed clock start.
    EXPECT_EQ(game.Prefs().GetString(game::kSeasonEndKey), "2027-01-22T06:00:00Z");
}

TEST(PassContent, PlayOverTimeEarnsPassXpAndPurchasesNone) {
    MainScene game(true);
    game.Frames(2);
    BattlePassSystem& pass = *BattlePassSystem::instance;
    ASSERT_TRUE(pass.IsBuilt());
    const auto* sources = pass.Object().Get<game::BattlePassXpSources>();
    ASSERT_NE(sources, nullptr);
    EXPECT_EQ(pass.GetXp(), sources->dayPlayedXp) << "the first day played";
    EXPECT_EQ(pass.maxLevelsPerDay, 2);
    pass.maxLevelsPerDay = 0;  // the amounts alone, below
    // A club house level and a paid player level earn nothing.
    game::DataManager& dm = *game::DataManager::instance;
    // Gold for the two purchases that follow, neither of which may change the XP.
    dm.AddGoldDouble(1e6, game::GoldSource::Gifts);
    dm.UpgradeClubHouse();
    game::ShopManager& shop = *game::ShopManager::instance;
    auto* card = shop.upgradeButtonsParent->Child(3)->Get<game::UpgradeButton>();
    ASSERT_NE(card, nullptr);
    shop.UpgradeButtonClickedCallback(3, card, shop.upgrades[3]);
    EXPECT_EQ(pass.GetXp(), sources->dayPlayedXp);
    // The moments of play, as their components announce them.
    const struct {
        const char* what;
        std::function<void()> raise;
        int xp;
    } moments[] = {
        {"a paid quest", [] { game::QuestManager::onQuestRewardPaid.Raise(0, 50); },
         sources->questClaimXp},
        {"a lost event match",
         [] {
             game::MatchResult r{game::MatchKind::event, game::MatchOutcome::lost};
             game::MatchResults::Report(r);
         },
         sources->matchPlayedXp},
        {"a first league win",
         [] {
             game::MatchResult r{game::MatchKind::league, game::MatchOutcome::won, true};
             game::MatchResults::Report(r);
         },
         sources->matchPlayedXp + sources->matchWonXp},
    };
    // Each moment is measured from the XP just before it, so no row depends on another. A win
    // earns the played and the won amounts together; a loss earns the played one.
    for (const auto& m : moments) {
        const int before = pass.GetXp();
        m.raise();
        EXPECT_EQ(pass.GetXp(), before + m.xp) << m.what;
    }
    EXPECT_EQ(game.Prefs().GetInt(game::kBattlePassXpKey), pass.GetXp());
    // With amounts of zero, the comparisons above would pass without any XP being earned.
    for (int amount :
         {sources->dayPlayedXp, sources->questClaimXp, sources->matchPlayedXp, sources->matchWonXp})
        EXPECT_GT(amount, 0);
}
