#include "game/league/ClubName.h"

#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "game/league/LocalizedLabels.h"
#include "game/profile/TeamName.h"

namespace game {
namespace {

constexpr const char* kMyTeamKey = "league.myteam";

}  // namespace

std::string ClubNameText(const LocalizedLabels& texts, const engine::Scene& scene) {
    return HasSavedTeamName(scene) ? ShownTeamName(scene) : texts.Get(kMyTeamKey);
}

void ShowClubName(LocalizedLabels& texts, engine::Text* label, const engine::Scene& scene) {
    if (HasSavedTeamName(scene))
        texts.SetPlain(label, ShownTeamName(scene));
    else
        texts.Set(label, kMyTeamKey);
}

}  // namespace game
