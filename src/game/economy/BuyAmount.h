#pragma once

#include <climits>
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace engine {
class PreferenceStore;
class Text;
}  // namespace engine

namespace game {

// How many levels one press of a buy or upgrade button buys: one, ten, a hundred, or as many
// as the gold pays for. The value is the count; Max is 0.
enum class BuyAmount : int { One = 1, Ten = 10, Hundred = 100, Max = 0 };

// The amount the player chose, kept across starts; ×1 when nothing (or nonsense) is saved.
BuyAmount SavedBuyAmount(const engine::PreferenceStore& prefs);
void SaveBuyAmount(engine::PreferenceStore& prefs, BuyAmount amount);
// ×1 → ×10 → ×100 → MAX → ×1.
BuyAmount NextBuyAmount(BuyAmount amount);
// The sheets' key of the amount's short label ("×10", "MAX").
std::string_view BuyAmountKey(BuyAmount amount);

// The levels one press buys and their total price.
struct LevelBatch {
    int levels = 0;
    double price = 0;
    bool operator==(const LevelBatch&) const = default;
};

// MAX never buys more than this many levels at one press, so that working out an offer stays
// cheap whatever the gold.
inline constexpr int kMaxBatchLevels = 10000;

// The levels a press buys from `level` and what they cost together, each level priced by
// `priceAt(l)`, the price of going from l to l + 1. A fixed amount stops at the top level an
// int holds (at the top itself the offer is the next level's price, which no press pays). MAX takes
// as many levels as `gold` pays for; when the gold pays for none, the offer is the next level alone
// at its price, so that a refusal can say what is missing. A price that is not a number ends the
// offer where it stands.
template <class PriceAt>
LevelBatch PlanLevels(int level, BuyAmount amount, double gold, PriceAt&& priceAt) {
    const int64_t room = int64_t{INT_MAX} - level;
    if (room <= 0) return {1, priceAt(level)};
    LevelBatch batch;
    if (amount != BuyAmount::Max) {
        const int64_t wanted = static_cast<int>(amount);
        batch.levels = static_cast<int>(wanted < room ? wanted : room);
        for (int n = 0; n < batch.levels; ++n) batch.price += priceAt(level + n);
        return batch;
    }
    const int64_t most = room < kMaxBatchLevels ? room : kMaxBatchLevels;
    while (batch.levels < most) {
        const double next = batch.price + priceAt(level + batch.levels);
        if (!(next <= gold)) break;
        batch.price = next;
        ++batch.levels;
    }
    if (batch.levels == 0) return {1, priceAt(level)};
    return batch;
}

// The switch on the shop and the club house that chooses the amount: each press moves it on
// and saves it, and every switch of the scene shows the new amount.
class BuyAmountSwitch : public engine::Component {
  public:
    engine::Text* label = nullptr;
    // Raised after every change of the amount.
    static inline engine::Event<> onBuyAmountChanged;

    static void Describe(engine::Fields<BuyAmountSwitch>& f);

    void OnStart() override;
    void OnDestroy() override;
    // The switch's button: the next amount.
    void Next();

  private:
    void ShowAmount();
    engine::Connection changed;
};

}  // namespace game
