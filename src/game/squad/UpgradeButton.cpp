/*
 * Fills a player card's widgets and connects its upgrade and eleven buttons to callbacks supplied
 * from outside. Configure sets the whole card and ends in UpdateVisuals, which can also be called
 * alone to refresh just the subtitle, price and power. Labels, buttons and the background are
 * null-checked before use, so a card may lack some of them. Each of the two bindings keeps one
 * connection, which the next bind replaces.
 */
#include "game/squad/UpgradeButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/squad/PlayerPortrait.h"
#include "game/squad/PositionCodes.h"

namespace game {
namespace {

void SetLabel(engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// Switches the widget's whole scene object, so everything under a button goes with it.
void Show(engine::Component* widget, bool shown) {
    if (widget) widget->Object().SetActive(shown);
}

}  // namespace

void UpgradeButton::Describe(engine::Fields<UpgradeButton>& f) {
    f.Ref("bodyImage", &UpgradeButton::bodyImage);
    f.Ref("kitImage", &UpgradeButton::kitImage);
    f.Ref("faceImage", &UpgradeButton::faceImage);
    f.Ref("hairImage", &UpgradeButton::hairImage);
    f.Ref("soldBackground", &UpgradeButton::soldBackground);
    f.Ref("titleText", &UpgradeButton::titleText);
    f.Ref("subtitleText", &UpgradeButton::subtitleText);
    f.Ref("priceText", &UpgradeButton::priceText);
    f.Ref("genText", &UpgradeButton::genText);
    f.Ref("posText", &UpgradeButton::posText);
    f.Ref("upgradeButton", &UpgradeButton::upgradeButton);
    f.Ref("elevenButton", &UpgradeButton::elevenButton);
    f.Ref("buyButton", &UpgradeButton::buyButton);
}

void UpgradeButton::Configure(const std::string& body, const std::string& kit,
                              const std::string& face, const std::string& hair,
                              const std::string& title, const engine::LocalizedLine& subtitle,
                              const std::string& price, int gen, PlayerPos pos) {
    SetPortraitLayer(bodyImage, body);
    SetPortraitLayer(kitImage, kit);
    SetPortraitLayer(faceImage, face);
    SetPortraitLayer(hairImage, hair);
    SetLabel(titleText, title);
    SetLabel(genText, std::to_string(gen));
    engine::ShowLocalized(posText, PlayerPosKey(pos));
    // Writes the power label a second time with the same gen; UpdateVisuals has to set it for
    // callers that skip Configure.
    UpdateVisuals(subtitle, price, gen);
}

void UpgradeButton::UpdateVisuals(const engine::LocalizedLine& subtitle, const std::string& price,
                                  int gen) {
    engine::ShowLocalized(subtitleText, subtitle);
    SetLabel(priceText, price);
    SetLabel(genText, std::to_string(gen));
}

void UpgradeButton::BindUpgrade(std::function<void()> onPress) {
    // Disconnecting first keeps a rebound card from running both the old and the new callback on
    // one press. It also happens when the button is missing.
    upgradePress.Disconnect();
    if (upgradeButton) upgradePress = upgradeButton->onClick.Add(std::move(onPress));
}

void UpgradeButton::BindEleven(std::function<void()> onPress) {
    elevenPress.Disconnect();
    if (elevenButton) elevenPress = elevenButton->onClick.Add(std::move(onPress));
}

void UpgradeButton::ShowBuyButton(bool shown) {
    Show(buyButton, shown);
}

void UpgradeButton::ShowElevenButton(bool shown) {
    Show(elevenButton, shown);
}

void UpgradeButton::ShowSoldBackground(bool shown) {
    // Already a scene object rather than a component, so it does not go through Show.
    if (soldBackground) soldBackground->SetActive(shown);
}

}  // namespace game
