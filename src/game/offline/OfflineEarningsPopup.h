#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

namespace game {

// The pop-up that offers the gold earned while the game was away: the amount, a claim button
// and a button that claims twice the amount for gems.
class OfflineEarningsPopup : public engine::Component {
  public:
    engine::Text* earningsText = nullptr;
    // How long the club was away and, when the cap cut it, for how long it is paid.
    engine::Text* awayText = nullptr;
    engine::Button* claimButton = nullptr;
    engine::Button* doubleButton = nullptr;
    // The double button's price in gems.
    engine::Text* doublePriceText = nullptr;

    static void Describe(engine::Fields<OfflineEarningsPopup>& f);

    // Puts the amount's text on the pop-up.
    void Configure(const std::string& earningsString);
    engine::Button* GetClaimButton() const { return claimButton; }
    engine::Button* GetDoubleButton() const { return doubleButton; }
};

}  // namespace game
