#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/ui/LocalizedText.h"
#include "game/economy/UpgradeSO.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// A player card: the layered portrait, the name, power, position, level and income labels,
// the price of the next level, and the buttons that buy that level and field the player.
// The shop fills it and binds its buttons; the card itself holds no game state.
class UpgradeButton : public engine::Component {
  public:
    engine::Image* bodyImage = nullptr;
    engine::Image* kitImage = nullptr;
    engine::Image* faceImage = nullptr;
    engine::Image* hairImage = nullptr;
    engine::SceneObject* soldBackground = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* subtitleText = nullptr;
    engine::Text* priceText = nullptr;
    engine::Text* genText = nullptr;
    engine::Text* posText = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::Button* elevenButton = nullptr;
    engine::Button* buyButton = nullptr;

    static void Describe(engine::Fields<UpgradeButton>& f);

    // Sets the four portrait layers, the title, power and position labels, then the
    // subtitle, price and power through UpdateVisuals.
    void Configure(const std::string& body, const std::string& kit, const std::string& face,
                   const std::string& hair, const std::string& title,
                   const engine::LocalizedLine& subtitle, const std::string& price, int gen,
                   PlayerPos pos);
    // Sets the subtitle (a line of the sheets, so that it follows the language), price and
    // power labels.
    void UpdateVisuals(const engine::LocalizedLine& subtitle, const std::string& price, int gen);

    engine::Button* GetUpgradeButton() const { return upgradeButton; }
    engine::Button* GetElevenButton() const { return elevenButton; }
    engine::Button* GetBuyButton() const { return buyButton; }
    engine::Text* GetGenText() const { return genText; }
    engine::SceneObject* soldBackGround() const { return soldBackground; }

    // Makes a press of the upgrade (or eleven) button run `onPress`, replacing what it ran
    // before. The binding lives as long as this card.
    void BindUpgrade(std::function<void()> onPress);
    void BindEleven(std::function<void()> onPress);

    // Shows or hides the buy button, the eleven button and the sold background; a widget
    // the card does not have is left alone.
    void ShowBuyButton(bool shown);
    void ShowElevenButton(bool shown);
    void ShowSoldBackground(bool shown);

  private:
    engine::Connection upgradePress;
    engine::Connection elevenPress;
};

}  // namespace game
