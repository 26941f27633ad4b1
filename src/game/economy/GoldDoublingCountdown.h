#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The main screen's sign of a running gold doubling: shown with the time it has left, counted
// down each second, and gone once it ends.
class GoldDoublingCountdown : public engine::Component {
  public:
    // Shown only while a doubling runs.
    engine::SceneObject* badge = nullptr;
    engine::Text* countdownText = nullptr;

    static void Describe(engine::Fields<GoldDoublingCountdown>& f);

    void OnFrame(float dt) override;

  private:
    // The whole seconds last shown; -1 while nothing is shown.
    int64_t shownSeconds = -1;
};

}  // namespace game
