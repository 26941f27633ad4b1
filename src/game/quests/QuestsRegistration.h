#pragma once

namespace game {

// Registers the quest book, its rows, its tracker and the quest list asset.
void RegisterQuestTypes();

}  // namespace game
