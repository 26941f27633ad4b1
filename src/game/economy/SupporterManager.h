#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Button;
class Text;
class SceneObject;
class PreferenceStore;
}  // namespace engine

namespace game {

// The club's supporters: a fan count that follows the team power and the fan levels bought
// for gold or granted, and the fans panel's labels (fans twice, team power, wins and the
// advertising figure). Every fan level is a campaign that fills the stands: it raises the
// players' income by incomePerFanLevel (the advertising figure shows the raise), and each
// campaign costs fanPriceGrowth times the one before, so the campaigns stay worth buying as
// the income grows.
class SupporterManager : public engine::Component {
  public:
    static inline SupporterManager* instance = nullptr;

    int fansNumber = 0;
    int fansLevels = 0;
    engine::Text* fansNumberText = nullptr;
    engine::Text* fansNumberMenuText = nullptr;
    engine::Text* genNumberText = nullptr;
    engine::Text* winNumberText = nullptr;
    engine::Text* fanAdsText = nullptr;
    engine::SceneObject* fansPanel = nullptr;
    // The fan upgrade's button: greyed with the missing gold while the club cannot pay.
    engine::Button* fansUpgradeButton = nullptr;
    // The next campaign's price on the upgrade button, in idle notation.
    engine::Text* fanPriceText = nullptr;
    // The panel's line that says what fans bring, with the campaign's raise of the income.
    engine::Text* fansHintText = nullptr;
    // What each fan level adds to the players' income (0.02: 2 %), and the ratio of a
    // campaign's price to the one before.
    double incomePerFanLevel = 0.02;
    double fanPriceGrowth = 2;

    // What the first fan level costs, and what it and a point of team power are worth in fans.
    static constexpr double kFanLevelPrice = 1000;
    // The fan levels that raise the income: more (a save from before campaigns paid, or many
    // granted levels) still count as fans but raise the income no further.
    static constexpr int kMaxIncomeFanLevels = 150;
    static constexpr int kFansPerLevel = 50;
    static constexpr int kFansPerPower = 5;
    static constexpr int kBaseFans = 1120;

    static void Describe(engine::Fields<SupporterManager>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Reloads the fan level and the wins from the store and refreshes every label.
    void LoadFans();
    // The fan count from the team power and the fan level; kept in fansNumber and saved.
    int GetFansNumber();
    // What the next fan level costs: 1000 gold for the first, fanPriceGrowth times more for
    // each one after.
    double FanLevelPrice() const;
    // The players' income is multiplied by this: 1 + incomePerFanLevel for each fan level (up
    // to kMaxIncomeFanLevels), read from the save so that it holds from the first frame.
    double IncomeMultiplier() const;
    // The live instance's multiplier; 1 in a scene without supporters.
    static double CurrentIncomeMultiplier();
    // Buys one fan level for FanLevelPrice() gold.
    void FansUpgrade();
    // Grants `number` fan levels at no cost.
    void GoldenAds(int number);
    // Shows the fans panel when hidden, hides it when shown.
    void FansPanel();
    // Counts one more win on the counter the fans panel shows: league play and event matches
    // call it for each win. A game with one win holds 2 (a missing counter counts as 1).
    static void CountWin(engine::PreferenceStore& prefs);

  private:
    engine::PreferenceStore& Prefs() const;
    // Adds fan levels (saturating), saves them and refreshes the fan labels.
    void RaiseFanLevel(int levels);
    void RefreshFanLabels();
};

}  // namespace game
