/*
 * Turns a position into its sheet key by table lookup, and into display text through that key.
 */
#include "game/squad/PositionCodes.h"

#include <array>

#include "engine/text/Localisation.h"

namespace game {

namespace {
// In slot order, as PlayerPos counts them.
constexpr std::array<std::string_view, kSlotCount> kPosKeys = {
    "squad.position.GK", "squad.position.LCB", "squad.position.RCB", "squad.position.LB",
    "squad.position.RB", "squad.position.LM",  "squad.position.RM",  "squad.position.CM",
    "squad.position.LW", "squad.position.RW",  "squad.position.ST"};
}  // namespace

std::string_view PlayerPosKey(PlayerPos pos) {
    // A negative value would wrap to a huge index, so the one upper bound check below covers both
    // ends.
    const auto i = static_cast<size_t>(pos);
    return i < kPosKeys.size() ? kPosKeys[i] : std::string_view();
}

std::string PlayerPosLabel(PlayerPos pos, const engine::Localisation* sheets) {
    const std::string_view key = PlayerPosKey(pos);
    // An out-of-range position has an empty key, so it never reaches the sheets.
    if (!sheets || key.empty()) return std::string(PlayerPosName(pos));
    return sheets->Get(key);
}

}  // namespace game
