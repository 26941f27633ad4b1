#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace game {

class OfflineEarningsPopup;

// Offers the offline earnings on their pop-up and pays them when the claim button is pressed.
// The pop-up is on screen only while it holds an amount to claim.
class OfflineEarningsUI : public engine::Component {
  public:
    OfflineEarningsPopup* popup = nullptr;

    static void Describe(engine::Fields<OfflineEarningsUI>& f);

    void OnCreate() override;
    void OnDestroy() override;

    // Shows the pop-up with the amount in idle notation and arms its claim button.
    void DisplayPopup(double earnings);
    // Pays the earnings into the gold amount and closes the pop-up; the button is disarmed,
    // so one offer pays once.
    void ClaimButtonClickedCallback(double earnings);
    // Whether the pop-up holds an amount that was not claimed yet.
    bool Armed() const { return claimConnection.Connected(); }

  private:
    void HidePopup();

    engine::Connection claimConnection;
};

}  // namespace game
