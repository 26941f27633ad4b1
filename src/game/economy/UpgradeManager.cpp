#include "game/economy/UpgradeManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/common/Singleton.h"
#include "game/economy/DataManager.h"
#include "game/economy/PlayerCatalogue.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SupporterManager.h"

namespace game {

void UpgradeManager::Describe(engine::Fields<UpgradeManager>& f) {
    f.Value("addCarrotsFrequency", &UpgradeManager::addCarrotsFrequency);
}

void UpgradeManager::OnCreate() {
    ClaimInstance(*this);
}

void UpgradeManager::OnStart() {
    if (instance != this) return;
    if (addCarrotsFrequency < 1)
        engine::Log::Error(
            "UpgradeManager.addCarrotsFrequency must be at least 1 (it is {}); the passive "
            "income is paid once a second",
            addCarrotsFrequency);
    // The interval is taken in single precision, as the authored tunable is.
    const float interval = 1.0f / static_cast<float>(Frequency());
    Repeat(1.0, static_cast<double>(interval), [this] { AddCarrots(); });
}

void UpgradeManager::OnDestroy() {
    ReleaseInstance(*this);
}

int UpgradeManager::Frequency() const {
    return addCarrotsFrequency < 1 ? 1 : addCarrotsFrequency;
}

const std::vector<const UpgradeSO*>* UpgradeManager::Catalogue() const {
    if (PlayerCatalogue::instance) return &PlayerCatalogue::instance->Players();
    // No shop in this scene: the economy holds the same catalogue.
    return DataManager::instance ? &DataManager::instance->upgrades : nullptr;
}

double UpgradeManager::GetCarrotsPerSecond() const {
    const std::vector<const UpgradeSO*>* upgrades = Catalogue();
    if (!upgrades || upgrades->size() < 2) return 0;
    const engine::PreferenceStore& prefs = GetScene().Prefs();
    const uint64_t levels = prefs.IndexedRevision(kUpgradeKeyWord);
    if (!sum.known || sum.catalogue != upgrades->data() || sum.size != upgrades->size() ||
        sum.prefs != &prefs || sum.levels != levels)
        sum = {upgrades->data(),
               upgrades->size(),
               &prefs,
               levels,
               CarrotsPerSecond(prefs, *upgrades),
               true};
    // The fans' campaigns raise what the players earn.
    return sum.perSecond * SupporterManager::CurrentIncomeMultiplier();
}

void UpgradeManager::AddCarrots() {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    const double part = GetCarrotsPerSecond() / static_cast<double>(Frequency());
    // Nothing owned, nothing to pay: no needless refresh and save. A negative or undefined
    // part can only come from bad catalogue data and must never take gold away.
    if (!(part > 0)) return;
    // Earned by playing: it shows on the income-per-second label.
    dm->AddIncome(part, GoldSource::Passive);
}

}  // namespace game
