#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Image;
}

namespace game {

class BattlePassSystem;

// The pass's level badge: one picture per level from level 1; the last one serves every
// higher level as well.
class BattlePassBadger : public engine::Component {
  public:
    std::vector<std::string> badges;  // sprite paths
    engine::Image* badgeImage = nullptr;

    static void Describe(engine::Fields<BattlePassBadger>& f);

    // Shows the badge of the level (level 1 or more).
    void UpdateVisuals(int level);
    // Shows the badge of the controller's level.
    void Initialize(const BattlePassSystem& battlePassSystem);
};

}  // namespace game
