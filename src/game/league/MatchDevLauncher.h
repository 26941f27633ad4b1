#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class MatchEngine;

// A developer shortcut, only with --dev: a button on the main screen that plays a match of
// the club's eleven against an opponent of authored line powers, straight on the match
// screen, with no league or event panel around it. For trying the match screen and its moves.
class MatchDevLauncher : public engine::Component {
  public:
    MatchEngine* matchEngine = nullptr;
    engine::SceneObject* matchScene = nullptr;
    engine::SceneObject* menuBar = nullptr;
    engine::SceneObject* devButton = nullptr;
    float opponentDefGen = 20, opponentMidGen = 20, opponentForGen = 20;

    static void Describe(engine::Fields<MatchDevLauncher>& f);
    void OnStart() override;

    // Sets the engine up with the club's line powers and the authored opponent, and shows the
    // match screen. Does nothing without --dev.
    void StartDevMatch();
};

}  // namespace game
