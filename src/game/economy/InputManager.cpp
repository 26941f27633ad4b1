#include "game/economy/InputManager.h"

#include "engine/core/Scene.h"
#include "engine/input/Collider2D.h"
#include "engine/input/UiPointer.h"
#include "engine/store/PreferenceStore.h"

namespace game {

void InputManager::OnStart() {
    GetScene().targetFrameRate = 60;
}

void InputManager::OnFrame(float) {
    const engine::InputState& input = GetScene().Input();
    // The fingers that touched down in this frame are looked up in the UI together, in one
    // walk of it: they all touched the screen as it stood when the frame began.
    tapPoints.clear();
    for (const engine::Touch& touch : input.touches)
        if (touch.phase == engine::TouchPhase::Began) tapPoints.push_back(touch.position);
    // A platform may report a finger also as a mouse press: one finger is one tap.
    if (input.mouseWentDown && tapPoints.empty()) tapPoints.push_back(input.mousePosition);
    if (tapPoints.empty()) return;
    // The UI's pointer dispatch has looked these points up as the frame began, on the screen
    // the player tapped: the UI is walked again only for points it did not look at.
    const auto& dispatchers = GetScene().ComponentsOfType<engine::EventSystem>();
    const auto* events =
        dispatchers.empty() ? nullptr : static_cast<const engine::EventSystem*>(dispatchers[0]);
    tapOnUi.resize(tapPoints.size());
    unknownPoints.clear();
    for (size_t i = 0; i < tapPoints.size(); ++i) {
        const std::optional<bool> known = events ? events->UiUnderDown(tapPoints[i]) : std::nullopt;
        tapOnUi[i] = known.value_or(false);
        if (!known) unknownPoints.push_back(i);
    }
    if (!unknownPoints.empty()) {
        lookedUp.clear();
        for (size_t i : unknownPoints) lookedUp.push_back(tapPoints[i]);
        tapUnder.resize(lookedUp.size());
        engine::UiRaycastAll(GetScene(), lookedUp, tapUnder);
        for (size_t k = 0; k < unknownPoints.size(); ++k)
            tapOnUi[unknownPoints[k]] = tapUnder[k] != nullptr;
    }
    for (size_t i = 0; i < tapPoints.size(); ++i)
        if (!tapOnUi[i]) HitTestWorld(tapPoints[i]);
}

void InputManager::HitTestWorld(engine::Vec2 screenPoint) {
    engine::Scene& scene = GetScene();
    const auto hit = engine::OverlapPoint2D(scene, scene.MainCamera().ScreenToWorld(screenPoint));
    if (!hit || !hit->collider->Object().CompareTag("Stadium")) return;
    // A tap's pay and counts may wait up to a second for the save: taps come many a second.
    const engine::PreferenceStore::MayWait wait(scene.services.prefs);
    onPitchClicked.Raise();
    onGoldClicked.Raise();
    onPitchClickedPosition.Raise(hit->point);
}

}  // namespace game
