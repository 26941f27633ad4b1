/*
 * Keeps the chosen buy amount in the preference store and steps it through a fixed cycle. The
 * switch holds no copy: a press reads the store, writes the next amount and raises a shared event,
 * on which connected switches read the store again for their labels.
 */
#include "game/economy/BuyAmount.h"

#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/economy/SaveKeys.h"

namespace game {

BuyAmount SavedBuyAmount(const engine::PreferenceStore& prefs) {
    switch (prefs.GetInt(kBuyAmountKey, 1)) {
        case 10:
            return BuyAmount::Ten;
        case 100:
            return BuyAmount::Hundred;
        case 0:
            return BuyAmount::Max;
        default:
            return BuyAmount::One;
    }
}

void SaveBuyAmount(engine::PreferenceStore& prefs, BuyAmount amount) {
    // Stores the enum's own number, so a value changed without its matching case in SavedBuyAmount
    // would read back as One.
    prefs.SetInt(kBuyAmountKey, static_cast<int>(amount));
}

BuyAmount NextBuyAmount(BuyAmount amount) {
    switch (amount) {
        case BuyAmount::One:
            return BuyAmount::Ten;
        case BuyAmount::Ten:
            return BuyAmount::Hundred;
        case BuyAmount::Hundred:
            return BuyAmount::Max;
        case BuyAmount::Max:
            break;
    }
    return BuyAmount::One;
}

std::string_view BuyAmountKey(BuyAmount amount) {
    switch (amount) {
        case BuyAmount::One:
            return "economy.buy.one";
        case BuyAmount::Ten:
            return "economy.buy.ten";
        case BuyAmount::Hundred:
            return "economy.buy.hundred";
        case BuyAmount::Max:
            break;
    }
    return "economy.buy.max";
}

void BuyAmountSwitch::Describe(engine::Fields<BuyAmountSwitch>& f) {
    f.Ref("label", &BuyAmountSwitch::label);
    f.Method("Next", &BuyAmountSwitch::Next);
}

void BuyAmountSwitch::OnStart() {
    changed = onBuyAmountChanged.Add([this] { ShowAmount(); });
    ShowAmount();
}

void BuyAmountSwitch::OnDestroy() {
    // The event is static and its handler captures this switch, so the handler must not outlast
    // it.
    changed.Disconnect();
}

void BuyAmountSwitch::Next() {
    engine::PreferenceStore& prefs = GetScene().Prefs();
    SaveBuyAmount(prefs, NextBuyAmount(SavedBuyAmount(prefs)));
    // Raised after the save because ShowAmount reads the store; raised earlier, the labels would
    // show the old amount.
    onBuyAmountChanged.Raise();
}

void BuyAmountSwitch::ShowAmount() {
    engine::ShowLocalized(label, BuyAmountKey(SavedBuyAmount(GetScene().Prefs())));
}

}  // namespace game
