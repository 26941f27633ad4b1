#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/league/TeamSO.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// One row of the league list: the team's crest, name, power, entry price and prize, and the
// button that opens the match panel. The league fills it; the row holds no game state.
class TeamButton : public engine::Component {
  public:
    engine::Image* clubLogo = nullptr;
    engine::Text* clubNameText = nullptr;
    engine::Text* clubGenText = nullptr;
    engine::Text* clubPriceText = nullptr;
    engine::Text* clubWinningPrizeText = nullptr;
    engine::Button* playButton = nullptr;
    // Shown on the row of a team the club has beaten in this league.
    engine::SceneObject* beatenMarker = nullptr;

    static void Describe(engine::Fields<TeamButton>& f);

    // Shows the crest and writes the four labels: name, power, price, prize.
    void Config(const std::vector<CrestLayer>& clubL, const std::string& clubName,
                const std::string& clubGen, const std::string& clubPrice,
                const std::string& winPrize);
    engine::Button* GetPlayButton() const { return playButton; }
    // Marks the row as a team beaten (or not).
    void ShowBeaten(bool beaten);
};

}  // namespace game
