#include "game/economy/Pitch.h"

#include "engine/core/Scene.h"
#include "game/common/PlayerOptions.h"
#include "game/economy/InputManager.h"

namespace game {

void Pitch::OnCreate() {
    tapConnection = InputManager::onPitchClicked.Add([this] { OnPitchClicked(); });
}

void Pitch::OnDestroy() {
    tapConnection.Disconnect();
}

void Pitch::OnPitchClicked() {
    if (pitchRenderer && !ReducedMotion(GetScene())) {
        // Every tap restarts the bounce from the top: down to 1.1 and back up to 1.3.
        pitchRenderer->SetScale(engine::Vec3::All(1.3f));
        engine::Tweens& tweens = GetScene().GetTweens();
        tweens.Kill(*pitchRenderer);
        tweens.Scale(*pitchRenderer, engine::Vec3::All(1.1f), 0.15f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(1, engine::LoopType::Yoyo);
    }
    onPitchClickedQuest.Raise();
}

}  // namespace game
