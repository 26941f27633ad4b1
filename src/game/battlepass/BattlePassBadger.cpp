#include "game/battlepass/BattlePassBadger.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/battlepass/BattlePassSystem.h"

namespace game {

void BattlePassBadger::Describe(engine::Fields<BattlePassBadger>& f) {
    f.Value("badges", &BattlePassBadger::badges);
    f.Ref("badgeImage", &BattlePassBadger::badgeImage);
}

void BattlePassBadger::UpdateVisuals(int level) {
    if (!badgeImage || badges.empty()) return;
    // A level below 1 never reaches here from the pass; it shows the first badge.
    const int last = static_cast<int>(badges.size()) - 1;
    const int index = std::clamp(level - 1, 0, last);
    badgeImage->sprite = badges[static_cast<size_t>(index)];
}

void BattlePassBadger::Initialize(const BattlePassSystem& battlePassSystem) {
    UpdateVisuals(battlePassSystem.GetLevel());
}

}  // namespace game
