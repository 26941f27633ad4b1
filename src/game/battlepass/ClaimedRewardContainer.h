#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// One box of the reward-claimed panel: the reward's picture and amount in front of a halo
// that turns while the box is shown.
class ClaimedRewardContainer : public engine::Component {
  public:
    engine::SceneObject* halo = nullptr;
    engine::Image* rewardIcon = nullptr;
    engine::Text* rewardAmountText = nullptr;
    // Degrees per second.
    float haloRotationSpeed = 0;

    static void Describe(engine::Fields<ClaimedRewardContainer>& f);

    // Turns the halo about the axis out of the screen.
    void OnFrame(float dt) override;
    // Fills the box and shows it.
    void Configure(const std::string& sprite, const std::string& amountText);
};

}  // namespace game
