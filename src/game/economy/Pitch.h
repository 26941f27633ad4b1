#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace game {

// The pitch answers each tap with a short bounce and its own quest event.
class Pitch : public engine::Component {
  public:
    engine::SceneObject* pitchRenderer = nullptr;
    static inline engine::Event<> onPitchClickedQuest;

    static void Describe(engine::Fields<Pitch>& f) {
        f.Ref("pitchRenderer", &Pitch::pitchRenderer);
    }

    void OnCreate() override;
    void OnDestroy() override;
    void OnPitchClicked();

  private:
    engine::Connection tapConnection;
};

}  // namespace game
