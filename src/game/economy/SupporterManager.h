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
// advertising figure).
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

    // What one fan level costs, and what it and a point of team power are worth in fans.
    static constexpr double kFanLevelPrice = 1000;
    static constexpr int kFansPerLevel = 50;
    static constexpr int kFansPerPower = 5;
    static constexpr int kBaseFans = 1120;
    static constexpr int kAdsPerLevel = 1000;

    static void Describe(engine::Fields<SupporterManager>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Reloads the fan level and the wins from the store and refreshes every label.
    void LoadFans();
    // The fan count from the team power and the fan level; kept in fansNumber and saved.
    int GetFansNumber();
    // Buys one fan level for 1000 gold.
    void FansUpgrade();
    // Grants `number` fan levels at no cost.
    void GoldenAds(int number);
    // Shows the fans panel when hidden, hides it when shown.
    void FansPanel();

  private:
    engine::PreferenceStore& Prefs() const;
    // Adds fan levels (saturating), saves them and refreshes the fan labels.
    void RaiseFanLevel(int levels);
    void RefreshFanLabels();
};

}  // namespace game
