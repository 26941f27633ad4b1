#pragma once

#include <cstddef>
#include <cstdint>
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

    // The passive income in gold per second from the saved player levels, raised by the fans'
    // campaigns (SupporterManager::IncomeMultiplier); 0 for a catalogue
    // of fewer than two players. Summed again only after a saved level or the catalogue
    // changed: a payment costs the same with 10 players as with 10,000.
    double GetCarrotsPerSecond() const;
    // Pays one part of the passive income.
    void AddCarrots();

    // The payments per second in use: addCarrotsFrequency, or 1 when it is authored below 1.
    int Frequency() const;

  private:
    // The last sum and what it was worked out from.
    struct Sum {
        const void* catalogue = nullptr;
        size_t size = 0;
        const void* prefs = nullptr;
        uint64_t levels = 0;
        double perSecond = 0;
        bool known = false;
    };
    mutable Sum sum;

    // The shop's player catalogue (the economy's, the same entries in the same order, when
    // there is no shop).
    const std::vector<const UpgradeSO*>* Catalogue() const;
};

}  // namespace game
