#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class BattlePassSystem;

// The pass panel's way to the next season. While no season is running it says so; once the
// season has ended (or none could be loaded) it offers a button that starts the next one.
// Rewards unlocked in the old season stay claimable until the pass is closed (the next season
// then starts by itself, and a notice says so) or until that press, which first asks, saying
// how many would be lost.
class NextSeasonOffer : public engine::Component {
  public:
    BattlePassSystem* system = nullptr;
    // "No season is running".
    engine::SceneObject* noSeasonNotice = nullptr;
    // "The next season starts when you close the pass", while an ended season has rewards left.
    engine::SceneObject* endedNotice = nullptr;
    engine::SceneObject* nextSeasonButton = nullptr;
    // The question before unclaimed rewards are given up, with its text.
    engine::SceneObject* warningPanel = nullptr;
    engine::Text* warningText = nullptr;

    static void Describe(engine::Fields<NextSeasonOffer>& f);

    void OnStart() override;
    // Follows the pass's state.
    void OnFrame(float dt) override;

    // The button: starts the next season, or asks first when rewards would be lost.
    void NextSeasonPressed();
    void ConfirmNextSeason();
    void CancelNextSeason();

  private:
    void Refresh();
};

}  // namespace game
