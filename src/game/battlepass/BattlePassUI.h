#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// Shows and hides the pass panel through its canvas group. A hidden panel stays active (the
// pass keeps counting), fully transparent and out of the pointer's way.
class BattlePassUI : public engine::Component {
  public:
    engine::CanvasGroup* canvasGroup = nullptr;

    static void Describe(engine::Fields<BattlePassUI>& f);

    // The panel starts hidden.
    void OnStart() override;
    void Show();
    void Hide();
    bool IsShown() const;
};

}  // namespace game
