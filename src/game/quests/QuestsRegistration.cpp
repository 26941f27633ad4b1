/*
 * Ties the quest types to the name strings by which the type registry knows them. QuestList goes
 * in as an asset and the other three as components, all in one call.
 */
#include "game/quests/QuestsRegistration.h"

#include "engine/core/Fields.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestContainer.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestTracker.h"

namespace game {

void RegisterQuestTypes() {
    auto& registry = engine::TypeRegistry::Get();
    registry.RegisterAsset<QuestList>("QuestList");
    registry.RegisterComponent<QuestContainer>("QuestContainer");
    registry.RegisterComponent<QuestManager>("QuestManager");
    registry.RegisterComponent<QuestTracker>("QuestTracker");
}

}  // namespace game
