/*
 * Fetches the club's shown name and saved crest from the profile, so the match screens keep no
 * copy of either.
 */
#include "game/league/ClubName.h"

#include "engine/core/Scene.h"
#include "game/league/LocalizedLabels.h"
#include "game/profile/TeamLogoController.h"
#include "game/profile/TeamName.h"

namespace game {

std::string ClubNameText(const LocalizedLabels&, const engine::Scene& scene) {
    return ShownTeamName(scene);
}

void ShowClubName(LocalizedLabels& texts, engine::Text* label, const engine::Scene& scene) {
    texts.SetPlain(label, ShownTeamName(scene));
}

// Layers keep the order SavedCrestSprites gives them; without a live TeamLogoController the crest
// is empty.
std::vector<CrestLayer> ClubCrest() {
    std::vector<CrestLayer> crest;
    const TeamLogoController* logo = TeamLogoController::instance;
    if (!logo) return crest;
    for (const std::string& sprite : logo->SavedCrestSprites())
        crest.push_back({sprite, {1, 1, 1, 1}});
    return crest;
}

}  // namespace game
