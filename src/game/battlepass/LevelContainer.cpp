/*
 * Writes a level number as decimal text into its label, or does nothing without one.
 */
#include "game/battlepass/LevelContainer.h"

#include <string>

#include "engine/ui/Text.h"

namespace game {

void LevelContainer::Describe(engine::Fields<LevelContainer>& f) {
    f.Ref("text", &LevelContainer::text);
}

void LevelContainer::Configure(int level) {
    if (text) text->SetText(std::to_string(level));
}

}  // namespace game
