#pragma once

#include <string>

namespace game {

// The quest book's saved keys: a fixed word and the quest's index in the authored list.
// "Quest" + index holds 1 once the quest's reward has been claimed (any other value: open).
inline std::string QuestKey(int questIndex) {
    return "Quest" + std::to_string(questIndex);
}
// "QuestProgress" + index holds the quest's progress as a fraction of its target (a float).
inline std::string QuestProgressKey(int questIndex) {
    return "QuestProgress" + std::to_string(questIndex);
}

}  // namespace game
