#include "game/quests/Quest.h"

#include <array>
#include <string>
#include <utility>

namespace game {
namespace {

constexpr std::array<std::string_view, 7> kTypeNames = {
    "Click", "BuyPlayers", "PlayMatch", "AdsWatch", "ClubHoseUpgrade", "PlayerUpgrade", "Gold"};

}  // namespace

std::string_view QuestTypeName(QuestType type) {
    const auto i = static_cast<size_t>(static_cast<int32_t>(type));
    return i < kTypeNames.size() ? kTypeNames[i] : std::string_view();
}

void Quest::Describe(engine::Fields<Quest>& f) {
    std::vector<std::pair<std::string, QuestType>> names;
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        names.emplace_back(std::string(kTypeNames[i]), static_cast<QuestType>(i));
    f.Enum("Type", &Quest::Type, std::move(names));
    // A quest must ask for at least one of its kind: a target of 0 would divide by zero and
    // a negative one could never be reached.
    f.IntAtLeast("target", &Quest::target, 1);
    // A reward below 0 would take gold away on claiming.
    f.IntAtLeast("reward", &Quest::reward, 0);
    f.Value("progress", &Quest::progress);
}

void QuestList::Describe(engine::Fields<QuestList>& f) {
    f.Value("quests", &QuestList::quests);
}

}  // namespace game
