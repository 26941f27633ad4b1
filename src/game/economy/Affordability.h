#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/economy/BuyAmount.h"

namespace engine {
class Button;
class CanvasGroup;
class LocalizedText;
class Scene;
class Text;
}  // namespace engine

namespace game {

// Shows on a buy or upgrade button whether the club can pay its price: while the price is out
// of reach the button is greyed and its word gives the missing amount ("NEED 120"). The button
// stays pressable, so that a press is refused on screen with the reason. It follows the gold
// (or the gems) through AffordabilityWatch, which looks again only when something a price or
// the purse is made of has changed.
class Affordability : public engine::Component {
  public:
    enum class Currency { Gold, Gems };

    // What a press buys now and its price: one thing, or a number of levels.
    std::function<LevelBatch()> offer;
    // Told the offer whenever it changes (to write its price on the button).
    std::function<void(const LevelBatch&)> onOffer;
    Currency currency = Currency::Gold;
    // The words say how many levels a press buys when it is more than one ("UPGRADE ×10",
    // the key's ".many" line).
    bool countsLevels = false;
    // While this says so the button is greyed whatever the purse: what it buys must wait (a
    // press says why).
    std::function<bool()> blocked;

    // The button's affordability, made on first use: its words are the Texts named "Label"
    // under it that come from the sheets.
    static Affordability& Attach(engine::Button& button, std::function<double()> price,
                                 Currency currency = Currency::Gold);
    // The same for a button that buys a number of levels for gold, as `offer` says.
    static Affordability& AttachLevels(engine::Button& button, std::function<LevelBatch()> offer,
                                       std::function<void(const LevelBatch&)> onOffer);

    // Looks at the purse and the price again now.
    void Refresh();
    bool Affordable() const { return affordable; }

  private:
    struct Word {
        engine::LocalizedText* label;
        std::string key;
    };
    std::vector<Word> words;
    engine::CanvasGroup* group = nullptr;
    bool shown = false;
    bool affordable = true;
    std::string missingShown;
    LevelBatch offerShown;
    bool blockedShown = false;
    uint64_t notationShown = 0;
};

// Refreshes every Affordability of a scene at the end of each frame in which the purse or a
// price may have changed: the gold, the gems, the club house's tap income and doubling, or
// any saved value (the players' levels are saved ones). An idle frame costs a few
// comparisons, however many buttons there are.
class AffordabilityWatch {
  public:
    // Starts following the scene's frames; stops when this watch goes.
    void Follow(engine::Scene& scene);
    // Refreshes every button now when anything they depend on moved since the last look.
    void RefreshIfChanged();

  private:
    struct Inputs {
        double gold = 0;
        int gems = 0;
        int tapIncome = 0;
        bool doubling = false;
        uint64_t savedRevision = 0;
        uint64_t notationRevision = 0;
        bool operator==(const Inputs&) const = default;
    };
    engine::Scene* scene = nullptr;
    engine::Connection frameEnd;
    Inputs seen;
    bool looked = false;
};

}  // namespace game
