#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/economy/ClubScene.h"
#include "game/squad/ShopManager.h"

using engine::LogCapture;
using engine::LogLevel;
using game::UpgradeManager;
using gametest::ClubScene;

namespace {

// A club with no gold, two players worth 10 gold a second together (one of them not owned)
// and the passive income paid `frequency` times a second.
struct Income : ClubScene {
    explicit Income(int frequency) {
        SetGold(0);
        AddPlayer(10, 2.5, 4);  // 10 gold a second
        AddPlayer(10, 7, 0);    // not owned: adds nothing
        MakeDataManager();
        MakeUpgradeManager(frequency);
        scene->Start();
    }
    double Gold() const { return dm->totalGoldText; }
    double SavedGold() const { return std::stod(prefs->GetString("Carrots")); }
};

}  // namespace

TEST(UpgradeManager, PaysThePassiveIncomeInEqualPartsFromOneSecondOn) {
    struct Case {
        int frequency;
        int framesPerPart;  // at 60 frames a second
        double part;
    };
    for (const Case c :
         {Case{4, 15, 2.5}, Case{1, 60, 10}, Case{10, 6, 1}, Case{3, 20, 10.0 / 3}}) {
        Income club(c.frequency);
        club.Run(59.0 / 60);
        EXPECT_EQ(club.Gold(), 0) << "nothing before the first second, f=" << c.frequency;
        club.Frame();
        EXPECT_DOUBLE_EQ(club.Gold(), c.part) << "the first part at 1 s, f=" << c.frequency;
        EXPECT_DOUBLE_EQ(club.SavedGold(), c.part) << "every part is saved";
        // Two more seconds, part by part: each one arrives on its frame and not before.
        for (int part = 2; part <= 2 * c.frequency + 1; ++part) {
            for (int f = 1; f < c.framesPerPart; ++f) club.Frame();
            EXPECT_NEAR(club.Gold(), (part - 1) * c.part, 1e-9)
                << "early part, f=" << c.frequency << " part " << part;
            club.Frame();
            EXPECT_NEAR(club.Gold(), part * c.part, 1e-9)
                << "f=" << c.frequency << " part " << part;
        }
        EXPECT_NEAR(club.Gold(), 20 + c.part, 1e-9) << "a full income in each later second";
    }
}

TEST(UpgradeManager, PartsRefreshTheGoldLabel) {
    Income club(4);
    club.Run(1);
    EXPECT_EQ(club.gold->text, "2.50");
    club.Run(1);
    EXPECT_EQ(club.gold->text, "12.50");
}

TEST(UpgradeManager, APurchaseChangesTheNextPart) {
    Income club(4);
    club.Run(1);
    EXPECT_DOUBLE_EQ(club.Gold(), 2.5);
    // The shop raises player 0 to level 6 and buys player 1: 6 x 2.5 + 1 x 7 = 22 a second.
    club.prefs->SetInt("Upgrade0", 6);
    club.prefs->SetInt("Upgrade1", 1);
    club.Run(14.0 / 60);
    EXPECT_DOUBLE_EQ(club.Gold(), 2.5) << "the schedule keeps its beat";
    club.Frame();
    EXPECT_DOUBLE_EQ(club.Gold(), 2.5 + 5.5);
    club.Run(0.25);
    EXPECT_DOUBLE_EQ(club.Gold(), 2.5 + 11);
}

TEST(UpgradeManager, IncomeIsTheSumOfLevelsTimesIncomePerLevel) {
    struct Player {
        double cpsPerLevel;
        int level;
    };
    struct Case {
        const char* what;
        std::vector<Player> players;
        double perSecond;
    };
    const Case cases[] = {
        {"empty catalogue", {}, 0},
        {"one player, whatever its level", {{5, 9}}, 0},
        {"a new game's three gift players", {{1.5, 1}, {2, 1}, {0.25, 1}, {40, 0}}, 3.75},
        {"level 4 at 2.5", {{2.5, 4}, {3, 0}}, 10},
        {"large levels", {{1e6, 1000}, {0.5, 3}}, 1e9 + 1.5},
    };
    for (const Case& c : cases) {
        ClubScene club;
        for (const Player& p : c.players) club.AddPlayer(1, p.cpsPerLevel, p.level);
        club.MakeDataManager();
        UpgradeManager& um = club.MakeUpgradeManager(1);
        club.scene->Start();
        EXPECT_DOUBLE_EQ(um.GetCarrotsPerSecond(), c.perSecond) << c.what;
    }
}

TEST(UpgradeManager, TheShopsCatalogueCounts) {
    ClubScene club;
    club.AddPlayer(1, 2.5, 4);
    club.AddPlayer(1, 1, 3);
    club.MakeDataManager();
    UpgradeManager& um = club.MakeUpgradeManager(1);
    auto& shop = club.scene->CreateObject("Shop").Add<game::ShopManager>();
    // The shop's catalogue in its own order: player 0 of the shop is the economy's player 1.
    shop.upgrades = {club.dm->upgrades[1], club.dm->upgrades[0]};
    club.prefs->SetInt("FreePlayer", 1);  // not a new game: no gift players
    engine::Log::SetConsoleEnabled(false);
    club.scene->Start();
    engine::Log::SetConsoleEnabled(true);
    ASSERT_EQ(game::ShopManager::instance, &shop);
    // Levels follow the shop's indices: Upgrade0 (4) x 1 + Upgrade1 (3) x 2.5.
    EXPECT_DOUBLE_EQ(um.GetCarrotsPerSecond(), 4 * 1 + 3 * 2.5);
}

TEST(UpgradeManager, NoPassiveIncomeNoPayment) {
    ClubScene club;
    club.SetGold(0);
    club.AddPlayer(1, 2.5, 0);
    club.AddPlayer(1, 4, 0);
    club.MakeDataManager();
    club.MakeUpgradeManager(4);
    club.scene->Start();
    club.prefs->DeleteKey("Carrots");
    club.Run(3);
    EXPECT_EQ(club.dm->totalGoldText, 0);
    EXPECT_FALSE(club.prefs->HasKey("Carrots")) << "nothing paid, nothing written";
}

TEST(UpgradeManager, FrequencyBelowOneIsReportedAndPaysOnceASecond) {
    for (int frequency : {0, -3}) {
        ClubScene club;
        club.SetGold(0);
        club.AddPlayer(1, 2.5, 4);
        club.AddPlayer(1, 1, 0);
        club.MakeDataManager();
        club.MakeUpgradeManager(frequency);
        engine::Log::SetConsoleEnabled(false);
        LogCapture log;
        club.scene->Start();
        engine::Log::SetConsoleEnabled(true);
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "UpgradeManager.addCarrotsFrequency must be at least 1 (it is " +
                                     std::to_string(frequency) +
                                     "); the passive income is paid once a second"));
        club.Run(1.5);
        EXPECT_DOUBLE_EQ(club.dm->totalGoldText, 10);
        club.Run(1);
        EXPECT_DOUBLE_EQ(club.dm->totalGoldText, 20);
    }
}

TEST(UpgradeManager, WithoutADataManagerNothingIsPaidAndNothingBreaks) {
    ClubScene club;
    UpgradeManager& um = club.MakeUpgradeManager(4);
    club.scene->Start();
    club.Run(2);
    EXPECT_EQ(um.GetCarrotsPerSecond(), 0);
    EXPECT_FALSE(club.prefs->HasKey("Carrots"));
}

TEST(UpgradeManager, CpsLabelShowsThePassiveIncomeWhateverIsSpent) {
    // One player only: the passive income is 0 by the catalogue rule, while the plain sum of
    // levels would say 10. The label must show what the players really pay.
    ClubScene club;
    club.AddPlayer(1, 2.5, 4);
    club.MakeDataManager();
    club.MakeUpgradeManager(4);
    club.scene->Start();
    club.Frame();
    ASSERT_TRUE(club.dm->TryPurchaseGold(100));
    club.Run(1);
    EXPECT_EQ(club.cps->text, "0 cps");
    // With a second player the passive income counts and the label follows it, purchases or
    // not.
    club.AddPlayer(1, 1, 2);
    club.Run(2);
    ASSERT_TRUE(club.dm->TryPurchaseGold(100));
    club.Run(1);
    EXPECT_EQ(club.cps->text, "12 cps");
}

TEST(UpgradeManager, SecondCopyDestroysItsOwnObject) {
    ClubScene club;
    UpgradeManager& first = club.MakeUpgradeManager(4);
    engine::SceneObject& other = club.scene->CreateObject("Other");
    other.Add<UpgradeManager>().addCarrotsFrequency = 4;
    club.scene->Start();
    EXPECT_EQ(UpgradeManager::instance, &first);
    EXPECT_TRUE(other.Destroyed());
    club.scene.reset();
    EXPECT_EQ(UpgradeManager::instance, nullptr) << "nothing class-wide outlives its scene";
}
