/*
 * Checks the club's money: gold, gems, tap income, club house levels, the timed doubling and the
 * ledger of earned gold. Economy puts a DataManager and its labels into a test scene; a test
 * writes the saved values, calls Started, acts, and compares the fields, the labels and the saved
 * values. Saved values must be in place before Started, because the manager reads them when the
 * scene starts. In the save the gold is text under "Carrots", the gems are "Gem" and the club
 * house level, which is also the basic tap income, is "Increment".
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/text/IsoTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameTestScene.h"
#include "game/economy/DataManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/UpgradeSO.h"

using engine::LogCapture;
using engine::LogLevel;
using game::DataManager;

namespace {

// The main screen's counters around a DataManager.
struct Economy : gametest::GameTestScene {
    using GameTestScene::GameTestScene;
    // These references are filled from the scene when an Economy is constructed, which works
    // because the base class with the scene is complete by then.
    engine::Text& gold = Label("Gold");
    engine::Text& goldPanel = Label("GoldPanel");
    engine::Text& gems = Label("Gems");
    engine::Text& cps = Label("Cps");
    engine::Text& price = Label("Price");
    engine::Text& power = Label("Power");
    engine::SceneObject& doubleButton = scene->CreateObject("Double");
    engine::SceneObject& houseButton = scene->CreateObject("House");
    engine::Button& houseButtonNew = scene->CreateObject("HouseNew").Add<engine::Button>();
    // Make stores pointers to these elements. A vector may move them when it grows, so add the
    // players before calling Make or Started.
    std::vector<game::UpgradeSO> catalogue;
    DataManager* dm = nullptr;

    // Builds and wires the manager without starting the scene, for tests that must add something
    // else before Start.
    DataManager& Make() {
        auto& d = scene->CreateObject("DataManager").Add<DataManager>();
        d.goldText = &gold;
        d.goldTextPlayerPanel = &goldPanel;
        d.gemText = &gems;
        d.cpsText = &cps;
        d.incrementPriceText = &price;
        d.totalTeamGenText = &power;
        d.goldDoubleButton = &doubleButton;
        d.clubHouseButton = &houseButton;
        d.clubHouseButtonNew = &houseButtonNew;
        for (const auto& p : catalogue) d.upgrades.push_back(&p);
        dm = &d;
        return d;
    }
    DataManager& Started() {
        Make();
        scene->Start();
        return *dm;
    }
    // The position in the catalogue is the player's number in the save: the first one added has
    // its level under "Upgrade0".
    void AddPlayer(int gen, double cps = 0) {
        game::UpgradeSO p;
        p.gen = gen;
        p.cpsPerLevel = cps;
        catalogue.push_back(p);
    }
};

}  // namespace

TEST(DataManager, NewGameStartsWith5000GoldAnd10Gems) {
    Economy e;
    DataManager& dm = e.Started();
    EXPECT_EQ(dm.totalGoldText, 5000);
    EXPECT_EQ(dm.gem, 10);
    EXPECT_EQ(dm.goldIncrement, 1);
    EXPECT_EQ(e.gold.text, "5.00k");
    EXPECT_EQ(e.goldPanel.text, "5.00k");
    EXPECT_EQ(e.gems.text, "10");
    EXPECT_EQ(e.price.text, "500");
    EXPECT_EQ(e.prefs->GetString("Carrots"), "5000");
    EXPECT_EQ(e.prefs->GetInt("Gem"), 10);
    // Level 1 costs 500, so 5000 - 500 = 4500 remain and a tap brings 2 from now on.
    dm.UpgradeClubHouse();
    EXPECT_EQ(dm.totalGoldText, 4500);
    EXPECT_EQ(dm.goldIncrement, 2);
    EXPECT_EQ(e.prefs->GetInt("Increment"), 2);
}

TEST(DataManager, ClubHousePriceTiers) {
    // The price is the level times a rate: 500 up to level 4, 1000 from 5 to 9 and 5000 from 10
    // on. The rows sit on both sides of each step; at level 10 the price is 50000 and the next is
    // 11 × 5000 = 55000.
    struct Tier {
        int level;
        int price;
        const char* nextLabel;
    };
    // The label shows the next price in idle notation, as every amount of gold.
    const Tier tiers[] = {{1, 500, "1000"},    {4, 2000, "5.00k"},    {5, 5000, "6.00k"},
                          {9, 9000, "50.00k"}, {10, 50000, "55.00k"}, {297, 1485000, "1.49M"}};
    for (const Tier& t : tiers) {
        Economy e;
        e.prefs->SetInt("Increment", t.level);
        // Exactly the price, so the first press must succeed and leave nothing for the second.
        e.prefs->SetString("Carrots", std::to_string(t.price));
        DataManager& dm = e.Started();
        int upgrades = 0;
        // The event belongs to the class and not to this scene, while the handler refers to
        // variables of this round. The connection is therefore held in a local that ends with the
        // round.
        engine::Connection c = DataManager::onUpgradeClubHouse.Add([&] {
            ++upgrades;
            EXPECT_EQ(e.price.text, t.nextLabel) << "the label is refreshed before the event";
        });
        dm.UpgradeClubHouse();
        EXPECT_EQ(dm.totalGoldText, 0) << "gold equal to the price is enough, level " << t.level;
        EXPECT_EQ(dm.goldIncrement, t.level + 1);
        EXPECT_EQ(upgrades, 1);
        EXPECT_EQ(e.prefs->GetString("Carrots"), "0") << "the charge is saved at once";
        dm.UpgradeClubHouse();  // no gold left
        EXPECT_EQ(dm.goldIncrement, t.level + 1);
        EXPECT_EQ(upgrades, 1);
    }
}

TEST(DataManager, TapPaysExactlyTheTapIncomeAndSaves) {
    Economy e;
    // There are no players here, so a tap pays the level alone: 5000 + 7 = 5007, which the label
    // rounds to 5.01k.
    e.prefs->SetInt("Increment", 7);
    DataManager& dm = e.Started();
    dm.GoldClickedCallback();
    EXPECT_EQ(dm.totalGoldText, 5007);
    EXPECT_EQ(e.prefs->GetString("Carrots"), "5007");
    EXPECT_EQ(e.gold.text, "5.01k");
}

TEST(DataManager, ChargesRefuseWhenShortAndSaveWhenPaid) {
    Economy e;
    e.prefs->SetString("Carrots", "100");
    DataManager& dm = e.Started();
    EXPECT_TRUE(dm.TryPurchaseGold(100));
    EXPECT_EQ(dm.totalGoldText, 0);
    EXPECT_EQ(e.prefs->GetString("Carrots"), "0");
    EXPECT_EQ(e.gold.text, "0");
    // Half a coin short: the fraction counts, and 99.5 is not rounded up to the price of 100.
    dm.AddGoldDouble(99.5, game::GoldSource::Gifts);
    EXPECT_FALSE(dm.TryPurchaseGold(100));
    EXPECT_EQ(dm.totalGoldText, 99.5);
    e.prefs->SetInt("Gem", 3);
    // The manager has already read its gems, so the saved count and the running one are both set
    // to keep them in step.
    dm.gem = 3;
    EXPECT_FALSE(dm.TryPurchaseGem(4));
    EXPECT_TRUE(dm.TryPurchaseGem(3));
    EXPECT_EQ(e.prefs->GetInt("Gem"), 0);
    EXPECT_EQ(e.gems.text, "0");
}

TEST(DataManager, GemExchange) {
    Economy e;
    e.prefs->SetString("Carrots", "10000");
    e.prefs->SetInt("Gem", 1);
    DataManager& dm = e.Started();
    // The exchange takes 10000 gold and gives 30 gems: 1 + 30 = 31. The purse holds exactly that
    // much, so equality is enough.
    dm.EnergyBuy20();
    EXPECT_EQ(dm.totalGoldText, 0);
    EXPECT_EQ(dm.gem, 31);
    EXPECT_EQ(e.prefs->GetString("Carrots"), "0");
    EXPECT_EQ(e.gems.text, "31");
    // One gold short: neither side of the exchange may change.
    dm.AddGoldDouble(9999, game::GoldSource::Gifts);
    dm.EnergyBuy20();
    EXPECT_EQ(dm.totalGoldText, 9999);
    EXPECT_EQ(dm.gem, 31);
}

TEST(DataManager, SavedGoldIsCultureFreeText) {
    auto store = engine::PreferenceStore::InMemory();
    // A plain pointer to the same store; it stays usable when ownership moves into the scene and
    // back.
    engine::PreferenceStore* raw = store.get();
    {
        Economy tr("tr-TR", std::move(store));
        DataManager& dm = tr.Started();
        // The half coin puts a decimal separator into the saved text. The Turkish label uses a
        // comma, but the save must use a point, or another language could not read it.
        dm.AddGoldDouble(0.5, game::GoldSource::Gifts);
        EXPECT_EQ(tr.gold.text, "5,00k");
        EXPECT_EQ(raw->GetString("Carrots"), "5000.5");
        // Takes the store back before this scene ends, so the next one starts from the same save.
        store = std::move(tr.prefs);
    }
    Economy en("en-US", std::move(store));
    EXPECT_EQ(en.Started().totalGoldText, 5000.5);
}

TEST(DataManager, BadSavedGoldStartsAtZeroWithAnError) {
    // Besides plain nonsense the list has values a number parser could accept in part or in full:
    // infinity, a number too large for a double, a decimal comma and a trailing space.
    for (const char* bad : {"abc", "", "-5", "inf", "nan", "1e999", "5000,5", "12 "}) {
        Economy e;
        e.prefs->SetString("Carrots", bad);
        // The gems show that a damaged amount of gold is not mistaken for a new game, which would
        // begin with 10 gems and 5000 gold.
        e.prefs->SetInt("Gem", 4);
        engine::Log::SetConsoleEnabled(false);
        LogCapture log;
        DataManager& dm = e.Started();
        engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(dm.totalGoldText, 0) << bad;
        EXPECT_EQ(dm.gem, 4);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Saved gold \"" + std::string(bad) +
                                                      "\" is not an amount; the gold starts at 0"))
            << bad;
    }
}

TEST(DataManager, TeamPowerByLine) {
    Economy e;
    e.AddPlayer(50);  // 0
    e.AddPlayer(40);  // 1
    e.AddPlayer(60);  // 2
    // An "Eleven" entry holds a player's number for one place in the team. A player's power is gen
    // plus saved level: 50 + 2 = 52 in defence, 40 + 1 = 41 in midfield and 60 + 5 = 65 in attack,
    // 158 together.
    e.prefs->SetInt("Eleven0", 0);
    e.prefs->SetInt("Upgrade0", 2);
    e.prefs->SetInt("Eleven6", 1);
    e.prefs->SetInt("Upgrade1", 1);
    e.prefs->SetInt("Eleven10", 2);
    e.prefs->SetInt("Upgrade2", 5);
    // With three players the valid numbers are 0 to 2, so -1 and 3 lie just outside on either
    // side. They must be skipped and logged, not used to index the catalogue.
    e.prefs->SetInt("Eleven3", -1);
    e.prefs->SetInt("Eleven4", 3);
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    DataManager& dm = e.Started();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(dm.defGen, 52);
    EXPECT_EQ(dm.midGen, 41);
    EXPECT_EQ(dm.forGen, 65);
    EXPECT_EQ(dm.totalTeamGen, 158);
    EXPECT_EQ(e.power.text, "158");
    // Each bad entry is read, and logged, once for the team power and once for its line.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Hatalı eleven indeksi: -1", "Hatalı eleven indeksi: 3",
                                        "Hatalı eleven indeksi: -1", "Hatalı eleven indeksi: 3"}));
    EXPECT_TRUE(log.Contains(LogLevel::Information, "52"));
}

TEST(DataManager, EmptyElevenKeepsThePowerLabel) {
    Economy e;
    // A recognisable text, because an untouched label and one written with 0 must be told apart.
    e.power.text = "old";
    DataManager& dm = e.Started();
    EXPECT_EQ(dm.totalTeamGen, 0);
    EXPECT_EQ(e.power.text, "old");
}

TEST(DataManager, DoublingBoughtWithGemsLastsSixtySeconds) {
    Economy e;
    e.prefs->SetInt("Increment", 3);
    DataManager& dm = e.Started();
    // Costs 5 of the 10 gems. The income of 3 is saved as the one to return to before 6 takes its
    // place, so the doubling can be undone even after a restart.
    dm.GoldIncrementDouble();
    EXPECT_EQ(dm.gem, 5);
    EXPECT_EQ(e.prefs->GetInt("Gem"), 5);
    EXPECT_EQ(dm.goldIncrement, 6);
    EXPECT_EQ(e.prefs->GetInt("Increment"), 6);
    EXPECT_EQ(e.prefs->GetInt("OldGoldIncrement"), 3);
    EXPECT_EQ(e.prefs->GetInt("IsDoubleActive"), 1);
    EXPECT_EQ(e.prefs->GetString("DoubleStartTime"), "2026-12-23T06:00:00Z");
    EXPECT_FALSE(e.doubleButton.ActiveSelf());
    EXPECT_FALSE(e.houseButton.ActiveSelf());
    // The new button is greyed at the end of a frame, so one has to pass before the check.
    e.Frame();
    // Greyed, and a press says why the upgrade waits.
    EXPECT_LT(e.houseButtonNew.Object().Get<engine::CanvasGroup>()->alpha, 1.0f);
    engine::Log::SetConsoleEnabled(false);
    {
        LogCapture log;
        // Greyed but still pressable: a disabled button could not tell the player what to wait
        // for.
        EXPECT_TRUE(e.houseButtonNew.IsInteractable());
        dm.UpgradeClubHouse();
        EXPECT_TRUE(log.Contains(LogLevel::Information, "WAIT FOR THE DOUBLING TO END"));
    }
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(dm.goldIncrement, 6) << "nothing bought";
    // One frame of 1/60 s has passed already, so this stops at 59.9 s. The next 0.2 s cross the
    // end at 60 s.
    e.Run(59.9 - 1.0 / 60);
    EXPECT_EQ(dm.goldIncrement, 6);
    e.Run(0.2);
    EXPECT_EQ(dm.goldIncrement, 3);
    EXPECT_EQ(e.prefs->GetInt("IsDoubleActive"), 0);
    EXPECT_TRUE(e.doubleButton.ActiveSelf());
    EXPECT_EQ(e.houseButtonNew.Object().Get<engine::CanvasGroup>()->alpha, 1.0f);
}

TEST(DataManager, DoublingWithoutEnoughGemsChangesNothing) {
    Economy e;
    e.prefs->SetString("Carrots", "1");
    // One gem below the price of 5.
    e.prefs->SetInt("Gem", 4);
    DataManager& dm = e.Started();
    dm.GoldIncrementDouble();
    EXPECT_EQ(dm.gem, 4);
    EXPECT_EQ(dm.goldIncrement, 1);
    // Asks for the key itself: a refused purchase must not even write a 0.
    EXPECT_FALSE(e.prefs->HasKey("IsDoubleActive"));
}

TEST(DataManager, DoublingRestoredAfterARestart) {
    struct Restart {
        const char* start;  // saved start time; the clock reads 2026-12-23T06:00:00Z
        bool hasOld;
        // The saved income is 6, already doubled, so 6 means the doubling still runs and 3 that it
        // ended while loading.
        int incomeRightAfter;
        double stillDoubledFor;  // seconds
    };
    // The time left is 60 s less the time since the start, kept within 0 to 60. A start one hour
    // ahead would otherwise give 60 + 3600 = 3660 s. Without a saved old income, 6 / 2 = 3 is
    // used.
    const Restart cases[] = {
        {"2026-12-23T05:59:40Z", true, 6, 40},  // 20 s in: 40 s to go
        {"2026-12-23T05:58:00Z", true, 3, 0},   // 2 minutes in: over at once
        {"2026-12-23T05:58:00Z", false, 3, 0},  // no old income saved: half of the doubled
        {"2026-12-23T07:00:00Z", true, 6, 60},  // clock set back: never more than 60 s
        {"23.12.2026 05:59:40", true, 3, 0},    // unreadable: over at once
    };
    for (const Restart& r : cases) {
        Economy e;
        e.prefs->SetInt("Increment", 6);
        if (r.hasOld) e.prefs->SetInt("OldGoldIncrement", 3);
        e.prefs->SetInt("IsDoubleActive", 1);
        e.prefs->SetString("DoubleStartTime", r.start);
        engine::Log::SetConsoleEnabled(false);
        DataManager& dm = e.Started();
        engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(dm.goldIncrement, r.incomeRightAfter) << r.start;
        EXPECT_EQ(e.doubleButton.ActiveSelf(), r.stillDoubledFor == 0) << r.start;
        if (r.stillDoubledFor > 0) {
            // Stops 0.1 s before the expected end and then passes it, so an end that comes too
            // early or too late is noticed.
            e.Run(r.stillDoubledFor - 0.1);
            EXPECT_EQ(dm.goldIncrement, 6) << r.start;
            e.Run(0.2);
        }
        EXPECT_EQ(dm.goldIncrement, 3) << r.start;
        EXPECT_EQ(e.prefs->GetInt("Increment"), 3) << r.start;
        EXPECT_EQ(e.prefs->GetInt("IsDoubleActive"), 0) << r.start;
        EXPECT_TRUE(e.doubleButton.ActiveSelf()) << r.start;
    }
}

TEST(DataManager, CpsLabelCountsOnlyTapsAndIncomeOfTheLastSecond) {
    Economy e;
    // Two levels at 2.5 would earn 5 a second, but there is no UpgradeManager in this scene to pay
    // it, so the label must not count it.
    e.AddPlayer(1, 2.5);
    e.prefs->SetInt("Upgrade0", 2);
    DataManager& dm = e.Started();
    // The first frame sets the starting point for the measurement; without it the 5000 in the
    // purse would look like income.
    e.Frame();
    EXPECT_EQ(e.cps.text, "0 cps") << "the first reading is not the whole balance";
    dm.GoldClickedCallback();
    dm.GoldClickedCallback();
    e.Run(1);
    EXPECT_EQ(e.cps.text, "2 cps");
    // Spending, a gift and a one-off payment are not income.
    EXPECT_TRUE(dm.TryPurchaseGold(1000));
    dm.AddGoldFloat(500000, game::GoldSource::Gifts);
    dm.AddGoldDouble(1234, game::GoldSource::Gifts);
    // The one payment of this second made through AddIncome, so it alone reaches the label: 3.50,
    // whatever was spent or given.
    dm.AddIncome(3.5, game::GoldSource::Taps);
    e.Run(1);
    EXPECT_EQ(e.cps.text, "3.50 cps");
    // A second without income brings the label back to 0.
    e.Run(1);
    EXPECT_EQ(e.cps.text, "0 cps");
}

TEST(DataManager, KeyCDoublesTheGoldOnlyInDevMode) {
    struct Case {
        bool dev;
        double gold;
        const char* saved;
    };
    for (const Case c : {Case{true, 10000, "10000"}, Case{false, 5000, "5000"}}) {
        Economy e;
        e.scene->services.dev = c.dev;
        DataManager& dm = e.Started();
        // The key is placed in the input directly and read in the step that follows. Outside dev
        // mode the same key must leave both the purse and the save as they were.
        e.scene->Input().keysDown.push_back("C");
        e.scene->Step(1.0 / 60);
        EXPECT_EQ(dm.totalGoldText, c.gold) << "dev " << c.dev;
        EXPECT_EQ(e.prefs->GetString("Carrots"), c.saved) << "dev " << c.dev;
    }
}

TEST(DataManager, FixPaysOnceAndHidesThePressedButton) {
    Economy e;
    DataManager& dm = e.Started();
    engine::SceneObject& fixButton = e.scene->CreateObject("Fix");
    // The manager hides whatever object is selected in the interface, so the test selects the
    // button as a real press would.
    e.scene->uiSelection = &fixButton;
    dm.FixIncrement();
    EXPECT_EQ(dm.goldIncrement, 298);
    EXPECT_EQ(e.prefs->GetInt("Increment"), 298);
    // The repair adds 5000000 to the 5000 of a new game.
    EXPECT_EQ(dm.totalGoldText, 5005000);
    EXPECT_FALSE(fixButton.ActiveSelf());
}

// The repair raises a club below its level and never lowers one above it (an old save past it
// keeps its level and gets the gold only).
TEST(DataManager, TheRepairNeverLowersTheClubHouseLevel) {
    struct Case {
        int saved;
        int after;
    };
    // Below, exactly at and above level 298; the gold is the same in each case.
    for (const Case c : {Case{5, 298}, Case{298, 298}, Case{400, 400}}) {
        Economy e;
        e.prefs->SetString("Carrots", "0");
        e.prefs->SetInt("Increment", c.saved);
        DataManager& dm = e.Started();
        dm.FixIncrement();
        EXPECT_EQ(dm.goldIncrement, c.after) << c.saved;
        EXPECT_EQ(e.prefs->GetInt("Increment"), c.after) << c.saved;
        EXPECT_EQ(dm.totalGoldText, 5000000) << c.saved;
    }
}

TEST(DataManager, SecondCopyDestroysItsOwnObject) {
    Economy e;
    // Made first, so this one stays the shared instance and the later copy has to go, together
    // with the object that carries it.
    DataManager& first = e.Make();
    engine::SceneObject& other = e.scene->CreateObject("Other");
    other.Add<DataManager>();
    e.scene->Start();
    EXPECT_EQ(DataManager::instance, &first);
    EXPECT_TRUE(other.Destroyed());
}

TEST(DataManager, HugeClubHouseLevelsPriceWithoutOverflow) {
    struct Case {
        int level;
        const char* label;  // the price of the next level
    };
    // Level times 5000 leaves the int range long before the level does: 1000000 × 5000 =
    // 5000000000. The top level costs about 10.74 × 10^12, which a double holds exactly.
    const Case cases[] = {{1000000, "5.00B"}, {2000000000, "10.00T"}, {2147483647, "10.74T"}};
    for (const Case& c : cases) {
        Economy e;
        e.prefs->SetInt("Increment", c.level);
        e.prefs->SetString("Carrots", "1000000");
        DataManager& dm = e.Started();
        EXPECT_EQ(e.price.text, c.label) << c.level;
        dm.UpgradeClubHouse();
        EXPECT_EQ(dm.totalGoldText, 1000000) << "far too little gold, level " << c.level;
        EXPECT_EQ(dm.goldIncrement, c.level);
    }
}

TEST(DataManager, TopClubHouseLevelIsNeverPassed) {
    Economy e;
    e.prefs->SetInt("Increment", 2147483647);
    // Far more than the price of about 1.07e13, so the refusal cannot come from a lack of gold.
    e.prefs->SetString("Carrots", "1e14");
    DataManager& dm = e.Started();
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    dm.UpgradeClubHouse();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(dm.goldIncrement, 2147483647);
    EXPECT_EQ(e.prefs->GetInt("Increment"), 2147483647);
    EXPECT_EQ(dm.totalGoldText, 1e14) << "nothing is charged for a level that cannot be had";
    EXPECT_TRUE(log.Contains(LogLevel::Information, "AT THE TOP LEVEL"))
        << "the refusal is shown (logged here, with no menu in the scene)";
}

TEST(DataManager, BadSavedClubHouseLevelCountsAsOne) {
    // Taken as they stand, these levels would give a price of nothing or less and taps that pay
    // nothing or cost gold. Counting as 1 gives the price of 500 and a tap of 1.
    for (int bad : {0, -3}) {
        Economy e;
        e.prefs->SetInt("Increment", bad);
        engine::Log::SetConsoleEnabled(false);
        LogCapture log;
        DataManager& dm = e.Started();
        engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(dm.goldIncrement, 1) << bad;
        EXPECT_EQ(e.price.text, "500") << bad;
        dm.GoldClickedCallback();
        EXPECT_EQ(dm.totalGoldText, 5001) << "a tap never takes gold away, level " << bad;
        dm.UpgradeClubHouse();
        EXPECT_EQ(dm.totalGoldText, 4501) << bad;
        EXPECT_EQ(dm.goldIncrement, 2) << bad;
        EXPECT_EQ(e.prefs->GetInt("Increment"), 2) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Saved club house level " + std::to_string(bad) +
                                                      " is below 1; it counts as 1"))
            << bad;
    }
}

// Past 2^53 the gold's step grows beyond 1, and from about 1e19 beyond the prices: every
// charge must still lower the amount, by no less than the amount's own step.
TEST(DataManager, AChargeBelowTheGoldsPrecisionStillLowersTheGold) {
    // Near 1e19 neighbouring doubles are 2048 apart, so taking 500 away rounds back to the same
    // amount and the purchase would be free. 9007199254740993 is 2^53 + 1, which a double cannot
    // hold; it reads as 2^53, where a charge of 1 is still exact.
    const struct {
        const char* gold;
        double price;
    } cases[] = {
        {"1e19", 500},
        {"1e22", 1},
        {"1.7976931348623157e308", 5000},
        {"9007199254740993", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        Economy e;
        e.prefs->SetString("Carrots", c.gold);
        DataManager& dm = e.Started();
        const double before = dm.totalGoldText;
        ASSERT_TRUE(dm.TryPurchaseGold(c.price));
        EXPECT_LT(dm.totalGoldText, before);
        // For the largest amounts the right side rounds to before itself, so this check would pass
        // with nothing charged; the strict one above it is needed as well.
        EXPECT_LE(dm.totalGoldText, before - c.price);
        // Reads the saved text back, which shows that it keeps enough digits to give the very same
        // double.
        EXPECT_EQ(DataManager::GoldFromText(e.prefs->GetString("Carrots")), dm.totalGoldText)
            << "the lowered amount is saved";
    }
    // The club house and the gem exchange charge through the same step.
    Economy e;
    e.prefs->SetString("Carrots", "1e20");
    DataManager& dm = e.Started();
    const double before = dm.totalGoldText;
    dm.UpgradeClubHouse();
    EXPECT_LT(dm.totalGoldText, before);
    const double afterUpgrade = dm.totalGoldText;
    dm.EnergyBuy20();
    EXPECT_LT(dm.totalGoldText, afterUpgrade);
    EXPECT_FALSE(dm.TryPurchaseGold(-5)) << "a negative price would pay";
}

TEST(DataManager, UndefinedAmountsNeitherPayNorCharge) {
    Economy e;
    e.prefs->SetString("Carrots", "100");
    DataManager& dm = e.Started();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A comparison with NaN is false, so a test for "too little gold" alone would let this price
    // through and turn the purse into NaN.
    EXPECT_FALSE(dm.TryPurchaseGold(nan));
    EXPECT_EQ(dm.totalGoldText, 100);
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    for (double bad : {nan, inf, -inf}) dm.AddGoldDouble(bad, game::GoldSource::Gifts);
    // The float call has its own way in and needs the same guard; with the three above it makes
    // four errors.
    dm.AddGoldFloat(std::numeric_limits<float>::infinity(), game::GoldSource::Gifts);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(dm.totalGoldText, 100);
    EXPECT_EQ(e.prefs->GetString("Carrots"), "100") << "the saved gold stays readable";
    EXPECT_EQ(e.gold.text, "100");
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A payment of inf gold is not an amount; ignored"));
}

TEST(DataManager, DoublingAHugeTapIncomeStopsAtTheTopOfTheRange) {
    Economy e;
    // Twice this is 4000000000, beyond the largest int of 2147483647, where the income has to
    // stop.
    e.prefs->SetInt("Increment", 2000000000);
    DataManager& dm = e.Started();
    dm.GoldIncrementDouble();
    EXPECT_EQ(dm.goldIncrement, 2147483647);
    EXPECT_EQ(e.prefs->GetInt("Increment"), 2147483647);
    e.Run(60.1);
    // Comes from the income saved before the doubling. Halving the capped value would give only
    // about 1073741823.
    EXPECT_EQ(dm.goldIncrement, 2000000000);
    EXPECT_EQ(e.prefs->GetInt("Increment"), 2000000000);
}

TEST(DataManager, BadSavedIncomeToReturnToAfterADoublingCountsAsOne) {
    // The first start is over while loading, the second has 40 s to go. The bad income is used at
    // a different moment in each, and both must reject it.
    for (const char* start : {"2026-12-23T05:58:00Z", "2026-12-23T05:59:40Z"}) {
        Economy e;
        e.prefs->SetInt("Increment", 6);
        e.prefs->SetInt("OldGoldIncrement", -4);
        e.prefs->SetInt("IsDoubleActive", 1);
        e.prefs->SetString("DoubleStartTime", start);
        engine::Log::SetConsoleEnabled(false);
        LogCapture log;
        DataManager& dm = e.Started();
        // Longer than the 40 s left in the second case, so the doubling has ended in both.
        e.Run(41);
        engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(dm.goldIncrement, 1) << start;
        EXPECT_EQ(e.prefs->GetInt("Increment"), 1) << start;
        dm.GoldClickedCallback();
        EXPECT_EQ(dm.totalGoldText, 5001) << "a tap never takes gold away, " << start;
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "Saved tap income -4 to return to after a gold doubling is below "
                                 "1; it counts as 1"))
            << start;
    }
}

TEST(DataManager, FixDuringADoublingIsKeptWhenTheDoublingEnds) {
    for (bool restored : {false, true}) {
        Economy e;
        // A doubling bought here starts from 3; one restored from the save has 6 stored, with 3 to
        // return to.
        e.prefs->SetInt("Increment", restored ? 6 : 3);
        if (restored) {
            e.prefs->SetInt("OldGoldIncrement", 3);
            e.prefs->SetInt("IsDoubleActive", 1);
            e.prefs->SetString("DoubleStartTime", "2026-12-23T05:59:40Z");
        }
        DataManager& dm = e.Started();
        if (!restored) dm.GoldIncrementDouble();
        // Without a running doubling the checks below would say nothing about the repair being
        // kept.
        ASSERT_TRUE(dm.GoldDoublingRunning()) << restored;
        dm.FixIncrement();
        // Both values have to move: the income shown now becomes 2 × 298 = 596 and the one to
        // return to becomes 298. If only the first changed, the end of the doubling would undo the
        // repair.
        EXPECT_EQ(dm.goldIncrement, 596) << "still doubled, restored " << restored;
        EXPECT_EQ(e.prefs->GetInt("Increment"), 596) << restored;
        // Covers a full minute, and so also the 40 s left in the restored case.
        e.Run(60.1);
        EXPECT_EQ(dm.goldIncrement, 298) << restored;
        EXPECT_EQ(e.prefs->GetInt("Increment"), 298) << restored;
        EXPECT_EQ(e.prefs->GetInt("IsDoubleActive"), 0) << restored;
    }
}

TEST(DataManager, GoldNeverGrowsPastTheLargestAmount) {
    Economy e;
    // A double ends near 1.8e308, so doubling this or adding as much again would give infinity,
    // which cannot be read back from the save. Both the key and the payment are refused with a
    // warning.
    e.prefs->SetString("Carrots", "1e308");
    e.scene->services.dev = true;
    DataManager& dm = e.Started();
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    e.scene->Input().keysDown.push_back("C");
    e.scene->Step(1.0 / 60);
    dm.AddGoldDouble(1e308, game::GoldSource::Gifts);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(dm.totalGoldText, 1e308);
    EXPECT_EQ(std::stod(e.prefs->GetString("Carrots")), 1e308) << "the saved gold stays readable";
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
}

TEST(DataManager, DamagedSavedAmountsReadInTheirRange) {
    struct Case {
        const char* carrots;
        int gem;
        double gold;
        int gems;
    };
    // Gold that is negative or no finite number reads as 0, and -40 gems as 0, while the largest
    // count passes unchanged. Gold and gems are judged separately: bad gold leaves good gems
    // alone.
    const Case cases[] = {
        {"-0", 5, 0, 5},  {"-12", -40, 0, 0}, {"1e400", INT32_MAX, 0, INT32_MAX},
        {"nan", 3, 0, 3}, {"250", 7, 250, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carrots);
        Economy e;
        e.prefs->SetString("Carrots", c.carrots);
        e.prefs->SetInt("Gem", c.gem);
        engine::Log::SetConsoleEnabled(false);
        DataManager& dm = e.Started();
        engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(dm.totalGoldText, c.gold);
        // -0.0 == 0 is true, so the comparison above cannot see the sign.
        EXPECT_FALSE(std::signbit(dm.totalGoldText)) << "never shown as -0";
        EXPECT_EQ(dm.gem, c.gems);
    }
}

TEST(DataManager, GemsStopAtTheLargestCountAndTheExchangeThatWouldPassItIsRefused) {
    Economy e;
    // Leaves room for 10 gems, fewer than the 30 of one exchange.
    e.prefs->SetInt("Gem", INT32_MAX - 10);
    e.prefs->SetString("Carrots", "50000");
    DataManager& dm = e.Started();
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    dm.EnergyBuy20();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Information, "NO ROOM FOR MORE GEMS"));
    EXPECT_EQ(dm.totalGoldText, 50000) << "the gold is kept";
    EXPECT_EQ(dm.gem, INT32_MAX - 10);
    // A gift is cut to the room that is left, unlike the exchange, which is refused whole because
    // the player would pay for gems not received.
    dm.AddGem(100);
    EXPECT_EQ(dm.gem, INT32_MAX);
    EXPECT_EQ(e.prefs->GetInt("Gem"), INT32_MAX);
}

TEST(DataManager, LedgerCountsEveryPaymentUnderItsSourceAndKeepsItAcrossARestart) {
    using game::GoldSource;
    auto store = engine::PreferenceStore::InMemory();
    {
        Economy e("en-US", std::move(store));
        e.prefs->SetInt("Increment", 3);
        DataManager& dm = e.Started();
        // The new club's purse is not earned.
        EXPECT_EQ(dm.Ledger().Total(), 0);
        dm.GoldClickedCallback();  // a tap pays the tap income
        dm.GoldClickedCallback();
        dm.AddIncome(2.5, GoldSource::Passive);
        dm.AddGoldDouble(100, GoldSource::League);
        dm.AddGoldDouble(40, GoldSource::League);
        dm.AddGoldFloat(7, GoldSource::PassEnergy);
        // Spending lowers the gold, never what was earned; payments that are no amount count
        // nothing.
        EXPECT_TRUE(dm.TryPurchaseGold(5000));
        const double nan = std::numeric_limits<double>::quiet_NaN();
        engine::Log::SetConsoleEnabled(false);
        // Neither the purse nor the Quests entry may take this in; one NaN would spoil every later
        // sum.
        dm.AddGoldDouble(nan, GoldSource::Quests);
        engine::Log::SetConsoleEnabled(true);
        store = std::move(e.prefs);
    }
    Economy back("en-US", std::move(store));
    const DataManager& dm = back.Started();
    struct Expected {
        GoldSource source;
        double earned;
    };
    for (const Expected x : {Expected{GoldSource::Taps, 6}, Expected{GoldSource::Passive, 2.5},
                             Expected{GoldSource::League, 140}, Expected{GoldSource::PassEnergy, 7},
                             Expected{GoldSource::Quests, 0}, Expected{GoldSource::Offline, 0}})
        EXPECT_EQ(dm.Ledger().Earned(x.source), x.earned) << game::GoldSourceName(x.source);
    // Two taps of 3, then 2.5 passive, 140 from the league and 7 from the pass: 6 + 2.5 + 140 + 7
    // = 155.5.
    EXPECT_EQ(dm.Ledger().Total(), 155.5);
    // The ledger and the gold agree: the purse, plus what was earned, less what was spent.
    EXPECT_EQ(dm.totalGoldText, 5000 + 155.5 - 5000);
}

TEST(DataManager, ASaveFromBeforeTheLedgerKeepsItsGoldAndStartsTheLedgerAtZero) {
    struct Case {
        const char* savedTaps;  // nullptr: no ledger key at all, as in every older save
        double taps;
        bool logged;
    };
    // A missing key is normal and stays silent, a readable amount is kept, and text or a negative
    // amount is logged and counts as 0.
    for (const Case c : {Case{nullptr, 0, false}, Case{"12.5", 12.5, false},
                         Case{"banana", 0, true}, Case{"-3", 0, true}}) {
        Economy e;
        e.prefs->SetString("Carrots", "777");
        e.prefs->SetInt("Gem", 9);
        e.prefs->SetInt("Increment", 4);
        // Written only when the case has a text, so that the first case really lacks the key.
        if (c.savedTaps) e.prefs->SetString("EarnedTaps", c.savedTaps);
        engine::Log::SetConsoleEnabled(false);
        LogCapture log;
        DataManager& dm = e.Started();
        engine::Log::SetConsoleEnabled(true);
        SCOPED_TRACE(c.savedTaps ? c.savedTaps : "no key");
        EXPECT_EQ(dm.totalGoldText, 777);
        EXPECT_EQ(dm.gem, 9);
        EXPECT_EQ(dm.goldIncrement, 4);
        EXPECT_EQ(dm.Ledger().Earned(game::GoldSource::Taps), c.taps);
        // Compared with a flag rather than just expected, so the silent cases fail if they log
        // this error.
        EXPECT_EQ(log.Contains(LogLevel::Error, "Saved gold earned \"" +
                                                    std::string(c.savedTaps ? c.savedTaps : "") +
                                                    "\" under EarnedTaps is not an amount; "
                                                    "it starts at 0"),
                  c.logged);
        // Every source is saved from the start, the unreadable one as 0.
        EXPECT_EQ(e.prefs->GetString("EarnedTaps"), c.taps == 0 ? "0" : c.savedTaps);
        EXPECT_EQ(e.prefs->GetString("EarnedGifts"), "0");
        // The tap pays the level, 4, on top of what the ledger holds, so counting goes on even
        // after an unreadable entry.
        dm.GoldClickedCallback();
        EXPECT_EQ(dm.Ledger().Earned(game::GoldSource::Taps), c.taps + 4);
        EXPECT_EQ(dm.totalGoldText, 781);
    }
}

// The club house's press buys the chosen number of levels, priced level by level by the tier
// rule, and raises the upgrade event once for each.
TEST(DataManager, TheClubHouseBuysTheChosenNumberOfLevels) {
    struct Case {
        // 0 is MAX, which buys what the gold allows; 10 is all or nothing, so one missing coin
        // buys no level at all.
        int savedAmount;
        const char* gold;
        int levelAfter;
        double goldAfter;
        int events;
        const char* message;
    };
    const Case cases[] = {
        // 500 + 1000 + 1500 + 2000, then level 5 costs 5000.
        {0, "5400", 5, 400, 4, ""},
        // Levels 1 to 10: 500 × (1+2+3+4) + 1000 × (5+...+9) + 5000 × 10.
        {10, "90000", 11, 0, 10, ""},
        {10, "89999", 1, 89999, 0, "NOT ENOUGH GOLD: 1 MORE FOR ×10"},
        {0, "499", 1, 499, 0, "NOT ENOUGH GOLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        Economy e;
        e.prefs->SetInt("BuyAmount", c.savedAmount);
        e.prefs->SetString("Carrots", c.gold);
        DataManager& dm = e.Started();
        int events = 0;
        // One press must raise the event once for each level, since listeners count levels and not
        // presses.
        engine::Connection watch = DataManager::onUpgradeClubHouse.Add([&] { ++events; });
        engine::Log::SetConsoleEnabled(false);
        LogCapture log;
        dm.UpgradeClubHouse();
        engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(dm.goldIncrement, c.levelAfter);
        // The default of 1 covers the refused presses, after which the level may not have been
        // saved.
        EXPECT_EQ(e.prefs->GetInt("Increment", 1), c.levelAfter);
        EXPECT_DOUBLE_EQ(dm.totalGoldText, c.goldAfter);
        EXPECT_EQ(events, c.events);
        if (*c.message) {
            EXPECT_TRUE(log.Contains(LogLevel::Information, c.message));
        }
    }
}

TEST(DataManager, ATapPaysTheLevelAndAShareOfThePlayersIncomeThatTheLevelRaises) {
    struct Case {
        int level;
        bool doubling;
        double tap;  // with players earning 200 gold a second
    };
    // 2% of the players' income per level, at most 10%; a doubling doubles the whole tap.
    for (const Case c : {Case{1, false, 1 + 4}, Case{3, false, 3 + 12}, Case{5, false, 5 + 20},
                         Case{40, false, 40 + 20}, Case{3, true, 2 * (3 + 12)}}) {
        gametest::GameTestScene s;
        game::UpgradeSO player;
        player.cpsPerLevel = 100;
        game::UpgradeSO other;  // the passive income reads a catalogue of two or more
        // Two levels at 100 each make the 200 gold a second.
        s.prefs->SetInt("Upgrade0", 2);
        // While a doubling runs, the saved income is the doubled one and the plain level is under
        // "OldGoldIncrement". The share of the players' income must follow the plain level, or
        // level 3 would count as 6.
        s.prefs->SetInt("Increment", c.doubling ? 2 * c.level : c.level);
        if (c.doubling) {
            s.prefs->SetInt("OldGoldIncrement", c.level);
            s.prefs->SetInt("IsDoubleActive", 1);
            // The same moment as the scene's clock, so the doubling has its full minute ahead.
            s.prefs->SetString("DoubleStartTime", "2026-12-23T06:00:00Z");
        }
        auto& dm = s.scene->CreateObject("DataManager").Add<DataManager>();
        dm.upgrades = {&player, &other};
        s.scene->CreateObject("UpgradeManager").Add<game::UpgradeManager>().addCarrotsFrequency = 1;
        s.scene->Start();
        SCOPED_TRACE(c.level);
        EXPECT_EQ(dm.GoldDoublingRunning(), c.doubling);
        EXPECT_DOUBLE_EQ(dm.TapIncome(), c.tap);
        // No frame runs between the two readings, so no passive income gets into the difference.
        const double before = dm.totalGoldText;
        dm.GoldClickedCallback();
        EXPECT_DOUBLE_EQ(dm.totalGoldText - before, c.tap);
        // The whole tap is booked under Taps, including the share taken from the players' income.
        EXPECT_DOUBLE_EQ(dm.Ledger().Earned(game::GoldSource::Taps), c.tap);
    }
}
