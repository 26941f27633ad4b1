#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Random;
class Scene;
}  // namespace engine

namespace game {

// The names the commentary gives the players on the pitch, by line: defence, midfield, attack.
using LineNames = std::array<std::vector<std::string>, 3>;

// The club's fielded players by line, from the saved eleven and the player catalogue (a slot
// counts once, as the team power counts it).
LineNames FieldedNames(const engine::Scene& scene);

// A generated side: two defenders, two midfielders and two forwards, each "F. Surname" from
// the authored first names and surnames, drawn by the random numbers given.
LineNames GeneratedNames(const std::vector<std::string>& firstNames,
                         const std::vector<std::string>& surnames, engine::Random& random);

// A seed that is the same for the same text (a league team keeps its players match after
// match).
uint64_t NameSeed(const std::string& text);

}  // namespace game
