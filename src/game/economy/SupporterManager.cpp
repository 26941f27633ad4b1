/*
 * Turns team power and fan levels into a fan count, a campaign price and an income multiplier, and
 * shows them on the fans panel. LoadFans brings the saved level into fansLevels; purchases and
 * grants then both go through RaiseFanLevel, which saves the level, recounts the fans and rewrites
 * the labels. The price and the fan count work from fansLevels, while the income multiplier reads
 * the store, so the two must be kept equal.
 */
#include "game/economy/SupporterManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/common/Screen.h"
#include "game/common/Singleton.h"
#include "game/economy/Affordability.h"
#include "game/economy/DataManager.h"
#include "game/economy/DoubleUtilities.h"
#include "game/economy/SaveKeys.h"

namespace game {
namespace {

void SetLabel(engine::Text* label, long long value) {
    if (label) label->SetText(std::to_string(value));
}

// Counts are 32-bit; a sum past the range stays at its edge instead of wrapping round.
int Saturate(int64_t value) {
    // The caller must widen to 64 bits before adding or multiplying; clamping a sum that has
    // already overflowed would come too late.
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

int TeamPower() {
    return DataManager::instance ? DataManager::instance->totalTeamGen : 0;
}

}  // namespace

void SupporterManager::Describe(engine::Fields<SupporterManager>& f) {
    f.Ref("fansNumberText", &SupporterManager::fansNumberText);
    f.Ref("fansNumberMenuText", &SupporterManager::fansNumberMenuText);
    f.Ref("genNumberText", &SupporterManager::genNumberText);
    f.Ref("winNumberText", &SupporterManager::winNumberText);
    f.Ref("fanAdsText", &SupporterManager::fanAdsText);
    f.Ref("fansPanel", &SupporterManager::fansPanel);
    f.Ref("fansUpgradeButton", &SupporterManager::fansUpgradeButton);
    f.Ref("fanPriceText", &SupporterManager::fanPriceText);
    f.Ref("fansHintText", &SupporterManager::fansHintText);
    f.Value("incomePerFanLevel", &SupporterManager::incomePerFanLevel);
    f.Value("fanPriceGrowth", &SupporterManager::fanPriceGrowth);
    f.Method("FansUpgrade", &SupporterManager::FansUpgrade);
    f.Method("GoldenAds", &SupporterManager::GoldenAds);
    f.Method("FansPanel", &SupporterManager::FansPanel);
}

engine::PreferenceStore& SupporterManager::Prefs() const {
    return GetScene().Prefs();
}

void SupporterManager::OnCreate() {
    ClaimInstance(*this);
}

void SupporterManager::OnStart() {
    if (instance != this) return;
    LoadFans();
    // The fans are loaded first, so the first price asked for is that of the saved level. The
    // price is handed over as a function because it rises with each level.
    if (fansUpgradeButton)
        Affordability::Attach(*fansUpgradeButton, [this] { return FanLevelPrice(); }).onOffer =
            [this](const LevelBatch&) { RefreshFanLabels(); };
}

// With a growth of 2, three levels bought make the next cost 1000 * 2^3 = 8000 gold.
double SupporterManager::FanLevelPrice() const {
    // A growth below 1 would make campaigns cheaper with each one: authored damage.
    return kFanLevelPrice * std::pow(std::max(1.0, fanPriceGrowth), fansLevels);
}

double SupporterManager::IncomeMultiplier() const {
    const int levels =
        std::min(GetScene().Prefs().GetInt(kFanLevelKey, 0, 0, INT32_MAX), kMaxIncomeFanLevels);
    // At 0.02 a level, 10 levels give 1.2, and 150 or more give 4. A negative raise counts as
    // none, so fans never lower the income.
    return 1 + std::max(0.0, incomePerFanLevel) * levels;
}

double SupporterManager::CurrentIncomeMultiplier() {
    return instance ? instance->IncomeMultiplier() : 1.0;
}

void SupporterManager::OnDestroy() {
    ReleaseInstance(*this);
}

void SupporterManager::LoadFans() {
    const engine::PreferenceStore& prefs = Prefs();
    // Fan levels are only ever added; a negative one is damage, not progress.
    fansLevels = prefs.GetInt(kFanLevelKey, 0, 0, INT32_MAX);
    SetLabel(winNumberText, prefs.GetInt(kWinNumberKey, 0, 0, INT32_MAX));
    GetFansNumber();
    RefreshFanLabels();
}

// A power of 200 and 3 levels give 1000 + 150 + 1120 = 2270 fans. Each call also writes the count
// to the store.
int SupporterManager::GetFansNumber() {
    fansNumber = Saturate(int64_t{TeamPower()} * kFansPerPower +
                          int64_t{fansLevels} * kFansPerLevel + kBaseFans);
    Prefs().SetInt(kFansNumberKey, fansNumber);
    return fansNumber;
}

void SupporterManager::RefreshFanLabels() {
    SetLabel(fansNumberText, fansNumber);
    SetLabel(genNumberText, TeamPower());
    SetLabel(fansNumberMenuText, fansNumber);
    // The advertising figure is what the campaigns add to the income, in whole percent.
    engine::ShowLocalized(fanAdsText, "fans.ads",
                          {fmt::format("{:.0f}", (IncomeMultiplier() - 1) * 100)});
    // This format keeps a fraction: 0.02 shows as 2 and 0.025 as 2.5.
    engine::ShowLocalized(fansHintText, "FANS_HINT",
                          {fmt::format("{:g}", std::max(0.0, incomePerFanLevel) * 100)});
    if (fanPriceText)
        fanPriceText->SetText(
            DoubleUtilities::ToIdleNotation(FanLevelPrice(), GetScene().GetCulture()));
}

// The level is saved before the labels are refreshed, because the advertising figure is worked out
// from the saved level, not from fansLevels.
void SupporterManager::RaiseFanLevel(int levels) {
    fansLevels = Saturate(int64_t{fansLevels} + levels);
    Prefs().SetInt(kFanLevelKey, fansLevels);
    GetFansNumber();
    RefreshFanLabels();
}

void SupporterManager::FansUpgrade() {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    if (!dm->TryPurchaseGold(FanLevelPrice())) {
        // Every refusal is told: the button is greyed, and a press says why.
        Screen::Refuse("NOT ENOUGH GOLD");
        return;
    }
    // Reached only once the gold is taken. The price was worked out from the old level, so raising
    // it earlier would charge for the campaign after.
    RaiseFanLevel(1);
}

void SupporterManager::GoldenAds(int number) {
    FAIL_IF(number <= 0, Warning, "GoldenAds({}) ignored: fan levels can only be added", number);
    RaiseFanLevel(number);
}

// Works on the store alone, so a win counts without a live instance; the panel's label changes at
// the next LoadFans. The first win finds no counter, starts from 1 and saves 2.
void SupporterManager::CountWin(engine::PreferenceStore& prefs) {
    const int wins = prefs.GetInt(kWinNumberKey, 1, 0, INT32_MAX);
    // A counter at the top of the range stays there instead of turning negative.
    prefs.SetInt(kWinNumberKey, wins == INT32_MAX ? wins : wins + 1);
}

// Whether the panel opens is settled before OpenAlone runs, so nothing that call does to the
// panels can turn an opening into a closing.
void SupporterManager::FansPanel() {
    if (!fansPanel) return;
    const bool opening = !fansPanel->ActiveSelf();
    // One panel at a time: the others close as this one opens.
    if (opening && Screen::instance) Screen::instance->OpenAlone({fansPanel});
    fansPanel->SetActive(opening);
}

}  // namespace game
