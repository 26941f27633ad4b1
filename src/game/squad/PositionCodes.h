#pragma once

#include <string>
#include <string_view>

#include "game/economy/UpgradeSO.h"

namespace engine {
class Localisation;
}

namespace game {

// The sheets' key of a position's code as the screen shows it ("squad.position.GK"): each
// language writes the codes its football uses (a keeper is GK in English, KL in Turkish).
std::string_view PlayerPosKey(PlayerPos pos);

// The position's code in the sheets' current language; the data name ("GK") without sheets.
std::string PlayerPosLabel(PlayerPos pos, const engine::Localisation* sheets);

}  // namespace game
