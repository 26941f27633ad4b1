#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Text;
}

namespace game {

// The day label between a day's two boxes.
class LevelContainer : public engine::Component {
  public:
    engine::Text* text = nullptr;

    static void Describe(engine::Fields<LevelContainer>& f);

    // Shows the day number.
    void Configure(int level);
};

}  // namespace game
