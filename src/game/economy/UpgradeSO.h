#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"

namespace game {

// Playing positions. A position's value is also its slot in the starting eleven; slots 0-4
// are the defence, 5-7 the midfield, 8-10 the forwards.
enum class PlayerPos : int32_t { GK, LCB, RCB, LB, RB, LM, RM, CM, LW, RW, ST };

inline constexpr int kSlotCount = 11;

// "GK", "LCB", ... "ST".
std::string_view PlayerPosName(PlayerPos pos);

// One player of the catalogue: looks, name, base power, position and the price curve of its
// levels. Authored and read-only; a player's index in the catalogue is its identity.
struct UpgradeSO {
    std::string bodyImage;
    std::string kitImage;
    std::string faceImage;
    std::string hairImage;
    std::string title;
    int gen = 0;
    PlayerPos pos = PlayerPos::GK;
    double cpsPerLevel = 0;
    double basePrice = 0;
    float coefficient = 1;

    static void Describe(engine::Fields<UpgradeSO>& f);

    // The price of going from `level` to `level` + 1: basePrice times coefficient^level, the
    // power taken in single precision.
    double GetPrice(int level) const;
};

}  // namespace game
