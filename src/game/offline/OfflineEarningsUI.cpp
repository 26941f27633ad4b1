/*
 * Runs one offer of offline gold from display to payment. DisplayPopup writes the amount, connects
 * the buttons and shows the pop-up; ShowAway adds the time line and keeps it translated. Both
 * buttons end in Pay, which disconnects the handlers, hides the pop-up, adds the gold and then
 * tells the OfflineEarningsManager on the same object that the seconds are settled. The
 * connections double as the state of the offer, since Armed reads the claim one.
 */
#include "game/offline/OfflineEarningsUI.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/text/Localisation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/Screen.h"
#include "game/economy/Affordability.h"
#include "game/economy/DataManager.h"
#include "game/economy/DoubleUtilities.h"
#include "game/offline/OfflineEarningsManager.h"
#include "game/offline/OfflineEarningsPopup.h"

namespace game {

void OfflineEarningsUI::Describe(engine::Fields<OfflineEarningsUI>& f) {
    f.Ref("popup", &OfflineEarningsUI::popup);
    f.Value("doublePriceGems", &OfflineEarningsUI::doublePriceGems);
}

void OfflineEarningsUI::OnCreate() {
    // Hidden until there is something to claim, whatever the content left it at: creation
    // runs before any start step, so the offer made at start is never hidden again.
    HidePopup();
}

// The button handlers and the language listener capture this component, so they must be gone
// before it is.
void OfflineEarningsUI::OnDestroy() {
    claimConnection.Disconnect();
    doubleConnection.Disconnect();
    StopFollowingLanguage();
}

// Clearing the source makes a second call harmless (Pay, then OnDestroy) and lets a later ShowAway
// register again.
void OfflineEarningsUI::StopFollowingLanguage() {
    if (languageSource) languageSource->RemoveLanguageListener(languageListener);
    languageSource = nullptr;
}

// Negative lengths count as 0. For 93784 s the parts are 1 day, 2 hours, 3 minutes and 4 seconds,
// and the text keeps the day and the hours; minutes are dropped once there is a day, so 86700 s
// reads as one day alone.
std::string OfflineEarningsUI::DurationText(long long seconds, const engine::Localisation& sheets) {
    seconds = std::max(0LL, seconds);
    const long long days = seconds / 86400, hours = seconds / 3600 % 24,
                    minutes = seconds / 60 % 60, rest = seconds % 60;
    auto part = [&](const char* key, long long n) {
        return sheets.Format(key, {std::to_string(n)});
    };
    std::vector<std::string> parts;
    if (days > 0) parts.push_back(part(days == 1 ? "offline.time.day" : "offline.time.days", days));
    if (hours > 0) parts.push_back(part("offline.time.hours", hours));
    if (days == 0 && minutes > 0) parts.push_back(part("offline.time.minutes", minutes));
    // Zero seconds are written only when there is no larger unit, so a length of 0 still yields
    // one part and parts[0] below exists; 120 s gives just the minutes.
    if (days == 0 && hours == 0 && (rest > 0 || minutes == 0))
        parts.push_back(part("offline.time.seconds", rest));
    if (parts.size() > 2) parts.resize(2);
    return parts.size() == 1 ? parts[0] : parts[0] + " " + parts[1];
}

void OfflineEarningsUI::ShowAway(long long awaySeconds, long long paidSeconds) {
    awayShown = awaySeconds;
    paidShown = paidSeconds;
    WriteAway();
    engine::Localisation* sheets = GetScene().services.localisation;
    // One listener serves repeated offers: it reads the stored seconds when it runs, so a new
    // offer only has to replace those.
    if (sheets && !languageSource) {
        languageSource = sheets;
        languageListener = sheets->AddLanguageListener([this] { WriteAway(); });
    }
}

void OfflineEarningsUI::WriteAway() {
    const engine::Localisation* sheets = GetScene().services.localisation;
    if (!popup || !popup->awayText || !sheets) return;
    const std::string away = DurationText(awayShown, *sheets);
    // With 93600 s away and 7200 s paid the capped wording shows both lengths; when the two are
    // equal the plain wording is used.
    popup->awayText->SetText(
        awayShown > paidShown
            ? sheets->Format("offline.away.capped", {away, DurationText(paidShown, *sheets)})
            : sheets->Format("offline.away", {away}));
}

void OfflineEarningsUI::HidePopup() {
    if (popup) popup->Object().SetActive(false);
}

void OfflineEarningsUI::DisplayPopup(double earnings) {
    FAIL_IF(!popup, Error, "OfflineEarningsUI has no pop-up; {} gold cannot be offered", earnings);
    popup->Configure(DoubleUtilities::ToIdleNotation(earnings, GetScene().GetCulture()));
    engine::Button* claim = popup->GetClaimButton();
    FAIL_IF(!claim, Error, "The offline earnings pop-up has no claim button");
    // One handler at a time: offering again replaces the amount instead of adding a payment.
    claimConnection =
        claim->onClick.Add([this, earnings] { ClaimButtonClickedCallback(earnings); });
    if (engine::Button* twice = popup->GetDoubleButton()) {
        doubleConnection =
            twice->onClick.Add([this, earnings] { DoubleButtonClickedCallback(earnings); });
        // This block runs once because the button outlives an offer, and a second pass would
        // attach Affordability to it again.
        if (!doubleLook) {
            // The price is the pop-up's own tunable: its label is written from it.
            if (popup->doublePriceText)
                popup->doublePriceText->SetText(std::to_string(doublePriceGems));
            Affordability::Attach(
                *twice, [this] { return static_cast<double>(doublePriceGems); },
                Affordability::Currency::Gems);
            doubleLook = true;
        }
    }
    // Shown last, once the amount is written and the handlers are connected.
    popup->Object().SetActive(true);
}

// The DataManager is checked here because Pay uses it unchecked; when it is missing, the offer
// stays armed.
void OfflineEarningsUI::ClaimButtonClickedCallback(double earnings) {
    FAIL_IF(!DataManager::instance, Error, "No DataManager to pay the offline earnings into");
    Pay(earnings);
}

void OfflineEarningsUI::DoubleButtonClickedCallback(double earnings) {
    DataManager* dm = DataManager::instance;
    FAIL_IF(!dm, Error, "No DataManager to pay the offline earnings into");
    // The gems are taken before any gold is paid, and a negative price counts as 0.
    if (!dm->TryPurchaseGem(std::max(0, doublePriceGems))) {
        // Every refusal is told; the offer stays to be claimed once.
        if (Screen::instance) Screen::instance->OpenPopUp("NOT ENOUGH GEMS");
        return;
    }
    dm->UpdateGemText();
    dm->SaveData();
    // Raised before Pay disconnects the buttons, so Armed is still true for its listeners.
    onDoubled.Raise();
    Pay(2 * earnings);
}

// Callers must have checked that DataManager exists. Both buttons are disarmed before the gold is
// added, so whichever was pressed, the other cannot pay the same offer again.
void OfflineEarningsUI::Pay(double amount) {
    DataManager* dm = DataManager::instance;
    claimConnection.Disconnect();
    doubleConnection.Disconnect();
    StopFollowingLanguage();
    engine::Log::Info("Give the player {} carrots", amount);
    HidePopup();
    dm->AddGoldDouble(amount, GoldSource::Offline);
    // The time away is paid up to now: a restart that is not preceded by a leaving (a crash)
    // must not pay the same time again.
    if (auto* manager = Object().Get<OfflineEarningsManager>()) manager->Claimed();
}

}  // namespace game
