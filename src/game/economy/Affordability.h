#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

// Shows on a buy or upgrade button whether the club can pay its price: while the price is out
// of reach the button is greyed and its word gives the missing amount ("NEED 120"). The button
// stays pressable, so that a press is refused on screen with the reason. It follows the gold
// (or the gems) every frame.
class Affordability : public engine::Component {
  public:
    enum class Currency { Gold, Gems };

    // The price the button asks now.
    std::function<double()> price;
    Currency currency = Currency::Gold;

    // The button's affordability, made on first use: its words are the Texts named "Label"
    // under it that come from the sheets.
    static Affordability& Attach(engine::Button& button, std::function<double()> price,
                                 Currency currency = Currency::Gold);

    void OnFrame(float dt) override;
    // Looks at the purse and the price again now.
    void Refresh();
    bool Affordable() const { return affordable; }

  private:
    struct Word {
        engine::Text* label;
        std::string key;
    };
    std::vector<Word> words;
    engine::CanvasGroup* group = nullptr;
    bool shown = false;
    bool affordable = true;
    std::string missingShown;
};

}  // namespace game
