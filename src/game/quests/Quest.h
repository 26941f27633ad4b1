#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

namespace game {

// What a quest counts. The values are saved nowhere but are part of the authored content.
enum class QuestType : int32_t {
    Click = 0,
    BuyPlayers = 1,
    PlayMatch = 2,
    AdsWatch = 3,
    ClubHoseUpgrade = 4,
    PlayerUpgrade = 5,
    Gold = 6,
};

// "Click", "BuyPlayers", ... "Gold"; "" for a value outside the enumeration.
std::string_view QuestTypeName(QuestType type);

// One authored goal: count `target` things of a kind (or, for Gold, hold that much gold) and
// claim `reward` gold. `progress` is the fraction of the target reached; the live value comes
// from the save, the authored one is not used.
struct Quest {
    QuestType Type = QuestType::Click;
    int target = 1;
    int reward = 0;
    float progress = 0;

    static void Describe(engine::Fields<Quest>& f);
};

// The quest book's authored list, in the order the quests are done. A quest's position in it
// is its identity in the save, so quests are only ever added at the end.
struct QuestList {
    std::vector<Quest> quests;

    static void Describe(engine::Fields<QuestList>& f);
};

}  // namespace game
