#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace engine {
class SceneObject;
}

namespace game {

// Gives the game its sound: a short effect for a tap, a purchase, a refusal, a claim, a goal
// for and against, the final whistle and a won league, each heard through the event its owner
// raises, and the quiet music loop while the main screen shows (not during a match).
class GameSounds : public engine::Component {
  public:
    // The match screen: while it shows, the music is silent.
    engine::SceneObject* matchScreen = nullptr;

    // The sounds' names (content/sounds/<name>.wav, made by tools/make-sounds).
    static constexpr std::string_view kTap = "tap";
    static constexpr std::string_view kPurchase = "purchase";
    static constexpr std::string_view kRefusal = "refusal";
    static constexpr std::string_view kClaim = "claim";
    static constexpr std::string_view kGoalFor = "goal-for";
    static constexpr std::string_view kGoalAgainst = "goal-against";
    static constexpr std::string_view kFinalWhistle = "final-whistle";
    static constexpr std::string_view kLeagueWon = "league-won";
    static constexpr std::string_view kMainTheme = "main-theme";

    static void Describe(engine::Fields<GameSounds>& f);

    void OnStart() override;
    void OnFrame(float dt) override;
    void OnDestroy() override;

  private:
    void Play(std::string_view effect);

    std::vector<engine::Connection> connections;
};

}  // namespace game
