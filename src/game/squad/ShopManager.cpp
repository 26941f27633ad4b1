#include "game/squad/ShopManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Culture.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualList.h"
#include "game/common/Screen.h"
#include "game/common/Singleton.h"
#include "game/common/TransformExtensions.h"
#include "game/economy/Affordability.h"
#include "game/economy/DataManager.h"
#include "game/economy/DoubleUtilities.h"
#include "game/economy/SquadRecord.h"
#include "game/economy/UpgradeSO.h"
#include "game/squad/PlayerPortrait.h"
#include "game/squad/PositionCodes.h"
#include "game/squad/SaveKeys.h"
#include "game/squad/SlotPicker.h"
#include "game/squad/UpgradeButton.h"

namespace game {
namespace {

// The gift goes to the first catalogue entries, indices 0 to 2.
constexpr int kGiftedPlayers = 3;
constexpr const char* kBadElevenIndex = "Hatalı eleven indeksi!";

// A player's power, level + gen, kept inside the 32-bit range the labels and sums use.
int Power(int level, int gen) {
    // The sum is taken in 64 bits because a level of INT_MAX plus a gen of 80 would overflow an
    // int; the clamp then gives INT_MAX.
    const int64_t sum = static_cast<int64_t>(level) + gen;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

void Show(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

void ShopManager::Describe(engine::Fields<ShopManager>& f) {
    f.Ref("upgradeButton", &ShopManager::upgradeButton);
    f.Ref("newUpgradeButton", &ShopManager::newUpgradeButton);
    f.Ref("upgradeButtonsParent", &ShopManager::upgradeButtonsParent);
    f.Ref("myUpgradeButtonsParent", &ShopManager::myUpgradeButtonsParent);
    f.Ref("newSpawnParent", &ShopManager::newSpawnParent);
    f.Ref("allSoccerPlayers", &ShopManager::allSoccerPlayers);
    f.Ref("mySoccerPlayers", &ShopManager::mySoccerPlayers);
    // A shop with no players to sell would leave the club nothing to play with.
    f.AssetsNotEmpty("upgrades", &ShopManager::upgrades);
    f.Ref("elevenPoints", &ShopManager::elevenPoints);
    f.Ref("elevenPointsText", &ShopManager::elevenPointsText);
    f.Ref("myClubPowerText", &ShopManager::myClubPowerText);
    f.Ref("slotPicker", &ShopManager::slotPicker);
    f.Method("ElevenButtonClickedCallback", &ShopManager::ElevenButtonClickedCallback);
    f.Method("AutoAssignBestPlayers", &ShopManager::AutoAssignBestPlayers);
    f.Method("OpenAllPlayersPanel", &ShopManager::OpenAllPlayersPanel);
    f.Method("OpenMyPlayersPanel", &ShopManager::OpenMyPlayersPanel);
    f.Method("OpenMyTeam", &ShopManager::OpenMyTeam);
    f.Method("FreePlayer", &ShopManager::FreePlayer);
    f.Method("shopPlayerBuy", &ShopManager::shopPlayerBuy);
    f.Method("SpawnButtonNew", &ShopManager::SpawnButtonNew);
}

engine::PreferenceStore& ShopManager::Prefs() const {
    return GetScene().Prefs();
}

void ShopManager::OnCreate() {
    // The economy counts the passive income over the shop's catalogue.
    if (ClaimInstance(*this)) PlayerCatalogue::instance = this;
    // At creation, before any start step computes the team power from the saved eleven.
    if (instance == this) ValidateEleven();
    notationConnection = DoubleUtilities::onNotationChanged.Add([this] {
        // The cards made later are made in the new style.
        ForEachAllPlayersCard([this](int index, UpgradeButton& card) { RefreshCard(card, index); });
    });
}

void ShopManager::OnStart() {
    if (instance != this) return;
    if (elevenPoints.size() < static_cast<size_t>(kSlotCount))
        engine::Log::Warning(
            "ShopManager has {} eleven markers for {} slots: the slots without one are not shown "
            "on the pitch",
            elevenPoints.size(), kSlotCount);
    SpawnButtons();
    RestoreMarkers();
    Show(allSoccerPlayers, true);
    if (!Prefs().HasKey(kFreePlayerKey)) {
        // The gift belongs to a new club alone: a club whose save lost the mark keeps its
        // players and eleven as they are.
        if (Prefs().StartedEmpty()) {
            SetInitialUpgradeLevels();
            Prefs().SetInt(kFreePlayerKey, 1);
        } else {
            engine::Log::Warning("The save has no first-run gift mark; the club is left as it is");
        }
    }
    WriteTeamPowerLine();
}

void ShopManager::OnDestroy() {
    notationConnection.Disconnect();
    if (PlayerCatalogue::instance == this) PlayerCatalogue::instance = nullptr;
    ReleaseInstance(*this);
}

// ---------------------------------------------------------------------------------------------
// Levels and prices

const UpgradeSO* ShopManager::Entry(int upgradeIndex, const char* what) const {
    // The shared check of a catalogue index: callers stop when they get null, and `what` tells the
    // log which operation asked. The index has to be tested before the entry is read.
    FAIL_IF_V(upgradeIndex < 0 || upgradeIndex >= static_cast<int>(upgrades.size()), nullptr, Error,
              "{}: no player {} in a catalogue of {}", what, upgradeIndex, upgrades.size());
    const UpgradeSO* entry = upgrades[static_cast<size_t>(upgradeIndex)];
    if (!entry) engine::Log::Error("{}: the catalogue's entry {} is empty", what, upgradeIndex);
    return entry;
}

int ShopManager::GetUpgradeLevel(int upgradeIndex) const {
    return SquadRecord::PlayerLevel(Prefs(), upgradeIndex);
}

double ShopManager::GetUpgradePrice(int upgradeIndex) const {
    const UpgradeSO* entry = Entry(upgradeIndex, "GetUpgradePrice");
    // A player that does not exist can never be paid for.
    if (!entry) return std::numeric_limits<double>::infinity();
    // The level is read afresh on each call: a player at level 4 is priced with GetPrice(4), and
    // after one purchase with GetPrice(5).
    return entry->GetPrice(GetUpgradeLevel(upgradeIndex));
}

LevelBatch ShopManager::PlayerOffer(int upgradeIndex) const {
    const UpgradeSO* entry = Entry(upgradeIndex, "PlayerOffer");
    if (!entry) return {1, std::numeric_limits<double>::infinity()};
    const double gold = DataManager::instance ? DataManager::instance->totalGoldText : 0;
    return PlanLevels(GetUpgradeLevel(upgradeIndex), SavedBuyAmount(Prefs()), gold,
                      [entry](int level) { return entry->GetPrice(level); });
}

void ShopManager::UpgradeButtonClickedCallback(int upgradeIndex, UpgradeButton* activeButton,
                                               const UpgradeSO* upgrade) {
    (void)upgrade;  // the card's entry; the catalogue at upgradeIndex is what is sold
    if (!Entry(upgradeIndex, "UpgradeButtonClickedCallback")) return;
    DataManager* dm = DataManager::instance;
    FAIL_IF(!dm, Error, "ShopManager: no DataManager, no gold to pay player {} with", upgradeIndex);
    // Refused before the charge: a level that cannot be added must not cost gold.
    if (GetUpgradeLevel(upgradeIndex) == INT_MAX) {
        Screen::Refuse("AT THE TOP LEVEL");
        return;
    }
    const LevelBatch batch = PlayerOffer(upgradeIndex);
    // A negative or undefined price comes only from bad catalogue data; it must never pay
    // the club for taking a player.
    FAIL_IF(!(batch.price >= 0), Error, "ShopManager: player {} has no valid price ({})",
            upgradeIndex, batch.price);
    if (!dm->TryPurchaseGold(batch.price)) {
        dm->RefuseGold(batch);
        return;
    }
    const bool signing = GetUpgradeLevel(upgradeIndex) == 0;
    // Each level bought is a paid level, with its events, as if bought one press at a time.
    for (int n = 0; n < batch.levels; ++n) {
        IncreaseUpgradeLevel(upgradeIndex);
        onPlayerUpgrade.Raise();
        if (activeButton) activeButton->ShowBuyButton(false);
        onPlayerPurchased.Raise();
        if (activeButton) activeButton->ShowSoldBackground(true);
    }
    // A card of the my-team list shows the new level at once, as the shop's card does.
    if (activeButton && activeButton != AllPlayersCard(upgradeIndex))
        RefreshCard(*activeButton, upgradeIndex);
    // A paid level fields the player if his slot is free or he is now at least as strong as
    // its holder; a weaker player stays on the bench, so that a purchase never lowers the team
    // power.
    const bool fielded =
        IsPlayerInStartingEleven(upgradeIndex) || TakesSlotAfterPurchase(upgradeIndex);
    if (!IsPlayerInStartingEleven(upgradeIndex) && fielded)
        ElevenButtonClickedCallback(upgradeIndex);
    RefreshTeamPower();
    if (signing) {
        const UpgradeSO& entry = *upgrades[static_cast<size_t>(upgradeIndex)];
        if (fielded)
            ShowMessage("{0} SIGNED: {1} IN THE FIRST 11",
                        {entry.title, PlayerPosLabel(entry.pos, GetScene().services.localisation)});
        else
            ShowMessage("{0} SIGNED: ON THE BENCH", {entry.title});
    }
}

void ShopManager::IncreaseUpgradeLevel(int upgradeIndex) {
    if (!Entry(upgradeIndex, "IncreaseUpgradeLevel")) return;
    const int level = GetUpgradeLevel(upgradeIndex);
    // Without this guard level + 1 would overflow. The level then stays as it is and no event is
    // raised.
    FAIL_IF(level == INT_MAX, Warning, "Player {} is at the highest level there is", upgradeIndex);
    // The level is saved first, because ShowOwned redraws the card from the stored value.
    SaveUpgradeLevel(upgradeIndex, level + 1);
    ShowOwned(upgradeIndex);
    onUpgradePurchased.Raise(upgradeIndex);
}

void ShopManager::SaveUpgradeLevel(int upgradeIndex, int upgradeLevel) {
    SquadRecord::SetPlayerLevel(Prefs(), upgradeIndex, upgradeLevel);
}

void ShopManager::UpdateVisuals(int upgradeIndex) {
    if (upgradeIndex >= 0 && upgradeIndex < static_cast<int>(upgrades.size())) {
        if (cardRefreshed.size() < upgrades.size()) cardRefreshed.resize(upgrades.size(), false);
        cardRefreshed[static_cast<size_t>(upgradeIndex)] = true;
    }
    if (UpgradeButton* card = AllPlayersCard(upgradeIndex)) RefreshCard(*card, upgradeIndex);
}

// The index must name a filled catalogue entry, as it is followed here without a check.
// UpdateVisuals gets that from AllPlayersCard, and the purchase from Entry.
void ShopManager::RefreshCard(UpgradeButton& card, int upgradeIndex) {
    const UpgradeSO& entry = *upgrades[static_cast<size_t>(upgradeIndex)];
    const int level = GetUpgradeLevel(upgradeIndex);
    card.UpdateVisuals(RefreshSubtitle(level, entry), PriceText(upgradeIndex),
                       Power(level, entry.gen));
}

// The income per level is gold like every other amount: in idle notation.
engine::LocalizedLine ShopManager::SpawnSubtitle(int level, const UpgradeSO& entry) const {
    // The arguments are those of RefreshSubtitle under another text key. A newly spawned card
    // shows this line until its first RefreshCard, which replaces it with the other.
    return {"squad.card.level.new",
            {std::to_string(level),
             DoubleUtilities::ToIdleNotation(entry.cpsPerLevel, GetScene().GetCulture())}};
}

engine::LocalizedLine ShopManager::RefreshSubtitle(int level, const UpgradeSO& entry) const {
    return {"squad.card.level",
            {std::to_string(level),
             DoubleUtilities::ToIdleNotation(entry.cpsPerLevel, GetScene().GetCulture())}};
}

std::string ShopManager::PriceText(int upgradeIndex) const {
    return DoubleUtilities::ToIdleNotation(PlayerOffer(upgradeIndex).price,
                                           GetScene().GetCulture());
}

// ---------------------------------------------------------------------------------------------
// Cards

UpgradeButton* ShopManager::AllPlayersCard(int upgradeIndex) const {
    if (!upgradeButtonsParent || upgradeIndex < 0 ||
        upgradeIndex >= static_cast<int>(upgrades.size()) ||
        !upgrades[static_cast<size_t>(upgradeIndex)])
        return nullptr;
    const engine::VirtualList* list = engine::VirtualList::Of(*upgradeButtonsParent);
    engine::SceneObject* child =
        list ? list->Row(upgradeIndex)
             : upgradeButtonsParent->Child(static_cast<size_t>(upgradeIndex));
    return child ? child->Get<UpgradeButton>() : nullptr;
}

template <typename F>
void ShopManager::ForEachAllPlayersCard(F&& f) const {
    if (!upgradeButtonsParent) return;
    // The cards there are: in a virtual list the few in view, whatever the catalogue's size.
    if (const engine::VirtualList* list = engine::VirtualList::Of(*upgradeButtonsParent)) {
        int index = list->FirstMade();
        for (engine::SceneObject* row : list->Made()) {
            if (UpgradeButton* card = row ? row->Get<UpgradeButton>() : nullptr)
                if (upgrades.size() > static_cast<size_t>(index) &&
                    upgrades[static_cast<size_t>(index)])
                    f(index, *card);
            ++index;
        }
        return;
    }
    for (int i = 0; i < static_cast<int>(upgrades.size()); ++i)
        if (UpgradeButton* card = AllPlayersCard(i)) f(i, *card);
}

UpgradeButton* ShopManager::MakeCard(const UpgradeButton& templ, engine::SceneObject& parent,
                                     int index, const UpgradeSO& entry,
                                     const engine::LocalizedLine& subtitle) {
    engine::SceneObject& o = GetScene().Clone(templ.Object(), parent);
    o.SetName("PlayerCard" + std::to_string(index));
    o.SetActive(true);  // templates are usually kept hidden
    UpgradeButton* card = o.Get<UpgradeButton>();
    if (!card) {
        // Only an unregistered card type gets here; the hidden copy keeps the numbering.
        engine::Log::Error("The copy of the card \"{}\" has no UpgradeButton",
                           templ.Object().Path());
        o.SetActive(false);
        return nullptr;
    }
    const int level = GetUpgradeLevel(index);
    card->Configure(entry.bodyImage, entry.kitImage, entry.faceImage, entry.hairImage, entry.title,
                    subtitle, PriceText(index), Power(level, entry.gen), entry.pos);
    const UpgradeSO* upgrade = &entry;
    // The card's button shows what a press buys and whether the club can pay it, as the gold
    // and the chosen amount change.
    if (card->upgradeButton)
        Affordability::AttachLevels(
            *card->upgradeButton,
            [index] {
                return instance ? instance->PlayerOffer(index)
                                : LevelBatch{1, std::numeric_limits<double>::infinity()};
            },
            [card](const LevelBatch& offer) {
                if (card->priceText)
                    card->priceText->SetText(DoubleUtilities::ToIdleNotation(
                        offer.price, card->GetScene().GetCulture()));
            });
    // Presses go to the live shop, whichever it is by then.
    card->BindUpgrade([index, card, upgrade] {
        if (instance) instance->UpgradeButtonClickedCallback(index, card, upgrade);
    });
    return card;
}

void ShopManager::SpawnButtons() {
    FAIL_IF(!upgradeButtonsParent || !newUpgradeButton, Error,
            "ShopManager has no {}: no player cards",
            upgradeButtonsParent ? "newUpgradeButton" : "upgradeButtonsParent");
    cardRefreshed.assign(upgrades.size(), false);
    // A list in a virtual view makes the cards in view as they come into it.
    if (engine::VirtualList* list = engine::VirtualList::Of(*upgradeButtonsParent)) {
        list->makeRow = [this](int index, engine::SceneObject& parent) {
            return SpawnButton(index, parent);
        };
        list->Reset(static_cast<int>(upgrades.size()));
        return;
    }
    // Child number = upgrade index: the list starts empty.
    TransformExtensions::Clear(*upgradeButtonsParent);
    for (int i = 0; i < static_cast<int>(upgrades.size()); ++i)
        SpawnButton(i, *upgradeButtonsParent);
}

engine::SceneObject* ShopManager::SpawnButton(int index, engine::SceneObject& parent) {
    FAIL_IF_V(!newUpgradeButton, nullptr, Error,
              "ShopManager has no newUpgradeButton: no card for player {}", index);
    FAIL_IF_V(index < 0 || index >= static_cast<int>(upgrades.size()), nullptr, Error,
              "SpawnButton: no player {} in a catalogue of {}", index, upgrades.size());
    const UpgradeSO* entry = upgrades[static_cast<size_t>(index)];
    if (!entry) {
        // A hidden stand-in keeps every later card at the child number of its index.
        engine::Log::Error("SpawnButton: the catalogue's entry {} is empty", index);
        engine::SceneObject& blank = GetScene().Clone(newUpgradeButton->Object(), parent);
        blank.SetName("PlayerCard" + std::to_string(index));
        blank.SetActive(false);
        return &blank;
    }
    const int level = GetUpgradeLevel(index);
    UpgradeButton* card =
        MakeCard(*newUpgradeButton, parent, index, *entry, SpawnSubtitle(level, *entry));
    if (!card) return parent.Child(parent.ChildCount() - 1);
    ShowCardState(*card, index, level);
    if (static_cast<size_t>(index) < cardRefreshed.size() &&
        cardRefreshed[static_cast<size_t>(index)])
        RefreshCard(*card, index);
    return &card->Object();
}

void ShopManager::RefreshElevenButtons() {
    ForEachAllPlayersCard([this](int index, UpgradeButton& card) {
        card.ShowElevenButton(!IsPlayerInStartingEleven(index));
    });
}

void ShopManager::SpawnButtonNew(int index) {
    FAIL_IF(!newSpawnParent || !newUpgradeButton, Error,
            "ShopManager has no {}: no new card for player {}",
            newSpawnParent ? "newUpgradeButton" : "newSpawnParent", index);
    const UpgradeSO* entry = Entry(index, "SpawnButtonNew");
    if (!entry) return;
    const int level = GetUpgradeLevel(index);
    // The card hangs under newSpawnParent, while AllPlayersCard looks under upgradeButtonsParent.
    // A press on its buy button still refreshes it, since the purchase redraws an active card that
    // is not the shop's.
    UpgradeButton* card =
        MakeCard(*newUpgradeButton, *newSpawnParent, index, *entry, SpawnSubtitle(level, *entry));
    if (card) ShowCardState(*card, index, level);
}

void ShopManager::ShowCardState(UpgradeButton& card, int index, int level) {
    ShowOwnership(card, level > 0);
    card.ShowElevenButton(!IsPlayerInStartingEleven(index));
    // Only the index is captured and the shop is looked up at the press, so the card does not hold
    // on to the shop that made it.
    card.BindEleven([index] {
        if (instance) instance->ElevenButtonClickedCallback(index);
    });
}

void ShopManager::ShowOwnership(UpgradeButton& card, bool owned) {
    card.ShowBuyButton(!owned);
    // The background is switched on for an owned player but never off here, so an unowned card
    // keeps the look it was made with.
    if (owned) card.ShowSoldBackground(true);
}

void ShopManager::ShowOwned(int upgradeIndex) {
    if (UpgradeButton* card = AllPlayersCard(upgradeIndex)) ShowOwnership(*card, true);
    UpdateVisuals(upgradeIndex);
}

// ---------------------------------------------------------------------------------------------
// Gifts

void ShopManager::SetInitialUpgradeLevels() {
    for (int i = 0; i < kGiftedPlayers; ++i) {
        // A missing or empty entry is logged and passed over, so a catalogue of two players gives
        // two gifts.
        if (!Entry(i, "The first-run gift")) continue;
        // A gift never takes levels away from a player the club already has.
        SaveUpgradeLevel(i, std::max(GetUpgradeLevel(i), 1));
        ShowOwned(i);
        // Gifted players of the same position compete for one slot: the later index takes it, and
        // the earlier player stays owned outside the eleven.
        ElevenButtonClickedCallback(i);
    }
}

void ShopManager::FreePlayer() {
    // The saved first-run key is not looked at, so each call gives the gift: owned players keep
    // their levels, and the gifted players are fielded again.
    SetInitialUpgradeLevels();
}

void ShopManager::shopPlayerBuy(int playerIndex) {
    if (!Entry(playerIndex, "shopPlayerBuy")) return;
    // No gold is taken and no purchase event is raised here: an unowned player goes to level 1,
    // one at level 5 stays at 5, and either is then fielded.
    SaveUpgradeLevel(playerIndex, std::max(GetUpgradeLevel(playerIndex), 1));
    ShowOwned(playerIndex);
    ElevenButtonClickedCallback(playerIndex);
}

void ShopManager::RewardUpgrade(int upgradeIndex, int levels) {
    if (levels <= 0) return;
    if (!Entry(upgradeIndex, "RewardUpgrade")) return;
    // Levels are added one at a time so that onUpgradePurchased is raised for each: a reward of 3
    // on level 2 saves 3, 4 and 5 and raises it three times. At the top level the remaining rounds
    // change nothing.
    for (int n = 0; n < levels; ++n) IncreaseUpgradeLevel(upgradeIndex);
    // A fielded player's new levels count in the team power at once.
    RefreshTeamPower();
}

// ---------------------------------------------------------------------------------------------
// The starting eleven

void ShopManager::ValidateEleven() {
    engine::PreferenceStore& prefs = Prefs();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!SquadRecord::SlotSaved(prefs, slot)) continue;
        const int index = SquadRecord::SlotPlayer(prefs, slot);
        const bool known = index >= 0 && index < static_cast<int>(upgrades.size()) &&
                           upgrades[static_cast<size_t>(index)];
        const char* fault = nullptr;
        if (!known)
            fault = "names no player";
        else if (SquadRecord::PlayerLevel(prefs, index) <= 0)
            fault = "holds a player the club does not own";
        else if (static_cast<int>(upgrades[static_cast<size_t>(index)]->pos) != slot)
            // A player's only slot is its position's, so this also catches a player saved in
            // a second slot.
            fault = "holds a player of another position";
        if (fault == nullptr) continue;
        if (known && SquadRecord::PlayerLevelUnreadable(prefs, index)) {
            // Only the player's level is damaged: the slot counts as empty while it cannot be
            // read, and is kept, so that a damaged level never costs the player his place.
            engine::Log::Warning(
                "Saved eleven slot {} holds player {}, whose level cannot be read; the slot "
                "counts as empty",
                slot, index);
            continue;
        }
        // A damaged save: the slot is emptied, so that the team power counts only players the
        // club owns, each once, each in its own position.
        engine::Log::Warning("Saved eleven slot {} {} ({}); the slot is emptied", slot, fault,
                             index);
        SquadRecord::ClearSlot(prefs, slot);
    }
}

int ShopManager::SavedElevenIndex(int slot) const {
    const int index = SquadRecord::SlotPlayer(Prefs(), slot);
    // A player whose level cannot be read is not fielded (his slot is kept for him).
    if (index >= 0 && SquadRecord::PlayerLevelUnreadable(Prefs(), index)) return -1;
    return index;
}

void ShopManager::ShowOnMarker(int slot, const UpgradeSO& entry) {
    const auto s = static_cast<size_t>(slot);
    if (s < elevenPoints.size() && elevenPoints[s]) ShowPlayerOnMarker(*elevenPoints[s], entry);
    // The player's name in every language, where the empty slot showed its position's code.
    if (s < elevenPointsText.size() && elevenPointsText[s])
        engine::ShowPlain(*elevenPointsText[s], entry.title);
}

void ShopManager::RestoreMarkers() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const int index = SavedElevenIndex(slot);
        // An empty slot reads as -1 and is skipped, which leaves its marker as the scene set it
        // up.
        if (index < 0 || index >= static_cast<int>(upgrades.size())) continue;
        if (const UpgradeSO* entry = upgrades[static_cast<size_t>(index)])
            ShowOnMarker(slot, *entry);
    }
}

void ShopManager::ElevenButtonClickedCallback(int elevenIndex) {
    if (elevenIndex < 0 || elevenIndex >= static_cast<int>(upgrades.size()) ||
        !upgrades[static_cast<size_t>(elevenIndex)]) {
        engine::Log::Error("{}", kBadElevenIndex);
        return;
    }
    const UpgradeSO& entry = *upgrades[static_cast<size_t>(elevenIndex)];
    const int slot = static_cast<int>(entry.pos);
    ShowOnMarker(slot, entry);
    SquadRecord::SetSlotPlayer(Prefs(), slot, elevenIndex);
    RefreshTeamPower();
    ShowMessage("ADDED TO FIRST 11");
}

bool ShopManager::TakesSlotAfterPurchase(int upgradeIndex) const {
    const UpgradeSO* entry = Entry(upgradeIndex, "TakesSlotAfterPurchase");
    if (!entry) return false;
    const int holder = SavedElevenIndex(static_cast<int>(entry->pos));
    if (holder < 0 || holder >= static_cast<int>(upgrades.size()) ||
        !upgrades[static_cast<size_t>(holder)])
        return true;
    const int holderPower =
        Power(GetUpgradeLevel(holder), upgrades[static_cast<size_t>(holder)]->gen);
    return Power(GetUpgradeLevel(upgradeIndex), entry->gen) >= holderPower;
}

bool ShopManager::IsPlayerInStartingEleven(int upgradeIndex) const {
    if (upgradeIndex < 0) return false;  // -1 is how an empty slot reads
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (SavedElevenIndex(slot) == upgradeIndex) return true;
    return false;
}

void ShopManager::AutoAssignBestPlayers() {
    struct Row {
        int index = -1;  // no player yet
        int64_t score = 0;
    };
    std::array<Row, kSlotCount> rows{};
    for (int i = 0; i < static_cast<int>(upgrades.size()); ++i) {
        const UpgradeSO* entry = upgrades[static_cast<size_t>(i)];
        if (!entry) continue;
        const int level = GetUpgradeLevel(i);
        if (level < 1) continue;  // not owned
        const int64_t score = static_cast<int64_t>(level) + entry->gen;
        Row& row = rows[static_cast<size_t>(entry->pos)];
        // Strictly stronger only: on a tie the lower upgrade index stays.
        if (row.index < 0 || row.score < score) row = {i, score};
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Row& row = rows[static_cast<size_t>(slot)];
        if (row.index < 0) continue;
        ShowOnMarker(slot, *upgrades[static_cast<size_t>(row.index)]);
        SquadRecord::SetSlotPlayer(Prefs(), slot, row.index);
    }
    RefreshTeamPower();
}

void ShopManager::SpawnFirstElevenButtons() {
    FAIL_IF(!myUpgradeButtonsParent || !upgradeButton, Error,
            "ShopManager has no {}: no my-team cards",
            myUpgradeButtonsParent ? "upgradeButton" : "myUpgradeButtonsParent");
    std::vector<bool> listed(upgrades.size(), false);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const int index = SavedElevenIndex(slot);
        if (index < 0 || index >= static_cast<int>(upgrades.size())) continue;
        const UpgradeSO* entry = upgrades[static_cast<size_t>(index)];
        // A player is in the eleven once, whatever a damaged save may say.
        if (!entry || listed[static_cast<size_t>(index)]) continue;
        listed[static_cast<size_t>(index)] = true;
        UpgradeButton* card = MakeCard(*upgradeButton, *myUpgradeButtonsParent, index, *entry,
                                       RefreshSubtitle(GetUpgradeLevel(index), *entry));
        if (!card) continue;
        card->ShowSoldBackground(true);
        card->ShowBuyButton(false);
        // The card's eleven button chooses who plays in its slot.
        card->ShowElevenButton(slotPicker != nullptr);
        if (slotPicker) card->BindEleven([picker = slotPicker, slot] { picker->Open(slot); });
    }
}

// ---------------------------------------------------------------------------------------------
// Panels

void ShopManager::OpenAllPlayersPanel() {
    // A missing panel does not count as open: the call goes on and still hides the other panel.
    if (allSoccerPlayers && allSoccerPlayers->ActiveSelf()) return;
    Show(allSoccerPlayers, true);
    Show(mySoccerPlayers, false);
}

void ShopManager::OpenMyPlayersPanel() {
    // The list is rebuilt even when the panel is already open, so that it shows the current
    // eleven; only the switch between the panels is left out in that case.
    const bool wasShown = mySoccerPlayers && mySoccerPlayers->ActiveSelf();
    if (myUpgradeButtonsParent) TransformExtensions::Clear(*myUpgradeButtonsParent);
    SpawnFirstElevenButtons();
    if (!wasShown) {
        Show(mySoccerPlayers, true);
        Show(allSoccerPlayers, false);
    }
}

void ShopManager::OpenMyTeam() {
    onMyTeamOpened.Raise();
    Show(allSoccerPlayers, false);
    if (myUpgradeButtonsParent) TransformExtensions::Clear(*myUpgradeButtonsParent);
    SpawnFirstElevenButtons();
    Show(mySoccerPlayers, true);
}

// ---------------------------------------------------------------------------------------------
// Team power and messages

engine::LocalizedLine ShopManager::TeamPowerLine(int totalTeamGen) {
    return {"squad.eleven.power", {std::to_string(totalTeamGen)}};
}

void ShopManager::RefreshTeamPower() {
    if (DataManager::instance) DataManager::instance->totalGen();
    if (Screen::instance) Screen::instance->UpdateSlider();
    WriteTeamPowerLine();
    // Every change of the eleven passes here: the cards offer the eleven to those outside it.
    RefreshElevenButtons();
}

void ShopManager::WriteTeamPowerLine() {
    // Without a DataManager there is no total to print, and the label keeps its text.
    if (DataManager::instance)
        engine::ShowLocalized(myClubPowerText, TeamPowerLine(DataManager::instance->totalTeamGen));
}

void ShopManager::ShowMessage(const std::string& text, std::vector<std::string> args) {
    if (Screen::instance) {
        Screen::instance->OpenPopUp(text, std::move(args));
        return;
    }
    // No menu in this scene: the message goes to the log instead.
    engine::Log::Info("{}", text);
}

}  // namespace game
