#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace game {

// Turns every new touch and mouse press into a hit test of the world; a hit on the pitch
// (tag "Stadium") raises the three pitch events, in this order.
class InputManager : public engine::Component {
  public:
    static inline engine::Event<> onPitchClicked;
    static inline engine::Event<> onGoldClicked;
    static inline engine::Event<engine::Vec2> onPitchClickedPosition;

    static void Describe(engine::Fields<InputManager>&) {}

    void OnStart() override;
    void OnFrame(float dt) override;

  private:
    // The world under a point that no UI element takes: the events on a pitch hit.
    void HitTestWorld(engine::Vec2 screenPoint);
    // This frame's new touches and whether the UI took each; kept to be reused.
    std::vector<engine::Vec2> tapPoints;
    std::vector<char> tapOnUi;
    // The new touches the pointer dispatch did not look up, and what the UI has under them.
    std::vector<size_t> unknownPoints;
    std::vector<engine::Vec2> lookedUp;
    std::vector<engine::SceneObject*> tapUnder;
};

}  // namespace game
