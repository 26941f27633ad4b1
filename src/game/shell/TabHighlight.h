#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class SceneObject;
}

namespace game {

// Marks the bottom menu's tab whose sheet is open, the Club tab while none is: the marks in the
// order Club, Eleven, Shop, Ranks, League, Events.
class TabHighlight : public engine::Component {
  public:
    std::vector<engine::SceneObject*> marks;

    static void Describe(engine::Fields<TabHighlight>& f);
    void OnFrame(float dt) override;

    // The tab marked now (0 for the Club tab), -1 before the first frame.
    int Marked() const { return marked; }

  private:
    int marked = -1;
};

}  // namespace game
