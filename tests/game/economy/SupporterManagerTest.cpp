/*
 * Runs the fan economy on a small club scene and checks the fan count, the labels, the saved
 * preferences and the income bonus that follow from it. In these cases the count is 1120 plus 5
 * per point of team power plus 50 per fan level, held at the top of the int range. Tests write
 * preferences first, then start the scene, then act through the manager and compare its fields,
 * the saved values and the five labels together. Fan levels come from a paid campaign, whose price
 * doubles with the level, or from a free grant.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/Localisation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/economy/ClubScene.h"
#include "game/shell/UIManager.h"

using engine::LogCapture;
using engine::LogLevel;
using game::SupporterManager;
using gametest::ClubScene;

namespace {

// A club with its gold and its supporters, started.
struct Fans : ClubScene {
    // The scene keeps a pointer to this object's own sheet, which is loaded before a test starts
    // the scene so that the texts can be resolved from it.
    explicit Fans(double gold = 5000) {
        SetGold(gold);
        localisation.LoadSheet(std::string(PT_CONTENT_DIR) + "/localisation/economy.csv");
        scene->services.localisation = &localisation;
    }
    // The scene lives in the base class, so it would otherwise outlive the localisation member its
    // services point to. Resetting it here makes it go first.
    ~Fans() { scene.reset(); }
    engine::Localisation localisation;
    // Preferences such as the fan level, the wins and the eleven have to be set before this call
    // when a test wants them seen at start.
    SupporterManager& Started() {
        MakeDataManager();
        MakeSupporters();
        scene->Start();
        return *sm;
    }
    // The five labels: panel fans, menu fans, team power, wins, advertising.
    std::vector<std::string> Labels() const {
        // The order is what each expected list in the tests relies on. The pointers are read
        // unchecked, so the labels must have been made first.
        return {fansLabels.fans->text, fansLabels.menuFans->text, fansLabels.power->text,
                fansLabels.wins->text, fansLabels.ads->text};
    }
    // Fields player `index` in the eleven at `slot`.
    void Field(int slot, int index) { prefs->SetInt("Eleven" + std::to_string(slot), index); }
};

using Labels = std::vector<std::string>;

}  // namespace

TEST(SupporterManager, NewGameHas1120FansNoWinsAndNoAdvertising) {
    Fans club;
    SupporterManager& sm = club.Started();
    EXPECT_EQ(sm.fansNumber, 1120);
    EXPECT_EQ(sm.fansLevels, 0);
    EXPECT_EQ(club.Labels(), (Labels{"1120", "1120", "0", "0", "+0% income"}));
    // The default of -1 tells a missing key apart from a saved count.
    EXPECT_EQ(club.prefs->GetInt("FansNumber", -1), 1120);
}

// For power 158 and level 3 the count is 1120 + 158 x 5 + 3 x 50 = 2060, and advertising shows 2 %
// a level, so +6%.
TEST(SupporterManager, FanCountFollowsTeamPowerAndFanLevel) {
    struct Case {
        int power;
        int level;
        int fans;
        const char* ads;
    };
    const Case cases[] = {
        {0, 0, 1120, "+0% income"}, {158, 3, 2060, "+6% income"},       {1, 0, 1125, "+0% income"},
        {0, 1, 1170, "+2% income"}, {429496, 0, 2148600, "+0% income"},
    };
    for (const Case& c : cases) {
        Fans club;
        club.prefs->SetInt("FanLevel", c.level);
        SupporterManager& sm = club.Started();
        // The power is written straight into the data manager after the start, so LoadFans has to
        // run again before the count and the labels take it in.
        club.dm->totalTeamGen = c.power;
        sm.LoadFans();
        EXPECT_EQ(sm.GetFansNumber(), c.fans) << c.power << "/" << c.level;
        EXPECT_EQ(club.prefs->GetInt("FansNumber"), c.fans);
        EXPECT_EQ(club.Labels(), (Labels{std::to_string(c.fans), std::to_string(c.fans),
                                         std::to_string(c.power), "0", c.ads}));
    }
}

TEST(SupporterManager, TeamPowerFromTheElevenCountsAtStartWhateverTheOrder) {
    // slot 0: gen 50 level 2, slot 6: gen 40 level 1, slot 10: gen 60 level 5 = 158.
    for (bool supportersFirst : {true, false}) {
        // Each player adds its gen plus its level: 52 + 41 + 65 = 158. With fan level 3 that must
        // give 2060 whichever of the two managers is created first.
        Fans club;
        club.AddPlayer(50, 0, 2);
        club.AddPlayer(40, 0, 1);
        club.AddPlayer(60, 0, 5);
        club.Field(0, 0);
        club.Field(6, 1);
        club.Field(10, 2);
        club.prefs->SetInt("FanLevel", 3);
        if (supportersFirst) club.MakeSupporters();
        club.MakeDataManager();
        if (!supportersFirst) club.MakeSupporters();
        club.scene->Start();
        EXPECT_EQ(club.sm->fansNumber, 2060) << supportersFirst;
        EXPECT_EQ(club.Labels(), (Labels{"2060", "2060", "158", "0", "+6% income"}))
            << supportersFirst;
    }
}

TEST(SupporterManager, RecomputedTeamPowerRaisesFansByFivePerPoint) {
    Fans club;
    club.AddPlayer(50, 0, 2);
    club.AddPlayer(40, 0, 0);
    club.Field(0, 0);
    SupporterManager& sm = club.Started();
    EXPECT_EQ(sm.fansNumber, 1120 + 52 * 5);
    // The shop raises the player by three levels and fields another.
    club.prefs->SetInt("Upgrade0", 5);
    // Player 1 has level 0 and still adds its gen of 40 once fielded, so the power becomes 55 + 40
    // = 95.
    club.Field(5, 1);
    // Recomputing the power is enough to refresh the fans, the labels and the saved count; the
    // test doesn't call LoadFans itself.
    club.dm->totalGen();
    EXPECT_EQ(sm.fansNumber, 1120 + (55 + 40) * 5);
    EXPECT_EQ(club.Labels()[0], "1595");
    EXPECT_EQ(club.Labels()[2], "95");
    EXPECT_EQ(club.prefs->GetInt("FansNumber"), 1595);
}

TEST(SupporterManager, WinsAreTheSavedWinCount) {
    Fans club;
    club.prefs->SetInt("WinNumber", 17);
    SupporterManager& sm = club.Started();
    EXPECT_EQ(club.Labels()[3], "17");
    club.prefs->SetInt("WinNumber", 18);  // a won match
    sm.LoadFans();
    EXPECT_EQ(club.Labels()[3], "18");
    EXPECT_EQ(sm.fansNumber, 1120) << "wins are shown, not counted as fans";
}

TEST(SupporterManager, EachFanCampaignCostsTwiceTheLast) {
    // At fan level 2 the next campaign costs 1000 x 2^2 = 4000.
    struct Case {
        double gold;
        bool bought;
    };
    // The cases sit on both sides of the price: exactly 4000 buys, one hundredth less does not,
    // and 1000, the price at level 0, is no longer enough.
    for (const Case c :
         {Case{4000, true}, Case{3999.99, false}, Case{1000, false}, Case{5000, true}}) {
        Fans club(c.gold);
        club.prefs->SetInt("FanLevel", 2);
        SupporterManager& sm = club.Started();
        EXPECT_DOUBLE_EQ(sm.FanLevelPrice(), 4000);
        engine::Log::SetConsoleEnabled(false);
        // The capture is opened just before the purchase, so lines logged while the scene started
        // don't count against the refusal.
        LogCapture log;
        sm.FansUpgrade();
        engine::Log::SetConsoleEnabled(true);
        if (c.bought) {
            EXPECT_DOUBLE_EQ(club.dm->totalGoldText, c.gold - 4000) << c.gold;
            EXPECT_EQ(sm.fansLevels, 3);
            EXPECT_EQ(club.prefs->GetInt("FanLevel"), 3);
            EXPECT_EQ(club.Labels(), (Labels{"1270", "1270", "0", "0", "+6% income"}));
            EXPECT_DOUBLE_EQ(sm.FanLevelPrice(), 8000);
        } else {
            EXPECT_DOUBLE_EQ(club.dm->totalGoldText, c.gold) << c.gold;
            EXPECT_EQ(sm.fansLevels, 2);
            EXPECT_EQ(club.prefs->GetInt("FanLevel"), 2);
            EXPECT_EQ(club.Labels(), (Labels{"1220", "1220", "0", "0", "+4% income"}));
            EXPECT_TRUE(log.Lines().empty()) << "nothing goes wrong with a refusal";
        }
    }
}

// The income is 30 x (1 + 0.02 x level) with the level capped at 150, so level 10 gives 36, and
// 150 and anything above give 30 x 4 = 120.
TEST(SupporterManager, FanLevelsRaiseThePlayersIncomeUpToTheirCap) {
    struct Case {
        int level;
        double perSecond;
    };
    // One player of 10 gold a second at level 3: 30 a second, 2 % more a fan level, counted
    // up to 150 levels.
    for (const Case c : {Case{0, 30}, Case{1, 30.6}, Case{10, 36}, Case{150, 120}, Case{151, 120},
                         Case{std::numeric_limits<int>::max(), 120}}) {
        Fans club;
        // This player earns nothing but has to be there: a catalogue with a single player pays no
        // passive income.
        club.AddPlayer(5, 0);
        club.AddPlayer(5, 10, 3);
        club.prefs->SetInt("FanLevel", c.level);
        club.MakeDataManager();
        club.MakeUpgradeManager(1);
        club.MakeSupporters();
        club.scene->Start();
        EXPECT_NEAR(club.um->GetCarrotsPerSecond(), c.perSecond, 1e-9) << c.level;
        // A tap's share of the income follows, and so would the offline earnings.
        EXPECT_NEAR(club.dm->TapIncome(), 1 + 0.02 * c.perSecond, 1e-9) << c.level;
    }
    // A campaign bought counts at once.
    Fans club(1000);
    club.AddPlayer(5, 0);
    club.AddPlayer(5, 10, 3);
    club.MakeDataManager();
    club.MakeUpgradeManager(1);
    club.MakeSupporters();
    club.scene->Start();
    // The 1000 gold is exactly the price at level 0, and the income is read again without running
    // a frame, so the new level has to count immediately.
    club.sm->FansUpgrade();
    EXPECT_NEAR(club.um->GetCarrotsPerSecond(), 30.6, 1e-9);
}

// With 999 gold against a price of 1000 the button asks for the missing 1. The upgrade is called
// directly rather than through the button, so the refusal itself is exercised although the button
// is greyed.
TEST(SupporterManager, ARefusedFanUpgradeIsReportedAndTheButtonShowsWhatIsMissing) {
    Fans club(999);
    auto& ui = club.scene->CreateObject("UIManager").Add<game::UIManager>();
    engine::SceneObject& popUp = club.scene->CreateObject("PopUp");
    popUp.SetActive(false);
    ui._popUpPanel = &popUp;
    ui._popUpPanelText = &club.Label("PopUpText");
    // The fan upgrade's button and its word, as the fans panel has them.
    engine::Button& button = club.scene->CreateObject("FansUpgradeButton").Add<engine::Button>();
    engine::SceneObject& word = club.scene->CreateObject("Label", &button.Object());
    engine::Text& label = word.Add<engine::Text>();
    word.Add<engine::LocalizedText>().key = "FANS_UPGRADE";
    club.MakeDataManager();
    club.MakeSupporters();
    // The button is attached before the start because its greyed look is checked right after it,
    // with no frame run in between.
    club.sm->fansUpgradeButton = &button;
    club.scene->Start();
    SupporterManager& sm = *club.sm;
    EXPECT_EQ(label.text, "NEED 1") << "greyed with the missing gold";
    EXPECT_LT(button.Object().Get<engine::CanvasGroup>()->alpha, 1.0f);
    sm.FansUpgrade();
    EXPECT_TRUE(popUp.ActiveSelf()) << "a refusal is reported on screen";
    EXPECT_EQ(ui._popUpPanelText->text, "NOT ENOUGH GOLD");
    EXPECT_EQ(sm.fansLevels, 0);
    // The button follows the gold as it changes.
    club.dm->AddGoldDouble(1, game::GoldSource::Gifts);
    // The button is refreshed by the frame, so one must pass after the gold changes before its
    // word and alpha are read.
    club.Frame();
    EXPECT_EQ(label.text, "+50 FANS");
    EXPECT_EQ(button.Object().Get<engine::CanvasGroup>()->alpha, 1.0f);
    sm.FansUpgrade();
    EXPECT_EQ(sm.fansLevels, 1);
    club.Frame();
    // The purchase spent all 1000 gold, so the whole price at level 1, 2000, is missing.
    EXPECT_EQ(label.text, "NEED 2.00k") << "the next campaign costs twice as much";
}

TEST(SupporterManager, GoldenAdsGrantsFanLevelsForFree) {
    Fans club(10);
    club.prefs->SetInt("FanLevel", 2);
    SupporterManager& sm = club.Started();
    const int before = sm.fansNumber;
    sm.GoldenAds(5);
    EXPECT_EQ(sm.fansLevels, 7);
    EXPECT_EQ(club.prefs->GetInt("FanLevel"), 7);
    // Five levels at 50 fans each add 250, from 1220 to 1470.
    EXPECT_EQ(sm.fansNumber, before + 250);
    EXPECT_EQ(club.Labels(), (Labels{"1470", "1470", "0", "0", "+14% income"}));
    EXPECT_EQ(club.dm->totalGoldText, 10) << "at no cost";
}

TEST(SupporterManager, GoldenAdsNeverLowersTheFanLevel) {
    // Zero and a negative number are both refused with a warning, and the saved level stays as it
    // was.
    for (int number : {0, -4}) {
        Fans club;
        club.prefs->SetInt("FanLevel", 2);
        SupporterManager& sm = club.Started();
        engine::Log::SetConsoleEnabled(false);
        LogCapture log;
        sm.GoldenAds(number);
        engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(sm.fansLevels, 2) << number;
        EXPECT_EQ(club.prefs->GetInt("FanLevel"), 2);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "GoldenAds(" + std::to_string(number) +
                                                        ") ignored: fan levels can only be added"));
    }
}

// At 50 fans a level this count would go far beyond an int, so it must stop at the maximum instead
// of wrapping. Adding 5 to a level one below the maximum must stop there too.
TEST(SupporterManager, HugeFanLevelsStayAtTheEdgeOfTheRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    Fans club;
    club.prefs->SetInt("FanLevel", kMax - 1);
    SupporterManager& sm = club.Started();
    EXPECT_EQ(sm.fansNumber, kMax);
    sm.GoldenAds(5);
    EXPECT_EQ(sm.fansLevels, kMax);
    EXPECT_EQ(club.prefs->GetInt("FanLevel"), kMax);
    EXPECT_EQ(club.Labels(), (Labels{"2147483647", "2147483647", "0", "0", "+300% income"}))
        << "the income counts at most 150 fan levels";
}

TEST(SupporterManager, NegativeSavedFanLevelCountsAsZero) {
    Fans club;
    club.prefs->SetInt("FanLevel", -7);
    engine::Log::SetConsoleEnabled(false);
    // The saved level is read while the club starts, so the capture has to be open before Started
    // is called to see the warning.
    LogCapture log;
    SupporterManager& sm = club.Started();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(sm.fansLevels, 0);
    EXPECT_EQ(sm.fansNumber, 1120);
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning, "Preference 'FanLevel' holds -7, outside 0..2147483647; it reads as 0"));
}

TEST(SupporterManager, FansButtonTogglesThePanel) {
    Fans club;
    SupporterManager& sm = club.Started();
    engine::SceneObject& panel = *club.fansLabels.panel;
    // The panel is closed first so that the two calls have a known state to toggle from.
    panel.SetActive(false);
    sm.FansPanel();
    EXPECT_TRUE(panel.ActiveSelf());
    sm.FansPanel();
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST(SupporterManager, WithoutLabelsOrDataManagerNothingBreaks) {
    // The plain club scene is used with a bare manager added by hand, so no labels, panel or data
    // manager are wired. A campaign then buys nothing, while a free grant still adds its level:
    // 1120 + 50 = 1170.
    ClubScene club;
    auto& sm = club.scene->CreateObject("SupporterManager").Add<SupporterManager>();
    club.scene->Start();
    EXPECT_EQ(sm.fansNumber, 1120);
    engine::Log::SetConsoleEnabled(false);
    sm.FansUpgrade();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(sm.fansLevels, 0);
    sm.GoldenAds(1);
    sm.FansPanel();
    EXPECT_EQ(sm.fansNumber, 1170);
}

TEST(SupporterManager, SecondCopyDestroysItsOwnObject) {
    ClubScene club;
    SupporterManager& first = club.MakeSupporters();
    engine::SceneObject& other = club.scene->CreateObject("Other");
    other.Add<SupporterManager>();
    club.scene->Start();
    EXPECT_EQ(SupporterManager::instance, &first);
    EXPECT_TRUE(other.Destroyed());
    // Destroying the scene must also clear the shared instance, or the next test would find a
    // pointer to a dead manager.
    club.scene.reset();
    EXPECT_EQ(SupporterManager::instance, nullptr);
}
