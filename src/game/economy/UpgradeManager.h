#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

struct UpgradeSO;

// The passive income: every owned level of every player pays that player's cpsPerLevel in
// gold per second. Paid into the gold amount in addCarrotsFrequency equal parts a second,
// recomputed from the saved levels for every part so that a purchase counts at the next one.
class UpgradeManager : public engine::Component {
  public:
    static inline UpgradeManager* instance = nullptr;

    // Payments per second; authored, at least 1.
    int addCarrotsFrequency = 0;

    static void Describe(engine::Fields<UpgradeManager>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // The passive income in gold per second from the saved player levels; 0 for a catalogue
    // of fewer than two players.
    double GetCarrotsPerSecond() const;
    // Pays one part of the passive income.
    void AddCarrots();

    // The payments per second in use: addCarrotsFrequency, or 1 when it is authored below 1.
    int Frequency() const;

  private:
    // The shop's player catalogue (the economy's, the same entries in the same order, when
    // there is no shop).
    const std::vector<const UpgradeSO*>* Catalogue() const;
};

}  // namespace game
