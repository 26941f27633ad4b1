#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// Short texts of numbers that grow over many orders of magnitude. Stateless.
class DoubleUtilities {
  public:
    // Two decimals up to 1000, none for a whole amount (500, 2.50); above, divided by
    // thousands with a suffix (1.50k, 2.25M); beyond the last suffix the scientific form.
    // Non-finite values give "∞", "-∞" or "NaN".
    static std::string ToIdleNotation(double value, const engine::Culture& culture);
    // A mantissa above 1 and at most 10 with two decimals, "e", and the exponent (1.50e2);
    // values below 10 as plain two-decimal text.
    static std::string ToScientificNotation(double value, const engine::Culture& culture);
    // Thousands-separated below 999999995904 (10^12 in single precision), else scientific.
    static std::string ToCustomScientificNotation(double value, const engine::Culture& culture);
    // Groups of three digits split by blanks, a point before two decimals, whatever the
    // culture: "1 234 567.89".
    static std::string ToSeparatedThousands(double value);
};

}  // namespace game
