#pragma once

#include <string>
#include <vector>

#include "game/battlepass/SeasonData.h"

namespace game {

// What a claimed pass reward gives the club:
//   Gold   its amount in gold;
//   Energy its amount in minutes of the current passive income, in gold;
//   Bomb   its amount in gems;
//   Fans   its amount in fan levels;
//   Speed  one tap-income doubling (as bought in the club house);
//   Null   nothing.
// Amounts are whole for gems and fan levels (rounded); an amount that is not a positive
// number pays nothing and is logged as bad content.
struct RewardPayout {
    // The localisation key of why the rewards cannot be paid now, or "" when they can: a
    // doubling is already running, or the part of the club that pays is missing.
    static std::string Refusal(const std::vector<Reward>& rewards);
    // Pays every reward of the list. Call only when Refusal is "".
    static void Pay(const std::vector<Reward>& rewards);

    static constexpr const char* kRefusedSpeedKey = "pass.refused.speed";
    static constexpr const char* kRefusedClubKey = "pass.refused.club";
};

}  // namespace game
