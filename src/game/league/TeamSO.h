#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

namespace game {

// One layer of a crest: a sprite under content/sprites drawn in a tint colour. A crest is
// drawn back to front: the shield, its pattern, the emblem.
struct CrestLayer {
    std::string sprite;
    engine::Color color{1, 1, 1, 1};

    static void Describe(engine::Fields<CrestLayer>& f);
};

// One opponent of a league ladder. Authored and read-only.
struct TeamSO {
    // The crest, as layers drawn in order.
    std::vector<CrestLayer> teamLogo;
    std::string teamName;
    int teamDefGen = 0;
    int teamMidGen = 0;
    int teamForGen = 0;
    // Gold paid to start a match against the team. Gold, as every amount of it, is a double:
    // the later leagues ask and pay more than a 32-bit count holds.
    double teamPrice = 0;
    // Gold paid for the first win against the team.
    double victoryTrophy = 0;

    static void Describe(engine::Fields<TeamSO>& f);

    // The team's total power: the three line powers summed (wide, so that no authored value
    // can overflow it).
    long long TotalGen() const;
};

// Shows a crest on a crest frame: `base` gets the first layer and the images on the objects
// below it, in child order, get the next ones; frames without a layer to show are hidden.
// An empty crest hides the whole picture.
void ShowCrest(engine::Image* base, const std::vector<CrestLayer>& crest);

}  // namespace game
