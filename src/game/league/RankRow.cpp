/*
 * Lists the row's five references by name for the engine; nothing here writes to the row's
 * contents.
 */
#include "game/league/RankRow.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void RankRow::Describe(engine::Fields<RankRow>& f) {
    f.Ref("rankText", &RankRow::rankText);
    f.Ref("crest", &RankRow::crest);
    f.Ref("nameText", &RankRow::nameText);
    f.Ref("powerText", &RankRow::powerText);
    f.Ref("clubMarker", &RankRow::clubMarker);
}

}  // namespace game
