/*
 * Lists the shop's owned players for one position and passes the player pressed back to the shop.
 * Open walks the catalogue and clones the row template for each match; a row's press carries its
 * catalogue index to Pick, which fields the player through the shop and then closes the picker.
 * openSlot links the two: Open sets it, Pick compares against it and Close resets it to -1.
 */
#include "game/squad/SlotPicker.h"

#include <string>

#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/common/TransformExtensions.h"
#include "game/economy/UpgradeSO.h"
#include "game/squad/PositionCodes.h"
#include "game/squad/ShopManager.h"

namespace game {
namespace {

// Null when the row has no such child or the child has no Text, so a template may leave a label
// out.
engine::Text* TextUnder(engine::SceneObject& row, const char* name) {
    engine::SceneObject* o = row.FindDeep(name);
    return o ? o->Get<engine::Text>() : nullptr;
}

}  // namespace

void SlotPicker::Describe(engine::Fields<SlotPicker>& f) {
    f.Ref("panel", &SlotPicker::panel);
    f.Ref("titleText", &SlotPicker::titleText);
    f.Ref("rowsParent", &SlotPicker::rowsParent);
    f.Ref("rowTemplate", &SlotPicker::rowTemplate);
    f.Method("Close", &SlotPicker::Close);
}

void SlotPicker::OnStart() {
    if (panel) panel->SetActive(false);
}

void SlotPicker::OnDestroy() {
    presses.clear();
}

void SlotPicker::Open(int slot) {
    const ShopManager* shop = ShopManager::instance;
    FAIL_IF(!shop || !rowsParent || !rowTemplate, Warning,
            "SlotPicker: no shop, list or row template; slot {} cannot be chosen", slot);
    // The slot is cast to a PlayerPos below, so its range is checked first, before any state of an
    // earlier Open is touched.
    FAIL_IF(slot < 0 || slot >= kSlotCount, Error, "SlotPicker: no slot {}", slot);
    openSlot = slot;
    // Connections, indices and rows are emptied together; otherwise opening again without a Close
    // would append to the previous list.
    presses.clear();
    listed.clear();
    TransformExtensions::Clear(*rowsParent);
    const auto pos = static_cast<PlayerPos>(slot);
    engine::ShowLocalized(titleText, "squad.picker.title",
                          {PlayerPosLabel(pos, GetScene().services.localisation)});
    const int fielded = shop->SavedElevenIndex(slot);
    const auto& catalogue = shop->GetUpgrades();
    for (int i = 0; i < static_cast<int>(catalogue.size()); ++i) {
        const UpgradeSO* entry = catalogue[static_cast<size_t>(i)];
        if (!entry || entry->pos != pos) continue;
        const int level = shop->GetUpgradeLevel(i);
        if (level < 1) continue;  // only the players the club owns
        listed.push_back(i);
        engine::SceneObject& row = GetScene().Clone(*rowTemplate, *rowsParent);
        row.SetName("Choice" + std::to_string(i));
        row.SetActive(true);
        if (engine::Text* name = TextUnder(row, "Name")) name->SetText(entry->title);
        // Widened before adding, so the sum is not computed in int: level 3 and gen 70 show 73.
        const long long power = static_cast<long long>(level) + entry->gen;
        engine::Text* powerLabel = TextUnder(row, "Power");
        engine::Text* stateLabel = TextUnder(row, "State");
        engine::ShowLocalized(powerLabel, "squad.picker.power", {std::to_string(power)});
        engine::ShowLocalized(stateLabel,
                              i == fielded ? "squad.picker.fielded" : "squad.picker.field");
        if (auto* button = row.Get<engine::Button>())
            presses.push_back(button->onClick.Add([this, i] { Pick(i); }));
    }
    if (panel) panel->SetActive(true);
}

void SlotPicker::Pick(int upgradeIndex) {
    ShopManager* shop = ShopManager::instance;
    FAIL_IF(!shop, Warning, "SlotPicker: no shop to field player {}", upgradeIndex);
    // Pressing the player already in the slot skips the callback and just returns to the team
    // list.
    if (shop->SavedElevenIndex(openSlot) != upgradeIndex)
        shop->ElevenButtonClickedCallback(upgradeIndex);
    // The eleven's list shows the new player; the picker closes.
    shop->OpenMyTeam();
    Close();
}

// Only hides the panel: the rows and Listed() keep their contents until the next Open.
void SlotPicker::Close() {
    openSlot = -1;
    if (panel) panel->SetActive(false);
}

}  // namespace game
