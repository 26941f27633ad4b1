#include "game/economy/DoubleUtilities.h"

#include <cmath>

#include "engine/text/Culture.h"

namespace game {
namespace {

// Infinity would never finish the scientific form's divisions, and NaN has no digits.
bool NonFinite(double value, std::string& out) {
    if (std::isnan(value)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out = value > 0 ? "∞" : "-∞";
        return true;
    }
    return false;
}

}  // namespace

std::string DoubleUtilities::ToIdleNotation(double value, const engine::Culture& culture) {
    std::string text;
    if (NonFinite(value, text)) return text;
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
    double a = value;
    size_t n = 0;
    // Repeated division, not a power of ten: a quotient of exactly 1000 stays in the lower unit.
    do {
        if (n == kIdleAbbreviationNames.size()) return ToScientificNotation(value, culture);
        a /= 1000;
        ++n;
    } while (a > 1000);
    text = culture.FormatFixed(a, 2);
    text += kIdleAbbreviationNames[n - 1];
    return text;
}

std::string DoubleUtilities::ToScientificNotation(double value, const engine::Culture& culture) {
    std::string text;
    if (NonFinite(value, text)) return text;
    if (value < 10) return culture.FormatFixed(value, 2);
    int exponent = 0;
    while (value > 10) {
        value /= 10;
        ++exponent;
    }
    text = culture.FormatFixed(value, 2);
    text += 'e';
    text += std::to_string(exponent);
    return text;
}

std::string DoubleUtilities::ToCustomScientificNotation(double value,
                                                        const engine::Culture& culture) {
    if (value < 999999995904.0) return ToSeparatedThousands(value);
    return ToScientificNotation(value, culture);
}

std::string DoubleUtilities::ToSeparatedThousands(double value) {
    return engine::Culture::FormatGrouped(value, 2, " ", ".");
}

}  // namespace game
