#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Number and date-time text as a device culture writes and reads it. Three cultures exist:
// the invariant culture, English (United States) and Turkish (Turkey). They are immutable
// singletons: get one with Invariant(), ByName() or Find() and keep the reference.
//
// Number formatting follows the .NET Core 3.0+ rules the game's texts were designed with:
// the exact binary value is rounded (ties between two decimal results go to the even digit),
// negative numbers that round to zero keep their sign ("-0.00"), and the general format is
// the shortest text that reads back as the same value.
class Culture {
  public:
    static const Culture& Invariant();
    // The culture with this name: "" / "invariant" / "C" / "POSIX", "en-US" (or "en", "en_US",
    // "en_US.UTF-8"), "tr-TR" (or "tr", "tr_TR", ...), case-insensitive. Unknown names give
    // the invariant culture; use Find() to tell that case apart.
    static const Culture& ByName(std::string_view name);
    // The culture with this name, or nullptr when there is none.
    static const Culture* Find(std::string_view name);

    // "" for the invariant culture, otherwise "en-US" or "tr-TR".
    const std::string& Name() const { return name; }
    std::string_view DecimalSeparator() const { return decimalSeparator; }
    std::string_view GroupSeparator() const { return groupSeparator; }
    // "Infinity", "-Infinity", "NaN" for the invariant culture; "∞", "-∞", "NaN" for the others.
    std::string_view PositiveInfinitySymbol() const { return positiveInfinity; }
    std::string_view NegativeInfinitySymbol() const { return negativeInfinity; }
    std::string_view NaNSymbol() const { return nan; }

    // Fixed-point text with `decimals` digits after the separator (.NET "F<decimals>"), no group
    // separators: FormatFixed(1234.5, 2) is "1234.50" (en-US) or "1234,50" (tr-TR).
    std::string FormatFixed(double value, int decimals) const;
    // Grouped text with `decimals` digits (.NET "N<decimals>") in this culture's separators.
    std::string FormatNumber(double value, int decimals) const;
    // The default text of a float / double (.NET ToString()): shortest round-trip digits.
    std::string FormatFloatGeneral(float value) const;
    std::string FormatDoubleGeneral(double value) const;

    // Grouped text (.NET "N<decimals>") with the given separators and groups of three, rounded as
    // FormatFixed: FormatGrouped(-1234.5, 2, " ", ".") is "-1 234.50". Non-finite values give
    // "∞", "-∞" and "NaN".
    static std::string FormatGrouped(double value, int decimals, std::string_view groupSeparator,
                                     std::string_view decimalSeparator);

    // Reads a number as .NET double.Parse does with NumberStyles.Float | AllowThousands: white
    // space around, an optional sign, digits with this culture's group separators in the
    // integer part, this culture's decimal separator, an optional exponent ("1E+05"), or one of
    // "∞", "Infinity", "NaN" (any culture, case-insensitive, signed). Anything else is nullopt.
    // Out-of-range values become infinities or zero. Under tr-TR "5000.5" reads as 50005.
    std::optional<double> ParseDouble(std::string_view text) const;
    std::optional<float> ParseFloat(std::string_view text) const;

    // A date and time to the second in this culture's default pattern (.NET "G"):
    // en-US "12/23/2026 6:05:09 AM", tr-TR "23.12.2026 06:05:09",
    // invariant "12/23/2026 06:05:09". Time-zone free: pass UTC as a local_seconds of the same
    // count when the value is an instant.
    std::string FormatDateTime(std::chrono::local_seconds time) const;
    // The date alone, in the same pattern: en-US "12/23/2026", tr-TR "23.12.2026", invariant
    // "12/23/2026".
    std::string FormatDate(std::chrono::local_days day) const;
    // Reads the text FormatDateTime writes. One or two digits are accepted for the day, month,
    // hour, minute and second; the year has four. en-US also reads a 24-hour time without
    // AM/PM. Impossible dates and times (month 13, 30 February, 25:00) give nullopt.
    std::optional<std::chrono::local_seconds> ParseDateTime(std::string_view text) const;

    Culture(const Culture&) = delete;
    Culture& operator=(const Culture&) = delete;

  private:
    enum class DatePattern { Invariant, UnitedStates, Turkish };

    Culture(std::string name, std::string decimalSeparator, std::string groupSeparator,
            std::string positiveInfinity, std::string negativeInfinity, DatePattern pattern);

    std::string name;
    std::string decimalSeparator;
    std::string groupSeparator;
    std::string positiveInfinity;
    std::string negativeInfinity;
    std::string nan = "NaN";
    DatePattern pattern;
};

}  // namespace engine
