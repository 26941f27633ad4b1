#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace engine {
class Localisation;
}

namespace game {

class OfflineEarningsPopup;

// Offers the offline earnings on their pop-up and pays them when the claim button is pressed,
// or twice them for doublePriceGems gems with the double button (one of the gems' daily
// uses: a player comes back every day). The pop-up is on screen only while it holds an
// amount to claim.
class OfflineEarningsUI : public engine::Component {
  public:
    OfflineEarningsPopup* popup = nullptr;
    // What claiming the earnings twice over costs.
    int doublePriceGems = 10;

    static void Describe(engine::Fields<OfflineEarningsUI>& f);

    void OnCreate() override;
    void OnDestroy() override;

    // Shows the pop-up with the amount in idle notation and arms its claim button.
    void DisplayPopup(double earnings);
    // Says on the pop-up how long the club was away and, when that is more than the paid
    // time, that only the first part is paid: "Away 1 day 2 h · paid for the first 2 h".
    // The line follows a change of language.
    void ShowAway(long long awaySeconds, long long paidSeconds);
    // A length of time in at most two units, largest first, in the current language:
    // "1 day 2 h", "3 days", "2 h 5 min", "2 min 5 s", "30 s".
    static std::string DurationText(long long seconds, const engine::Localisation& sheets);
    // Pays the earnings into the gold amount and closes the pop-up; the button is disarmed,
    // so one offer pays once.
    void ClaimButtonClickedCallback(double earnings);
    // Pays twice the earnings for doublePriceGems gems and closes the pop-up; without the gems
    // nothing is paid, the offer stays and the refusal is shown.
    void DoubleButtonClickedCallback(double earnings);
    // Whether the pop-up holds an amount that was not claimed yet.
    bool Armed() const { return claimConnection.Connected(); }
    // Raised when the earnings are claimed twice over for gems.
    static inline engine::Event<> onDoubled;

  private:
    void HidePopup();
    void Pay(double amount);
    void WriteAway();
    void StopFollowingLanguage();

    engine::Connection claimConnection;
    engine::Connection doubleConnection;
    // The double button's words and greyed look are set up once, at the first offer.
    bool doubleLook = false;
    long long awayShown = 0;
    long long paidShown = 0;
    engine::Localisation* languageSource = nullptr;
    int languageListener = 0;
};

}  // namespace game
