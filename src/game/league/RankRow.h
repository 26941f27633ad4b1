#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// One row of the ranks table: the place, the crest, the name and the total power, and the
// marker that picks out the club's own row. Filled by LeagueRanks.
class RankRow : public engine::Component {
  public:
    engine::Text* rankText = nullptr;
    engine::Image* crest = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* powerText = nullptr;
    engine::SceneObject* clubMarker = nullptr;

    static void Describe(engine::Fields<RankRow>& f);
};

}  // namespace game
