#include "game/economy/InputManager.h"

#include "engine/core/Scene.h"
#include "engine/input/Collider2D.h"

namespace game {

void InputManager::OnStart() {
    GetScene().targetFrameRate = 60;
}

void InputManager::OnFrame(float) {
    const engine::InputState& input = GetScene().Input();
    bool touchBegan = false;
    for (const engine::Touch& touch : input.touches) {
        if (touch.phase != engine::TouchPhase::Began) continue;
        touchBegan = true;
        HitTest(touch.position);
    }
    // A platform may report a finger also as a mouse press: one finger is one tap.
    if (input.mouseWentDown && !touchBegan) HitTest(input.mousePosition);
}

void InputManager::HitTest(engine::Vec2 screenPoint) {
    const auto hit = engine::Raycast2D(GetScene(), screenPoint);
    if (!hit || !hit->collider->Object().CompareTag("Stadium")) return;
    onPitchClicked.Raise();
    onGoldClicked.Raise();
    onPitchClickedPosition.Raise(hit->point);
}

}  // namespace game
