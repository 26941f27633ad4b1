#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace engine {
class SceneObject;
}

namespace game {

class BattlePassSystem;
class QuestManager;

// The dots on the menu's buttons: shown while something there can be claimed (a finished
// quest, the update gift or the sponsor's payment in the inbox, an unlocked pass box or an
// ended season) and gone once it is claimed. It asks each part a small question a few times
// a second; the pass is asked only after its level, season or claims have moved.
class MenuBadges : public engine::Component {
  public:
    engine::SceneObject* questDot = nullptr;
    engine::SceneObject* inboxDot = nullptr;
    engine::SceneObject* passDot = nullptr;
    engine::SceneObject* sponsorDot = nullptr;
    float refreshSeconds = 0.25f;

    static void Describe(engine::Fields<MenuBadges>& f);

    void OnStart() override;
    void OnDestroy() override;
    // Asks again now and shows the answers.
    void Refresh();

  private:
    bool PassNeedsAttention();

    QuestManager* quests = nullptr;
    engine::Connection passClaims;
    // What the pass's answer was worked out from, so that it is asked again only on a change.
    struct PassState {
        bool built = false;
        bool ended = false;
        int level = -1;
        int claims = 0;
        bool operator==(const PassState&) const = default;
    };
    PassState passSeen;
    int passClaimsSeen = 0;
    bool passAnswer = false;
    bool passAsked = false;
};

}  // namespace game
