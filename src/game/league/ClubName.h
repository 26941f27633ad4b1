#pragma once

#include <string>

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace game {

class LocalizedLabels;

// The club on a match panel: the name the player gave the club, or "My Team" in the current
// language while it has none.
std::string ClubNameText(const LocalizedLabels& texts, const engine::Scene& scene);
// Writes it into the label; "My Team" follows later changes of language.
void ShowClubName(LocalizedLabels& texts, engine::Text* label, const engine::Scene& scene);

}  // namespace game
