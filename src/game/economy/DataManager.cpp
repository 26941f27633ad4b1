#include "game/economy/DataManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Culture.h"
#include "engine/text/IsoTime.h"
#include "engine/text/Localisation.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/common/GameClock.h"
#include "game/common/Screen.h"
#include "game/common/Singleton.h"
#include "game/economy/Affordability.h"
#include "game/economy/BuyAmount.h"
#include "game/economy/DoubleUtilities.h"
#include "game/economy/InputManager.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SupporterManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/UpgradeSO.h"

namespace game {
namespace {

constexpr double kNewGameGold = 5000;
constexpr int kNewGameGems = 10;

void SetLabel(engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// The gold amount as invariant round-trip text, so that a change of the device's culture can
// never change what reads back. Written into the caller's buffer: the gold is saved with
// every payment, several times a second.
struct GoldText {
    char chars[32];
    size_t size;
    std::string_view View() const { return {chars, size}; }
};
GoldText GoldToText(double gold) {
    GoldText text{};
    const auto r = std::to_chars(text.chars, text.chars + sizeof text.chars, gold);
    text.size = static_cast<size_t>(r.ptr - text.chars);
    return text;
}

// The price of the upgrade from `level`, wide enough for any saved level.
int64_t ClubHousePrice(int level) {
    return int64_t{DataManager::ClubHouseTier(level)} * level;
}

}  // namespace

std::string DataManager::SavedGoldText(const engine::PreferenceStore& prefs) {
    return prefs.GetString(kCarrotsKey);
}

bool DataManager::ClubHouseFixPaid(const engine::PreferenceStore& prefs) {
    return prefs.HasKey(kFixPanelKey);
}

std::optional<double> DataManager::GoldFromText(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
    if (!std::isfinite(value) || value < 0) return std::nullopt;
    // "-0" is no debt: it reads as 0, so that it never shows as "-0".
    return value == 0 ? 0.0 : value;
}

void DataManager::Describe(engine::Fields<DataManager>& f) {
    f.Ref("goldText", &DataManager::goldText);
    f.Ref("goldTextPlayerPanel", &DataManager::goldTextPlayerPanel);
    f.Ref("gemText", &DataManager::gemText);
    f.Ref("cpsText", &DataManager::cpsText);
    f.Ref("incrementPriceText", &DataManager::incrementPriceText);
    f.Ref("clubHouseLevelText", &DataManager::clubHouseLevelText);
    f.Ref("goldDoubleButton", &DataManager::goldDoubleButton);
    f.Ref("clubHouseButton", &DataManager::clubHouseButton);
    f.Ref("clubHouseButtonNew", &DataManager::clubHouseButtonNew);
    f.Ref("gemExchangeButton", &DataManager::gemExchangeButton);
    f.Ref("gemExchangePriceText", &DataManager::gemExchangePriceText);
    f.Assets("upgrades", &DataManager::upgrades);
    f.Ref("totalTeamGenText", &DataManager::totalTeamGenText);
    f.Value("goldDoublePriceGems", &DataManager::goldDoublePriceGems);
    f.Value("tapSharePerLevel", &DataManager::tapSharePerLevel);
    f.Value("tapShareCap", &DataManager::tapShareCap);
    f.Method("EnergyBuy20", &DataManager::EnergyBuy20);
    f.Method("UpgradeClubHouse", &DataManager::UpgradeClubHouse);
    f.Method("FixIncrement", &DataManager::FixIncrement);
    f.Method("GoldIncrementDouble", &DataManager::GoldIncrementDouble);
}

engine::PreferenceStore& DataManager::Prefs() const {
    return GetScene().Prefs();
}

void DataManager::OnCreate() {
    if (!ClaimInstance(*this)) return;
    LoadData();
    goldIncrement = GetCurrentMultiplier();
    tapConnection = InputManager::onPitchClicked.Add([this] { GoldClickedCallback(); });
    notationConnection = DoubleUtilities::onNotationChanged.Add([this] {
        UpdateGoldText();
        RefreshClubHouseLabels();
        SetLabel(gemExchangePriceText,
                 DoubleUtilities::ToIdleNotation(kGemExchangeGold, GetScene().GetCulture()));
    });
    affordabilityWatch.Follow(GetScene());
}

void DataManager::OnStart() {
    if (instance != this) return;
    Repeat(0, 1, [this] { UpdateCpsText(); });
    totalGen();
    if (Prefs().GetInt(kIsDoubleActiveKey, 0) == 1) RestoreDoubling();
    // After the doubling is restored, so that the labels tell the club's own level.
    RefreshClubHouseLabels();
    SetLabel(gemExchangePriceText,
             DoubleUtilities::ToIdleNotation(kGemExchangeGold, GetScene().GetCulture()));
    // The club house's buttons show whether the club can pay, as the gold changes.
    if (clubHouseButtonNew)
        Affordability::AttachLevels(
            *clubHouseButtonNew, [this] { return ClubHouseOffer(); },
            [this](const LevelBatch&) { RefreshClubHouseLabels(); })
            // Greyed during a gold doubling; a press says to wait for its end.
            .blocked = [this] { return doublingRunning; };
    if (gemExchangeButton)
        Affordability::Attach(*gemExchangeButton, [] { return kGemExchangeGold; });
    if (engine::Button* doubling =
            goldDoubleButton ? goldDoubleButton->Get<engine::Button>() : nullptr)
        Affordability::Attach(
            *doubling, [this] { return static_cast<double>(goldDoublePriceGems); },
            Affordability::Currency::Gems);
}

void DataManager::OnFrame(float) {
    // A developer shortcut: only a run started with --dev doubles the gold on the C key.
    if (GetScene().DevMode() && GetScene().Input().KeyWentDown("C")) {
        FAIL_IF(!std::isfinite(totalGoldText * 2), Warning,
                "The gold cannot be doubled past the largest amount");
        totalGoldText *= 2;
        UpdateGoldText();
        SaveData();
    }
}

void DataManager::OnDestroy() {
    tapConnection.Disconnect();
    notationConnection.Disconnect();
    ReleaseInstance(*this);
}

void DataManager::AddGoldDouble(double value, GoldSource source) {
    // An undefined or endless amount would make the gold, and the saved text, unreadable.
    FAIL_IF(!std::isfinite(value), Error, "A payment of {} gold is not an amount; ignored", value);
    // Past the largest amount the gold would become endless and its saved text unreadable.
    FAIL_IF(!std::isfinite(totalGoldText + value), Warning,
            "The gold is at the largest amount; a payment of {} is not added", value);
    totalGoldText += value;
    ledger.Record(source, value);
    UpdateGoldText();
    SaveData();
    ledger.Save(Prefs(), source);
    onGoldPaid.Raise(value, source);
}

void DataManager::AddIncome(double value, GoldSource source) {
    FAIL_IF(!std::isfinite(value), Error, "An income of {} gold is not an amount; ignored", value);
    const double before = totalGoldText;
    AddGoldDouble(value, source);
    incomeSinceReading += totalGoldText - before;
}

void DataManager::AddGoldFloat(float value, GoldSource source) {
    AddGoldDouble(static_cast<double>(value), source);
}

bool DataManager::TryPurchaseGold(double price) {
    // Written so that a price that is not a number is refused too; a charge never pays.
    if (!(totalGoldText >= price) || !(price >= 0)) return false;
    Spend(price);
    return true;
}

void DataManager::Spend(double price) {
    double after = totalGoldText - price;
    // A price below the gold's precision (from about 1e19 gold up a few hundred gold are) would
    // leave the amount as it was: the charge then takes the smallest step the amount has, so
    // that no purchase is ever free.
    if (price > 0 && after >= totalGoldText) after = std::nextafter(totalGoldText, 0.0);
    totalGoldText = after;
    // Saved with the purchase, so that no crash can keep both the goods and the gold.
    UpdateGoldText();
    SaveData();
    onGoldSpent.Raise(price);
}

bool DataManager::TryPurchaseGem(int price) {
    if (gem < price) return false;
    gem -= price;
    UpdateGemText();
    SaveData();
    if (price > 0) onGemsSpent.Raise(price);
    return true;
}

void DataManager::AddGem(int value) {
    // The count stays within what it is saved in: no fewer than none, no more than an int holds.
    gem = static_cast<int>(
        std::clamp<int64_t>(int64_t{gem} + value, 0, std::numeric_limits<int>::max()));
    UpdateGemText();
    SaveData();
}

void DataManager::EnergyBuy20() {
    if (totalGoldText < kGemExchangeGold) {
        // The exchange lacks gold, not gems: the message says which.
        Refuse("NOT ENOUGH GOLD");
        return;
    }
    if (gem > std::numeric_limits<int>::max() - kGemExchangeGems) {
        // The gems would not fit their count: the gold is kept.
        Refuse("NO ROOM FOR MORE GEMS");
        return;
    }
    gem += kGemExchangeGems;
    UpdateGemText();
    Spend(kGemExchangeGold);
}

int DataManager::SavedClubHouseLevel() {
    const int level = Prefs().GetInt(kIncrementKey, 1);
    if (level >= 1) return level;
    // A tap must never take gold away, nor an upgrade cost nothing.
    engine::Log::Error("Saved club house level {} is below 1; it counts as 1", level);
    Prefs().SetInt(kIncrementKey, 1);
    return 1;
}

int DataManager::GetCurrentMultiplier() {
    goldIncrement = SavedClubHouseLevel();
    return goldIncrement;
}

int DataManager::ClubHouseTier(int level) {
    if (level <= 4) return 500;
    if (level <= 9) return 1000;
    return 5000;
}

int DataManager::ClubHouseLevel() {
    const int saved = SavedClubHouseLevel();
    if (!doublingRunning) return saved;
    // The doubled tap income is not a level the club owns: the level is what the doubling
    // returns to.
    const int base = Prefs().GetInt(kOldGoldIncrementKey, saved / 2);
    return base >= 1 ? base : 1;
}

double DataManager::ClubHouseUpgradePrice() {
    return static_cast<double>(ClubHousePrice(ClubHouseLevel()));
}

LevelBatch DataManager::ClubHouseOffer() {
    return PlanLevels(ClubHouseLevel(), SavedBuyAmount(Prefs()), totalGoldText,
                      [](int level) { return static_cast<double>(ClubHousePrice(level)); });
}

void DataManager::RefuseGold(const LevelBatch& batch) {
    if (batch.levels <= 1) {
        Refuse("NOT ENOUGH GOLD");
        return;
    }
    const double missing = std::max(0.0, batch.price - totalGoldText);
    Refuse("NOT ENOUGH GOLD: {0} MORE FOR ×{1}",
           {DoubleUtilities::ToIdleNotation(missing, GetScene().GetCulture()),
            std::to_string(batch.levels)});
}

double DataManager::GoldDoublingSecondsLeft() const {
    if (!doublingRunning) return 0;
    return std::max(0.0, doublingEndsAt - GetScene().Time());
}

void DataManager::RefreshClubHouseLabels() {
    const engine::Culture& culture = GetScene().GetCulture();
    auto gold = [&](double amount) { return DoubleUtilities::ToIdleNotation(amount, culture); };
    const LevelBatch offer = ClubHouseOffer();
    SetLabel(incrementPriceText, gold(offer.price));
    const int level = ClubHouseLevel();
    if (doublingRunning) {
        // The upgrade waits for the doubling's end: the line says what a tap pays meanwhile.
        engine::ShowLocalized(clubHouseLevelText, "clubhouse.level.doubled",
                              {std::to_string(level), gold(level), gold(goldIncrement)});
    } else if (level == std::numeric_limits<int>::max()) {
        engine::ShowLocalized(clubHouseLevelText, "clubhouse.level.top",
                              {std::to_string(level), gold(level)});
    } else {
        // Each level adds one gold to a tap: the line says what a tap pays after this press.
        engine::ShowLocalized(
            clubHouseLevelText, "clubhouse.level",
            {std::to_string(level), gold(level), gold(static_cast<double>(level) + offer.levels)});
    }
}

void DataManager::UpgradeClubHouse() {
    if (doublingRunning) {
        // A level bought on the doubled tap income would be lost when the doubling ends.
        Refuse("WAIT FOR THE DOUBLING TO END");
        return;
    }
    const int level = SavedClubHouseLevel();
    if (level == std::numeric_limits<int>::max()) {
        Refuse("AT THE TOP LEVEL");
        return;
    }
    const LevelBatch batch = ClubHouseOffer();
    if (!(totalGoldText >= batch.price)) {
        RefuseGold(batch);
        return;
    }
    goldIncrement = level + batch.levels;
    Prefs().SetInt(kIncrementKey, goldIncrement);
    Spend(batch.price);
    RefreshClubHouseLabels();
    // Once per level bought, as a press of one level always did.
    for (int n = 0; n < batch.levels; ++n) onUpgradeClubHouse.Raise();
}

void DataManager::FixIncrement() {
    // During a gold doubling the fixed level is what the doubling returns to, so that its end
    // does not undo a fix that is offered only once.
    // The repair raises a level below the fixed one and never lowers one above it: a club
    // already past it keeps its level and gets the gold only.
    const int fixedLevel = std::max(ClubHouseLevel(), kFixedLevel);
    const int tapIncome = !doublingRunning ? fixedLevel
                          : fixedLevel > std::numeric_limits<int>::max() / 2
                              ? std::numeric_limits<int>::max()
                              : 2 * fixedLevel;
    if (doublingRunning) Prefs().SetInt(kOldGoldIncrementKey, fixedLevel);
    goldIncrement = tapIncome;
    AddGoldDouble(kFixGold, GoldSource::Gifts);
    Prefs().SetInt(kIncrementKey, tapIncome);
    // Paid once: the fix panel does not offer it again.
    Prefs().SetInt(kFixPanelKey, 1);
    RefreshClubHouseLabels();
    if (engine::SceneObject* selected = GetScene().uiSelection) selected->SetActive(false);
}

void DataManager::totalGen() {
    const engine::PreferenceStore& prefs = Prefs();
    // The power of the player fielded in a slot, or nothing for an empty slot or one that names
    // no catalogue entry (logged each time it is read).
    auto slotPower = [&](int slot) -> std::optional<int> {
        const engine::IndexedKey key = ElevenKeyOnStack(slot);
        if (!prefs.HasKey(key)) return std::nullopt;
        const int index = prefs.GetInt(key, -1);
        FAIL_IF_V(index < 0 || index >= static_cast<int>(upgrades.size()) || !upgrades[index],
                  std::nullopt, Error, "Hatalı eleven indeksi: {}", index);
        // A player whose level cannot be read counts for nothing until it is written again.
        if (prefs.IsUnreadable(UpgradeKeyOnStack(index))) return std::nullopt;
        // A player counts once, in the first slot that holds it.
        for (int earlier = 0; earlier < slot; ++earlier)
            if (prefs.HasKey(ElevenKeyOnStack(earlier)) &&
                prefs.GetInt(ElevenKeyOnStack(earlier), -1) == index)
                return std::nullopt;
        return SavedUpgradeLevel(prefs, index) + upgrades[index]->gen;
    };
    totalTeamGen = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (auto power = slotPower(slot)) {
            totalTeamGen += *power;
            SetLabel(totalTeamGenText, std::to_string(totalTeamGen));
        }
    }
    // The lines are summed again over their own slots, as the team power above.
    auto lineSum = [&](int first, int last) {
        int sum = 0;
        for (int slot = first; slot <= last; ++slot)
            if (auto power = slotPower(slot)) sum += *power;
        return sum;
    };
    defGen = lineSum(0, 4);
    midGen = lineSum(5, 7);
    forGen = lineSum(8, 10);
    engine::Log::Info("{}", defGen);
    engine::Log::Info("{}", midGen);
    engine::Log::Info("{}", forGen);
    // The fan count follows the team power.
    if (SupporterManager::instance) SupporterManager::instance->LoadFans();
}

void DataManager::SetDoublingLook(bool running) {
    if (goldDoubleButton) goldDoubleButton->SetActive(!running);
    if (clubHouseButton) clubHouseButton->SetActive(!running);
    // The upgrade button stays pressable, greyed by its affordability, so that a press during
    // the doubling says why it waits.
}

void DataManager::EndDoubling(int tapIncome) {
    if (tapIncome < 1) {
        // Damage in the store: a tap must never take gold away.
        engine::Log::Error(
            "Saved tap income {} to return to after a gold doubling is below 1; it counts as 1",
            tapIncome);
        tapIncome = 1;
    }
    SetDoublingLook(false);
    goldIncrement = tapIncome;
    Prefs().SetInt(kIncrementKey, tapIncome);
    Prefs().SetInt(kIsDoubleActiveKey, 0);
    doublingRunning = false;
    RefreshClubHouseLabels();
}

engine::Routine DataManager::GoldIncrement2X() {
    const int before = goldIncrement;
    doublingRunning = true;
    // Twice a tap income past half the range stays at the top of it instead of wrapping round.
    goldIncrement =
        before > std::numeric_limits<int>::max() / 2 ? std::numeric_limits<int>::max() : 2 * before;
    Prefs().SetInt(kIncrementKey, goldIncrement);
    // Lets a restart return the tap income to what it was.
    Prefs().SetInt(kOldGoldIncrementKey, before);
    doublingEndsAt = GetScene().Time() + kDoublingSeconds;
    SetDoublingLook(true);
    RefreshClubHouseLabels();
    UpdateGemText();
    SaveData();
    Prefs().SetString(kDoubleStartTimeKey, engine::FormatIsoUtc(SavableNow(GetScene())));
    Prefs().SetInt(kIsDoubleActiveKey, 1);
    co_await engine::Seconds(kDoublingSeconds);
    EndDoubling(Prefs().GetInt(kOldGoldIncrementKey, before));
}

engine::Routine DataManager::ResumeGoldIncrement(float remainingTime) {
    doublingRunning = true;
    doublingEndsAt = GetScene().Time() + remainingTime;
    co_await engine::Seconds(remainingTime);
    EndDoubling(Prefs().GetInt(kOldGoldIncrementKey, goldIncrement / 2));
}

void DataManager::RestoreDoubling() {
    engine::PreferenceStore& prefs = Prefs();
    const auto now = std::chrono::floor<std::chrono::seconds>(GetScene().FrameUtc());
    double elapsed = 0;  // a missing start time counts as now
    if (prefs.HasKey(kDoubleStartTimeKey)) {
        const auto start = engine::ParseIsoUtc(prefs.GetString(kDoubleStartTimeKey));
        if (start) {
            // A clock set back must not stretch the doubling beyond its length.
            elapsed = std::max(0.0, std::chrono::duration<double>(now - *start).count());
        } else {
            engine::Log::Error("Unreadable gold doubling start \"{}\"; the doubling ends now",
                               prefs.GetString(kDoubleStartTimeKey));
            elapsed = kDoublingSeconds;
        }
    }
    if (elapsed < kDoublingSeconds) {
        doublingRunning = true;
        SetDoublingLook(true);
        StartRoutine(ResumeGoldIncrement(static_cast<float>(kDoublingSeconds - elapsed)));
    } else {
        EndDoubling(prefs.GetInt(kOldGoldIncrementKey, goldIncrement / 2));
    }
}

void DataManager::GoldIncrementDouble() {
    if (doublingRunning) return;
    if (!TryPurchaseGem(goldDoublePriceGems)) {
        Refuse("NOT ENOUGH GEMS");
        return;
    }
    StartRoutine(GoldIncrement2X());
}

double DataManager::TapIncomeAt(int level) const {
    const double share = std::clamp(tapSharePerLevel * level, 0.0, std::max(0.0, tapShareCap));
    const double passive =
        UpgradeManager::instance ? UpgradeManager::instance->GetCarrotsPerSecond() : 0.0;
    // Bad catalogue data must never make a tap take gold away.
    return level + (passive > 0 ? share * passive : 0.0);
}

double DataManager::TapIncome() const {
    // During a doubling the saved tap income is twice the club's level.
    if (!doublingRunning) return TapIncomeAt(goldIncrement);
    return 2 * TapIncomeAt(std::max(1, goldIncrement / 2));
}

void DataManager::GoldClickedCallback() {
    AddIncome(TapIncome(), GoldSource::Taps);
}

void DataManager::UpdateGoldText() {
    const std::string text =
        DoubleUtilities::ToIdleNotation(totalGoldText, GetScene().GetCulture());
    SetLabel(goldText, text);
    SetLabel(goldTextPlayerPanel, text);
    onGoldChanged.Raise();
}

void DataManager::UpdateGemText() {
    SetLabel(gemText, std::to_string(gem));
}

void DataManager::UpdateCpsText() {
    // Only what taps and the players earned in the last second: spending, gifts, offline
    // earnings and rewards are not income, and the first reading is not the whole balance.
    double d = incomeSinceReading;
    incomeSinceReading = 0;
    // The players' pay starts a second after the start, so the readings at 0 and 1 s cover
    // no time, or time in which they paid little or nothing: those show at least what the
    // players pay a second (the first-run gift's among them), instead of a false "0".
    if (cpsReadings < 2) {
        ++cpsReadings;
        if (UpgradeManager::instance)
            d = std::max(d, UpgradeManager::instance->GetCarrotsPerSecond());
    }
    engine::ShowLocalized(cpsText, "economy.cps",
                          {DoubleUtilities::ToIdleNotation(d, GetScene().GetCulture())});
    previousGoldCount = totalGoldText;
    // A tap's pay follows the players' income: the club house line follows it, written only
    // when it changed.
    if (TapIncome() != shownTapIncome) RefreshClubHouseLabels();
}

void DataManager::SaveData() {
    Prefs().SetString(kCarrotsKey, GoldToText(totalGoldText).View());
    Prefs().SetInt(kGemKey, gem);
}

void DataManager::LoadData() {
    engine::PreferenceStore& prefs = Prefs();
    // Written whole once where a key is missing (every save made before the ledger), so that
    // no payment later adds a key to the store.
    if (!ledger.Load(prefs)) ledger.SaveAll(prefs);
    GoldLedger::Reserve(prefs);
    // Only a save that held nothing is a new club: a gold row that is missing or cannot be read
    // in a save that held anything is the gold's default alone, and no other key is touched.
    const bool newClub = prefs.StartedEmpty() && !prefs.HasKey(kCarrotsKey);
    if (newClub) {
        foundedThisRun = true;
        // The new club's purse is not earned: the ledger does not count it.
        totalGoldText = kNewGameGold;
        SaveData();
        AddGem(kNewGameGems);
        // The club house repair mends clubs harmed by an old fault; a new club never had it.
        prefs.SetInt(kFixPanelKey, 1);
    } else {
        const std::string saved = prefs.GetString(kCarrotsKey);
        if (auto gold = GoldFromText(saved)) {
            totalGoldText = *gold;
        } else {
            if (prefs.HasKey(kCarrotsKey) && !prefs.IsUnreadable(kCarrotsKey))
                engine::Log::Error("Saved gold \"{}\" is not an amount; the gold starts at 0",
                                   saved);
            else
                engine::Log::Error("The save holds no readable gold; the gold starts at 0");
            totalGoldText = 0;
        }
    }
    gem = prefs.GetInt(kGemKey, 0, 0, std::numeric_limits<int>::max());
    UpdateGemText();
    UpdateGoldText();
}

void DataManager::Refuse(const std::string& text, std::vector<std::string> args) {
    if (Screen::Refuse(text, args)) return;
    // No menu in this scene: the message goes to the log instead.
    engine::Log::Info("{}", engine::Localisation::Substitute(text, args));
}

}  // namespace game
