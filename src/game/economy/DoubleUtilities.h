#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {
class Culture;
}

namespace game {

// The letter suffixes of idle notation, one per power of a thousand from 10^3. Case matters.
enum class IdleAbbreviation : int32_t { k, M, B, T, q, Q, s, S, o, N, d, U, D, Td };

// The members' names in value order; the notation may use as many suffixes as there are.
inline constexpr std::array<std::string_view, 14> kIdleAbbreviationNames = {
    "k", "M", "B", "T", "q", "Q", "s", "S", "o", "N", "d", "U", "D", "Td"};
static_assert(kIdleAbbreviationNames.size() == static_cast<size_t>(IdleAbbreviation::Td) + 1,
              "one name per IdleAbbreviation member");

// Short texts of numbers that grow over many orders of magnitude. The one state is the
// player's choice of style for the amounts above 1000, which every text follows.
class DoubleUtilities {
  public:
    // Two decimals up to 1000, none for a whole amount (500, 2.50); above, divided by
    // thousands with a suffix (1.50k, 2.25M); beyond the last suffix the scientific form.
    // With the scientific style chosen, every amount above 1000 takes the scientific form
    // (1.50e6). Non-finite values give "∞", "-∞" or "NaN".
    static std::string ToIdleNotation(double value, const engine::Culture& culture);
    // The style of the amounts above 1000: letters (false) or scientific (true). A change is
    // raised on onNotationChanged, so that the labels already written are written again.
    static void SetScientific(bool scientific);
    static bool Scientific() { return scientific; }
    // Counts the changes of style, for those who look again only when something moved.
    static uint64_t NotationRevision() { return notationRevision; }
    static inline engine::Event<> onNotationChanged;
    // A mantissa above 1 and at most 10 with two decimals, "e", and the exponent (1.50e2);
    // values below 10 as plain two-decimal text.
    static std::string ToScientificNotation(double value, const engine::Culture& culture);

  private:
    static inline bool scientific = false;
    static inline uint64_t notationRevision = 0;
};

}  // namespace game
