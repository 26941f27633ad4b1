#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "game/economy/Affordability.h"
#include "game/economy/GoldLedger.h"

namespace engine {
class Text;
class Button;
class PreferenceStore;
class SceneObject;
}  // namespace engine

namespace game {

struct UpgradeSO;

// The hub of the club's economy: the gold amount, the gems, the tap income (which is also the
// club house level) and the team power of the starting eleven by line. Every payment and
// charge of gold goes through it; it keeps the main screen's counters current and saves its
// state at once.
class DataManager : public engine::Component {
  public:
    static inline DataManager* instance = nullptr;

    engine::Text* goldText = nullptr;
    engine::Text* goldTextPlayerPanel = nullptr;
    engine::Text* gemText = nullptr;
    engine::Text* cpsText = nullptr;
    engine::Text* incrementPriceText = nullptr;
    // The club house panel's line with the level and the tap income now and after the upgrade.
    engine::Text* clubHouseLevelText = nullptr;
    engine::SceneObject* goldDoubleButton = nullptr;
    engine::SceneObject* clubHouseButton = nullptr;
    engine::Button* clubHouseButtonNew = nullptr;
    // The gold-for-gems exchange's button: greyed with the missing gold while out of reach.
    engine::Button* gemExchangeButton = nullptr;
    // The exchange's price, written in idle notation at start like every amount of gold.
    engine::Text* gemExchangePriceText = nullptr;
    double totalGoldText = 0;
    int gem = 0;
    int goldIncrement = 1;
    double previousGoldCount = 0;
    std::vector<const UpgradeSO*> upgrades;
    static inline engine::Event<> onUpgradeClubHouse;
    // Raised after every charge of gold, with the amount charged.
    static inline engine::Event<double> onGoldSpent;
    // Raised after every charge of gems, with the gems charged.
    static inline engine::Event<int> onGemsSpent;
    // Raised after every payment of gold, with the amount and who paid it.
    static inline engine::Event<double, GoldSource> onGoldPaid;
    // Raised whenever the gold held is shown anew: after every payment, charge or doubling.
    static inline engine::Event<> onGoldChanged;
    int totalTeamGen = 0;
    int defGen = 0;
    int midGen = 0;
    int forGen = 0;
    engine::Text* totalTeamGenText = nullptr;
    // The gems a gold doubling costs.
    int goldDoublePriceGems = 5;
    // A tap pays the club house level and a share of the players' income a second: the share
    // grows by tapSharePerLevel with each club house level, up to tapShareCap. Tapping thus
    // keeps its worth as the squad's income grows, and the club house is what raises it.
    double tapSharePerLevel = 0.02;
    double tapShareCap = 0.1;

    // What the club house repair gives: this level and this gold.
    static constexpr int kFixedLevel = 298;
    static constexpr double kFixGold = 5000000;
    // The gold-for-gems exchange: this gold for that many gems.
    static constexpr double kGemExchangeGold = 10000;
    // How long a gold doubling lasts.
    static constexpr double kDoublingSeconds = 60;
    static constexpr int kGemExchangeGems = 30;

    static void Describe(engine::Fields<DataManager>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame(float dt) override;
    void OnDestroy() override;

    // Payments: add, count in the ledger under the payer's source, refresh both gold labels,
    // save. Every gold the club receives comes through here.
    void AddGoldDouble(double value, GoldSource source);
    void AddGoldFloat(float value, GoldSource source);
    // A payment the club earns by playing (GoldSource::Taps or GoldSource::Passive): paid as
    // AddGoldDouble and counted on the income-per-second label, which one-off payments
    // (gifts, offline earnings, rewards) never reach.
    void AddIncome(double value, GoldSource source);
    // The gold earned by source since the club was founded.
    const GoldLedger& Ledger() const { return ledger; }
    // Charges: lower the amount only when it suffices; the new amount is shown and saved at once.
    bool TryPurchaseGold(double price);
    bool TryPurchaseGem(int price);
    void AddGem(int value);
    // Sells 30 gems for 10000 gold.
    void EnergyBuy20();
    // The club house level from the store (1 when missing), also kept in goldIncrement.
    int GetCurrentMultiplier();
    void UpgradeClubHouse();
    // The fix panel's payment: club house level 298 and 5,000,000 gold.
    void FixIncrement();
    // Recomputes the team power and the three line powers from the saved eleven.
    void totalGen();
    int GetTotalGen() const { return totalTeamGen; }
    int GetDefGen() const { return defGen; }
    int GetMidGen() const { return midGen; }
    int GetForGen() const { return forGen; }
    // Doubles the tap income for 60 seconds.
    engine::Routine GoldIncrement2X();
    engine::Routine ResumeGoldIncrement(float remainingTime);
    // The doubling button: buys a doubling for goldDoublePriceGems gems.
    void GoldIncrementDouble();
    // Whether this run founded the club (the save held no gold yet).
    bool FoundedThisRun() const { return foundedThisRun; }
    // What a tap on the pitch pays now (twice the club's own during a gold doubling).
    double TapIncome() const;
    // What a tap pays at a club house level, with the players' income as it is now.
    double TapIncomeAt(int level) const;
    // The tap handler: pays the tap income.
    void GoldClickedCallback();
    void UpdateGoldText();
    void UpdateGemText();
    void UpdateCpsText();
    void SaveData();
    void LoadData();

    // A saved gold text ("Carrots") read back: invariant round-trip text, whatever the device's
    // culture; nothing for text that is not a finite amount of at least 0.
    static std::optional<double> GoldFromText(const std::string& text);
    // The gold as the save holds it, text read by GoldFromText; for a scene without the economy.
    static std::string SavedGoldText(const engine::PreferenceStore& prefs);
    // Whether the club house fix has been paid (the settings hide its panel then).
    static bool ClubHouseFixPaid(const engine::PreferenceStore& prefs);

    // The club house price tier (gold per level) at level L.
    static int ClubHouseTier(int level);
    // The club house level itself: the saved level, or during a gold doubling the level the
    // doubling returns to.
    int ClubHouseLevel();
    // What the next club house upgrade charges: the price from ClubHouseLevel().
    double ClubHouseUpgradePrice();
    // What a press of the upgrade button buys now, by the chosen amount (BuyAmount): the
    // levels and their total price.
    LevelBatch ClubHouseOffer();
    // Refuses a purchase of `batch` the gold does not pay for, on screen: "NOT ENOUGH GOLD",
    // and for more than one level how much is missing.
    void RefuseGold(const LevelBatch& batch);
    bool GoldDoublingRunning() const { return doublingRunning; }
    // The seconds the running gold doubling has left; 0 when none runs.
    double GoldDoublingSecondsLeft() const;

  private:
    engine::PreferenceStore& Prefs() const;
    // The club house level from "Increment": 1 when missing, and a saved level below 1
    // (damage) is logged and replaced by 1.
    int SavedClubHouseLevel();
    void SetDoublingLook(bool running);
    void EndDoubling(int tapIncome);
    void RestoreDoubling();
    // The club house price and the level line, from the club's own level.
    void RefreshClubHouseLabels();
    // Lowers the gold by an amount the club holds, shows and saves it, and tells who listens.
    void Spend(double price);
    // Tells the player why something could not be done (a refusal, with its sound).
    void Refuse(const std::string& text, std::vector<std::string> args = {});

    engine::Connection tapConnection;
    // Writes the amounts again in a newly chosen number style.
    engine::Connection notationConnection;
    // Keeps the buy and upgrade buttons' greyed look following the purse and the prices.
    AffordabilityWatch affordabilityWatch;
    bool doublingRunning = false;
    bool foundedThisRun = false;
    // The tap income the club house line last showed: it is written again when that changes.
    double shownTapIncome = -1;
    // The scene time at which the running gold doubling ends.
    double doublingEndsAt = 0;
    GoldLedger ledger;
    // Gold earned from taps and passive income since the last income-per-second reading.
    double incomeSinceReading = 0;
    int cpsReadings = 0;  // readings of the income label made since the start
};

}  // namespace game
