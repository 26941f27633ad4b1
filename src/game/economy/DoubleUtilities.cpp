#include "game/economy/DoubleUtilities.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/text/Culture.h"

namespace game {
namespace {

// Infinity would never finish the scientific form's divisions, and NaN has no digits.
std::string NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "∞" : "-∞";
}

// 10^k and 10^-k for k = 0..308. Built by repeated multiplication and division, so each is off
// by at most k roundings of 2^-53: far inside the margin the fast path keeps.
constexpr size_t kPowers = 309;
constexpr auto kPowersOfTen = [] {
    std::array<double, kPowers> powers{};
    powers[0] = 1;
    for (size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
    return powers;
}();
constexpr auto kInversePowersOfTen = [] {
    std::array<double, kPowers> powers{};
    powers[0] = 1;
    for (size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] / 10;
    return powers;
}();

// How far (relative) the fast path's quotient may be from the repeated division's. Each
// division, each power's multiplication and the one product round by at most 2^-53; at most
// ~930 of them meet in one quotient (~1e-13), so 1e-12 leaves a wide margin.
constexpr double kMargin = 1e-12;

// The texts divide a value again and again by a unit (1000 for suffixes, 10 for the scientific
// form) until it is at most the unit, then round the quotient to cents. For a finite `value` of
// at least the unit (10^unitDigits) this gives the number of divisions and the quotient's cents
// as the repeated division would, from one product with a power of ten. Returns false when the
// quotient is so close to a unit edge or to a half cent that the repeated division's roundings
// could tip the result: the caller then divides again and again, exactly as before. Counts past
// `maxCount` come back without cents.
bool ScaleByPowers(double value, int unitDigits, int maxCount, int& count, std::int64_t& cents) {
    // floor(log10(value)) is floor(e2 * log10(2)) or one more, for value in [2^e2, 2^(e2+1)).
    const int e2 = static_cast<int>(std::bit_cast<std::uint64_t>(value) >> 52) - 1023;
    if (e2 < 0 || e2 > 1023) return false;  // below 1, or not finite
    int n = ((e2 * 78913) >> 18) / unitDigits;
    if (n > maxCount + 1) {
        count = n;  // far past the last count: the caller needs no quotient
        return true;
    }
    // The estimate may be one short of the count.
    const size_t next = static_cast<size_t>((n + 1) * unitDigits);
    if (next < kPowers && value > kPowersOfTen[next]) ++n;
    const size_t power = static_cast<size_t>(n * unitDigits);
    if (power >= kPowers) return false;
    const double quotient = value * kInversePowersOfTen[power];
    // The repeated division stops at the first quotient at most the unit: keep clear of both
    // ends, so that its roundings cannot stop it one division earlier or later.
    if (!(quotient < kPowersOfTen[static_cast<size_t>(unitDigits)] * (1 - kMargin))) return false;
    if (n > 0 && !(quotient > 1 + kMargin)) return false;
    count = n;
    if (n > maxCount) return true;
    const double scaled = quotient * 100;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= scaled * kMargin) return false;
    cents = static_cast<std::int64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    return true;
}

// The fast texts are written in the string's own short buffer (15 bytes in the standard
// libraries): the longest, "1000.00Td" and "10.00e308", fit with a separator of up to four bytes.
constexpr size_t kLongestText = 15;
constexpr size_t kLongestSeparator = 4;

// Writes the digits of 0 <= number < 10000 at `out`; returns the end.
char* WriteSmall(char* out, int number) {
    if (number >= 1000) *out++ = static_cast<char>('0' + number / 1000);
    if (number >= 100) *out++ = static_cast<char>('0' + number / 100 % 10);
    if (number >= 10) *out++ = static_cast<char>('0' + number / 10 % 10);
    *out++ = static_cast<char>('0' + number % 10);
    return out;
}

// "<cents / 100><separator><two digits><suffix>": FormatFixed(cents / 100.0, 2) and the suffix,
// for cents below 1000000. `exponent`, when not negative, follows the suffix.
std::string CentsText(std::int64_t cents, std::string_view separator, std::string_view suffix,
                      int exponent) {
    std::string text(kLongestText, '\0');
    char* p = text.data();
    p = WriteSmall(p, static_cast<int>(cents / 100));
    for (char c : separator) *p++ = c;
    const int rest = static_cast<int>(cents % 100);
    *p++ = static_cast<char>('0' + rest / 10);
    *p++ = static_cast<char>('0' + rest % 10);
    for (char c : suffix) *p++ = c;
    if (exponent >= 0) p = WriteSmall(p, exponent);
    text.resize(static_cast<size_t>(p - text.data()));
    return text;
}

// The suffix form of a value above 1000 by repeated division, not a power of ten: a quotient of
// exactly 1000 stays in the lower unit.
std::string IdleNotationByDivision(double value, const engine::Culture& culture) {
    double a = value;
    size_t n = 0;
    do {
        if (n == kIdleAbbreviationNames.size())
            return DoubleUtilities::ToScientificNotation(value, culture);
        a /= 1000;
        ++n;
    } while (a > 1000);
    std::string text = culture.FormatFixed(a, 2);
    text += kIdleAbbreviationNames[n - 1];
    return text;
}

// The scientific form of a value of at least 10 by repeated division.
std::string ScientificByDivision(double value, const engine::Culture& culture) {
    int exponent = 0;
    while (value > 10) {
        value /= 10;
        ++exponent;
    }
    std::string text = culture.FormatFixed(value, 2);
    text += 'e';
    text += std::to_string(exponent);
    return text;
}

}  // namespace

void DoubleUtilities::SetScientific(bool on) {
    if (on == scientific) return;
    scientific = on;
    ++notationRevision;
    onNotationChanged.Raise();
}

std::string DoubleUtilities::ToIdleNotation(double value, const engine::Culture& culture) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    if (scientific && value > 1000) return ToScientificNotation(value, culture);
    if (value <= 1000) {
        // Whole amounts (whole once rounded to cents) show no decimals: 500 gold, not 500.00.
        const double cents = std::round(value * 100);
        // Below 2^53 cents are whole numbers and the quotient test is exact, and much cheaper
        // than fmod.
        const bool whole = std::fabs(cents) < 9007199254740992.0
                               ? cents == 100 * std::trunc(cents / 100)
                               : std::fmod(cents, 100) == 0;
        if (whole) return culture.FormatFixed(cents / 100 + 0.0, 0);  // + 0.0: no "-0"
        return culture.FormatFixed(value, 2);
    }
    // One product with a power of a thousand gives the same text as dividing by a thousand
    // again and again, except right at a rounding edge, where the repeated division decides.
    constexpr int kSuffixes = static_cast<int>(kIdleAbbreviationNames.size());
    int count = 0;
    std::int64_t cents = 0;
    if (culture.DecimalSeparator().size() > kLongestSeparator ||
        !ScaleByPowers(value, 3, kSuffixes, count, cents))
        return IdleNotationByDivision(value, culture);
    if (count > kSuffixes) return ToScientificNotation(value, culture);
    return CentsText(cents, culture.DecimalSeparator(),
                     kIdleAbbreviationNames[static_cast<size_t>(count - 1)], -1);
}

std::string DoubleUtilities::ToScientificNotation(double value, const engine::Culture& culture) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    if (value < 10) return culture.FormatFixed(value, 2);
    int exponent = 0;
    std::int64_t cents = 0;
    if (culture.DecimalSeparator().size() > kLongestSeparator ||
        !ScaleByPowers(value, 1, 400, exponent, cents))
        return ScientificByDivision(value, culture);
    return CentsText(cents, culture.DecimalSeparator(), "e", exponent);
}

}  // namespace game
