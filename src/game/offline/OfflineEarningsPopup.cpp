/*
 * Registers the pop-up's widgets and writes the amount, while OfflineEarningsUI reaches through
 * the same pointers for the away line, the gem price and the button handlers.
 */
#include "game/offline/OfflineEarningsPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void OfflineEarningsPopup::Describe(engine::Fields<OfflineEarningsPopup>& f) {
    f.Ref("earningsText", &OfflineEarningsPopup::earningsText);
    f.Ref("awayText", &OfflineEarningsPopup::awayText);
    f.Ref("claimButton", &OfflineEarningsPopup::claimButton);
    f.Ref("doubleButton", &OfflineEarningsPopup::doubleButton);
    f.Ref("doublePriceText", &OfflineEarningsPopup::doublePriceText);
}

// The amount arrives already formatted; without a text widget the call does nothing.
void OfflineEarningsPopup::Configure(const std::string& earningsString) {
    if (earningsText) earningsText->SetText(earningsString);
}

}  // namespace game
