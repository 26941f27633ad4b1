#include "game/league/ClubName.h"

#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "game/league/LocalizedLabels.h"
#include "game/profile/SaveKeys.h"
#include "game/profile/TeamLogoController.h"
#include "game/profile/TeamName.h"

namespace game {
namespace {

// The saved choice among `count`, the first one for a missing or unknown choice.
size_t Chosen(const engine::Scene& scene, std::string_view key, size_t count) {
    if (!scene.services.prefs) return 0;
    const int saved = scene.Prefs().GetInt(key, 0);
    return saved >= 0 && static_cast<size_t>(saved) < count ? static_cast<size_t>(saved) : 0;
}

}  // namespace

std::string ClubNameText(const LocalizedLabels&, const engine::Scene& scene) {
    return ShownTeamName(scene);
}

void ShowClubName(LocalizedLabels& texts, engine::Text* label, const engine::Scene& scene) {
    texts.SetPlain(label, ShownTeamName(scene));
}

std::vector<CrestLayer> ClubCrest(const engine::Scene& scene) {
    std::vector<CrestLayer> crest;
    const TeamLogoController* logo = TeamLogoController::instance;
    if (!logo) return crest;
    if (!logo->background.empty())
        crest.push_back({logo->background[Chosen(scene, kTeamLogoBackKey, logo->background.size())],
                         {1, 1, 1, 1}});
    if (!logo->icon.empty())
        crest.push_back(
            {logo->icon[Chosen(scene, kTeamLogoIconKey, logo->icon.size())], {1, 1, 1, 1}});
    return crest;
}

}  // namespace game
