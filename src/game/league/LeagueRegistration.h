#pragma once

namespace game {

// Registers the league, match and trophy components and the team asset.
void RegisterLeagueTypes();

}  // namespace game
