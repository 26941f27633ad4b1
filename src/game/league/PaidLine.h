#pragma once

#include <string>

#include "game/league/MatchResult.h"

namespace engine {
class Scene;
}

namespace game {

class LocalizedLabels;

// The result card's line that says what a match paid: the prize or the trophies and the
// gold, the XP, or that nothing was paid and why ("No prize for a replay"), in the current
// language. `news`, when not empty, is the localisation key of a line of its own above it (a
// promotion, a title).
std::string PaidLine(const LocalizedLabels& texts, const engine::Scene& scene,
                     const MatchResult& result, const std::string& news = {});

}  // namespace game
