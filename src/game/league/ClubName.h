#pragma once

#include <string>
#include <vector>

#include "game/league/TeamSO.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace game {

class LocalizedLabels;

// The club on a match panel, the match screen and the ranks: its shown name (the name the
// player gave it, or the default one), as the top bar shows it.
std::string ClubNameText(const LocalizedLabels& texts, const engine::Scene& scene);
// Writes it into the label.
void ShowClubName(LocalizedLabels& texts, engine::Text* label, const engine::Scene& scene);
// The club's crest as the profile shows it (its chosen background, then its icon), as crest
// layers; empty without the profile's choices.
std::vector<CrestLayer> ClubCrest();

}  // namespace game
