#include "game/offline/OfflineEarningsUI.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/economy/DataManager.h"
#include "game/economy/DoubleUtilities.h"
#include "game/offline/OfflineEarningsManager.h"
#include "game/offline/OfflineEarningsPopup.h"

namespace game {

void OfflineEarningsUI::Describe(engine::Fields<OfflineEarningsUI>& f) {
    f.Ref("popup", &OfflineEarningsUI::popup);
}

void OfflineEarningsUI::OnCreate() {
    // Hidden until there is something to claim, whatever the content left it at: creation
    // runs before any start step, so the offer made at start is never hidden again.
    HidePopup();
}

void OfflineEarningsUI::OnDestroy() {
    claimConnection.Disconnect();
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
    popup->Object().SetActive(true);
}

void OfflineEarningsUI::ClaimButtonClickedCallback(double earnings) {
    DataManager* dm = DataManager::instance;
    FAIL_IF(!dm, Error, "No DataManager to pay the offline earnings into");
    claimConnection.Disconnect();
    engine::Log::Info("Give the player {} carrots", earnings);
    HidePopup();
    dm->AddGoldDouble(earnings, GoldSource::Offline);
    // The time away is paid up to now: a restart that is not preceded by a leaving (a crash)
    // must not pay the same time again.
    if (auto* manager = Object().Get<OfflineEarningsManager>()) manager->Claimed();
}

}  // namespace game
