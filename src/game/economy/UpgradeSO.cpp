/*
 * Gives the catalogue's players their position names, their authored fields and their price curve.
 */
#include "game/economy/UpgradeSO.h"

#include <array>
#include <cmath>

namespace game {

namespace {
// In the order of PlayerPos: both the lookup and the authored names take a position's value as the
// index here.
constexpr std::array<std::string_view, kSlotCount> kPosNames = {
    "GK", "LCB", "RCB", "LB", "RB", "LM", "RM", "CM", "LW", "RW", "ST"};
}

std::string_view PlayerPosName(PlayerPos pos) {
    // A negative value becomes a huge index, so one check catches both ends.
    const auto i = static_cast<size_t>(pos);
    return i < kPosNames.size() ? kPosNames[i] : std::string_view("?");
}

void UpgradeSO::Describe(engine::Fields<UpgradeSO>& f) {
    f.File("bodyImage", &UpgradeSO::bodyImage, "sprites");
    f.File("kitImage", &UpgradeSO::kitImage, "sprites");
    f.File("faceImage", &UpgradeSO::faceImage, "sprites");
    f.File("hairImage", &UpgradeSO::hairImage, "sprites");
    f.Value("title", &UpgradeSO::title);
    f.Value("gen", &UpgradeSO::gen);
    std::vector<std::pair<std::string, PlayerPos>> names;
    for (size_t i = 0; i < kPosNames.size(); ++i)
        names.emplace_back(std::string(kPosNames[i]), static_cast<PlayerPos>(i));
    f.Enum("pos", &UpgradeSO::pos, std::move(names));
    f.Value("cpsPerLevel", &UpgradeSO::cpsPerLevel);
    // A player without a price would be given away.
    f.Required("basePrice", &UpgradeSO::basePrice);
    f.Value("coefficient", &UpgradeSO::coefficient);
}

double UpgradeSO::GetPrice(int level) const {
    // Level 0 costs basePrice itself. With a basePrice of 100 and a coefficient of 1.5, level 2
    // costs 100 * 2.25 = 225.
    const float growth = powf(coefficient, static_cast<float>(level));
    return basePrice * static_cast<double>(growth);
}

}  // namespace game
