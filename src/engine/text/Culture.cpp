/*
 * Writes and reads numbers and date-times with the separators and date order of one of three fixed
 * cultures. Formatting screens out NaN and infinities, makes '.'-separated text or bare digits,
 * and only then puts the culture's separators in. Parsing goes the other way: culture text is
 * rewritten into the plain ASCII form std::from_chars takes, and dates are read piece by piece
 * with a Reader that gives up at the first mismatch. The culture objects are the only shared
 * state; they are function-local statics, built on first use and constant afterwards.
 */
#include "engine/text/Culture.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace engine {
namespace {

// .NET accepts far more, but nothing the game shows needs it and this bounds the buffers.
constexpr int kMaxDecimals = 99;

// .NET Core 3.0+ ToString() writes E notation once the decimal exponent reaches the round-trip
// digit count (9 for float, 17 for double) or drops below -4: 1e8f "100000000", 1e9f "1E+09".
constexpr int kFloatScientificExponent = 9;
constexpr int kDoubleScientificExponent = 17;
constexpr int kSmallestFixedExponent = -4;

// Space and the control range from tab to carriage return. A no-break space is not white here, so
// Trim leaves it in place.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Changes ASCII letters only and ignores the process locale, so the bytes of a UTF-8 sequence pass
// through unchanged.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The size check has to come first: std::equal reads as many characters of `b` as `a` has.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

// `__extension__` keeps GCC and Clang from warning about the non-standard 128-bit type in pedantic
// builds.
__extension__ typedef unsigned __int128 Uint128;

// 10^0 to 10^18. FixedFast uses the last entry as its range limit when there are no decimals.
constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, 19> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// The fixed-point text of a finite value whose result has fewer than 19 digits, written into
// `out` (at least 24 chars) with '.' as separator; returns the length, or 0 when the value is
// out of this range. The double is m * 2^e exactly, so m * 10^decimals * 2^e is computed in
// 128-bit integers and rounded half to even: the same digits std::to_chars writes, several
// times faster.
size_t FixedFast(double value, int decimals, char* out) {
    // The limit below shrinks as the decimals grow: with 2 decimals the value must be under 10^16,
    // with 17 under 10. Either way value * 10^decimals stays under 10^18 and its rounded result
    // fits in 64 bits.
    if (decimals > 17) return 0;
    const double magnitude = std::fabs(value);
    // Written as a negated "less than" so that a NaN, which compares false with everything, also
    // leaves here.
    if (!(magnitude < static_cast<double>(kPowersOfTen[static_cast<size_t>(18 - decimals)])))
        return 0;
    // The sign bit is already clear in `magnitude`, so shifting out the 52 fraction bits leaves
    // the exponent field alone.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((1ull << 52) - 1);
    // Normal doubles have an implied leading bit that must be added. Subnormals, with exponent
    // field 0, have none and share the exponent -1074. 1075 is the exponent bias 1023 plus the 52
    // fraction bits, which makes the mantissa an integer.
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (1ull << 52);
    const int exponent = biased == 0 ? -1074 : biased - 1075;
    // The mantissa is below 2^53 and 10^17 is below 2^57, so the product stays below 2^110 and
    // cannot overflow.
    const Uint128 scaled =
        static_cast<Uint128>(mantissa) * kPowersOfTen[static_cast<size_t>(decimals)];
    std::uint64_t q = 0;
    if (exponent >= 0) {
        q = static_cast<std::uint64_t>(scaled << exponent);  // below 10^18 by the range check
    } else if (exponent > -128) {
        // Between 1 and 127 here, so each shift below is within the width of the type.
        const int shift = -exponent;
        Uint128 whole = scaled >> shift;
        const Uint128 rest = scaled - (whole << shift);
        const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
        // Ties go to the even neighbour: 0.125 with 2 decimals is exactly 12.5 hundredths and
        // gives 12, "0.12", while 0.375 gives 37.5 and rounds up to 38, "0.38".
        if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
        q = static_cast<std::uint64_t>(whole);
    }  // else: scaled < 2^110 is below half of 2^128, so it rounds to 0

    char digits[24];
    // Digits come out lowest first, so the buffer is filled from its end backwards.
    char* d = digits + sizeof digits;
    int count = 0;
    do {
        *--d = static_cast<char>('0' + q % 10);
        q /= 10;
        ++count;
    } while (q != 0);
    // Pads to one digit more than the decimals, so that something stands before the point: 0.05
    // with 2 decimals has q = 5, becomes "005" and is written "0.05".
    while (count < decimals + 1) {
        *--d = '0';
        ++count;
    }
    char* p = out;
    // The sign is taken from the value, not from the rounded digits, so -0.001 with 2 decimals
    // gives "-0.00".
    if (std::signbit(value)) *p++ = '-';
    const int whole = count - decimals;
    std::copy(d, d + whole, p);
    p += whole;
    if (decimals > 0) {
        *p++ = '.';
        std::copy(d + whole, d + count, p);
        p += decimals;
    }
    return static_cast<size_t>(p - out);
}

// Calls `use(std::string_view)` with the fixed-point text of a finite value, '.' as separator.
template <typename Use>
auto WithFixedText(double value, int decimals, Use&& use) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    // The text passed to `use` lies in a buffer local to this function, so `use` must return a
    // string of its own and never the view.
    char small[64];
    if (size_t length = FixedFast(value, decimals, small))
        return use(std::string_view(small, length));
    // Reached when FixedFast declines, for large values or more than 17 decimals. std::to_chars
    // reports an error instead of overrunning when 64 characters are too few, and the heap buffer
    // then takes over.
    auto [end, ec] =
        std::to_chars(small, small + sizeof small, value, std::chars_format::fixed, decimals);
    if (ec == std::errc{}) return use(std::string_view(small, static_cast<size_t>(end - small)));
    // Up to 309 integer digits, a sign, a point and the decimals.
    std::string big(320 + static_cast<size_t>(decimals), '\0');
    auto result = std::to_chars(big.data(), big.data() + big.size(), value,
                                std::chars_format::fixed, decimals);
    return use(std::string_view(big.data(), static_cast<size_t>(result.ptr - big.data())));
}

// Expects a finite value. Separators are placed by the number of digits still to come: in
// "1234567" they go before the digits with 6 and 3 left, giving "1,234,567" with a comma as
// `group`.
std::string Grouped(double value, int decimals, std::string_view group, std::string_view point) {
    return WithFixedText(value, decimals, [&](std::string_view text) {
        std::string out;
        out.reserve(text.size() + text.size() / 3 * group.size() + point.size());
        // The sign must not count as a digit, or "-123" would get a separator straight after the
        // minus.
        if (text.front() == '-') {
            out += '-';
            text.remove_prefix(1);
        }
        // Without decimals there is no point; `dot` is then npos and `whole` takes the entire
        // text.
        size_t dot = text.find('.');
        std::string_view whole = text.substr(0, dot);
        for (size_t i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0) out += group;
            out += whole[i];
        }
        if (dot != std::string_view::npos) {
            out += point;
            out += text.substr(dot + 1);
        }
        return out;
    });
}

// The shortest round-trip text of a float or double laid out as .NET Core's general format.
// `point` is a culture's decimal separator (a few bytes at most).
template <typename T>
std::string General(T value, int scientificExponent, std::string_view point) {
    char buf[64];
    // Without a precision std::to_chars writes the shortest digits that read back as the same T.
    // The value must therefore keep its own type: 0.1f widened to double would print as
    // 0.10000000149011612.
    const char* end =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific).ptr;
    const char* p = buf;  // "-1.2345e+07"
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[24];
    int count = 0;
    // Splits the text into bare digits and a decimal exponent: 123.45 arrives as "1.2345e+02" and
    // becomes "12345" with exponent 2. The exponent's sign is always written, so one character can
    // be skipped after the 'e' without a test.
    for (; *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    const bool exponentNegative = *++p == '-';
    int exponent = 0;
    for (++p; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    if (exponentNegative) exponent = -exponent;

    char out[96];
    char* o = out;
    const auto put = [&o](std::string_view text) { o = std::copy(text.begin(), text.end(), o); };
    // A negative count means the digits already fill the place, and nothing is added.
    const auto zeros = [&o](int n) { o = std::fill_n(o, std::max(n, 0), '0'); };
    const std::string_view all(digits, static_cast<size_t>(count));
    if (negative) *o++ = '-';
    // Zero ends here after its sign has been written, so negative zero gives "-0".
    if (count == 1 && digits[0] == '0') {
        *o++ = '0';
    } else if (exponent >= scientificExponent || exponent < kSmallestFixedExponent) {
        *o++ = digits[0];
        if (count > 1) {
            put(point);
            put(all.substr(1));
        }
        put(exponent < 0 ? "E-" : "E+");
        const int magnitude = exponent < 0 ? -exponent : exponent;
        // The exponent has at least two digits: 1e9f gives "1E+09", 1e100 gives "1E+100".
        if (magnitude < 10) *o++ = '0';
        o = std::to_chars(o, out + sizeof out, magnitude).ptr;
    } else if (exponent >= 0) {
        // The point falls after exponent + 1 digits. "12345" with exponent 2 gives "123", the
        // point and "45"; "1" with exponent 8 has too few digits and is filled with eight zeros.
        // substr stops at the end of the digits by itself.
        const size_t whole = static_cast<size_t>(exponent) + 1;
        put(all.substr(0, whole));
        zeros(static_cast<int>(whole) - count);
        if (static_cast<size_t>(count) > whole) {
            put(point);
            put(all.substr(whole));
        }
    } else {
        *o++ = '0';
        put(point);
        // "123" with exponent -3 needs two zeros after the point: "0.00123".
        zeros(-exponent - 1);
        put(all);
    }
    return std::string(out, o);
}

template <typename T>
std::optional<T> ParseSymbol(std::string_view text) {
    // A single sign is read here before the symbol is compared. "nan" may carry one too, but it
    // does not affect the result.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text == "∞" || EqualsIgnoreCase(text, "infinity"))
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    if (EqualsIgnoreCase(text, "nan")) return std::numeric_limits<T>::quiet_NaN();
    return std::nullopt;
}

// Reads "[sign]digits[point digits][e[sign]digits]" with group separators in the integer part,
// as .NET's number parser does: a group separator counts only after a digit and before the
// decimal separator, and its position is not checked.
template <typename T>
std::optional<T> ParseFinite(std::string_view text, std::string_view point,
                             std::string_view group) {
    size_t p = 0;
    const size_t n = text.size();
    bool negative = false;
    // The sign is kept aside because std::from_chars accepts no leading '+'; it is applied to the
    // finished value.
    if (p < n && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }
    std::string normal;  // ASCII for from_chars, without the sign
    normal.reserve(n + 2);
    bool anyDigit = false, inFraction = false, nonZeroSeen = false;
    // Taken as the power of ten just above that digit: "123.4" gives 3, "0.5" gives 0 and "0.001"
    // gives -2. It only serves to tell overflow from underflow at the end.
    long long magnitude = 0;  // decimal exponent estimate of the first non-zero digit
    while (p < n) {
        char c = text[p];
        if (IsDigit(c)) {
            normal += c;
            anyDigit = true;
            // Must be set before the two tests below, so that the first non-zero digit itself
            // counts in the integer part and does not count as a leading zero in the fraction.
            if (c != '0') nonZeroSeen = true;
            if (!inFraction && nonZeroSeen) ++magnitude;
            if (inFraction && !nonZeroSeen) --magnitude;
            ++p;
        } else if (!inFraction && text.substr(p).starts_with(point)) {
            // From here on neither a second decimal separator nor a group separator is taken;
            // either one stops the loop and the text is refused at the end check.
            inFraction = true;
            normal += '.';
            p += point.size();
        } else if (!inFraction && anyDigit && !group.empty() && text.substr(p).starts_with(group)) {
            // Group separators are dropped, so en-US "1,234.5" reaches from_chars as "1234.5" and
            // "1,2,3" reads as 123.
            p += group.size();
        } else {
            break;
        }
    }
    // Text such as "", "." or "∞" ends here, which lets ParseNumber try the symbols next.
    if (!anyDigit) return std::nullopt;
    if (p < n && (text[p] == 'e' || text[p] == 'E')) {
        // Looks ahead with its own index; `p` moves past the 'e' only once a digit is found behind
        // it.
        size_t q = p + 1;
        bool exponentNegative = false;
        if (q < n && (text[q] == '+' || text[q] == '-')) {
            exponentNegative = text[q] == '-';
            ++q;
        }
        if (q < n && IsDigit(text[q])) {
            normal += 'e';
            if (exponentNegative) normal += '-';
            long long exponent = 0;
            for (; q < n && IsDigit(text[q]); ++q) {
                normal += text[q];
                // The cap keeps a very long exponent from overflowing the estimate. The digits
                // themselves all go to from_chars unchanged.
                exponent = std::min<long long>(exponent * 10 + (text[q] - '0'), 1'000'000'000);
            }
            magnitude += exponentNegative ? -exponent : exponent;
            p = q;
        }
        // Otherwise the 'E' is left unread and fails the end check below, as in .NET.
    }
    if (p != n) return std::nullopt;

    T value{};
    // When the result is out of range from_chars leaves `value` alone and does not say in which
    // direction, so the estimate decides: "1e400" has magnitude 401 and becomes infinity, "1e-400"
    // has -399 and becomes zero.
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ec == std::errc::result_out_of_range)
        value = magnitude > 0 ? std::numeric_limits<T>::infinity() : T(0);
    else if (ec != std::errc{} || end != normal.data() + normal.size())
        return std::nullopt;
    // Negating last also gives "-0" its negative zero.
    return negative ? -value : value;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text, std::string_view point,
                             std::string_view group) {
    // Both readers expect trimmed text. The finite reader goes first and refuses anything without
    // a digit, so the symbols are left for ParseSymbol.
    text = Trim(text);
    if (auto value = ParseFinite<T>(text, point, group)) return value;
    return ParseSymbol<T>(text);
}

// Reads the characters of a date-time text in order.
class Reader {
  public:
    // Keeps only a view, so the text must outlive the reader.
    explicit Reader(std::string_view text) : text(text) {}

    bool AtEnd() const { return p == text.size(); }

    // Fails as well when another digit follows the allowed ones, so "123" is not read as 12 with a
    // 3 left over. `out` changes only on success, but the position may have moved after a failure,
    // so a failed read cannot be retried.
    bool Number(size_t minDigits, size_t maxDigits, int& out) {
        size_t start = p;
        int value = 0;
        while (p < text.size() && p - start < maxDigits && IsDigit(text[p]))
            value = value * 10 + (text[p++] - '0');
        if (p - start < minDigits || (p < text.size() && IsDigit(text[p]))) return false;
        out = value;
        return true;
    }

    // Leaves the position alone when the character differs, as Word does, so a caller may try
    // alternatives.
    bool Char(char c) {
        if (p < text.size() && text[p] == c) {
            ++p;
            return true;
        }
        return false;
    }

    // Blanks: ASCII spaces, no-break space and narrow no-break space (which newer ICU data put
    // before AM/PM). Returns how many were read.
    int Blanks() {
        int count = 0;
        for (;;) {
            std::string_view rest = text.substr(p);
            if (rest.starts_with(' ')) {
                p += 1;
            } else if (rest.starts_with("\xC2\xA0")) {
                p += 2;
            } else if (rest.starts_with("\xE2\x80\xAF")) {
                p += 3;
            } else {
                return count;
            }
            ++count;
        }
    }

    // Near the end substr returns fewer characters than `word` has, and the size check in
    // EqualsIgnoreCase makes that a mismatch.
    bool Word(std::string_view word) {
        if (!EqualsIgnoreCase(text.substr(p, word.size()), word)) return false;
        p += word.size();
        return true;
    }

  private:
    std::string_view text;
    // Index of the next unread byte; it never passes text.size(), which keeps the substr calls
    // from throwing.
    size_t p = 0;
};

// Turning '_' into '-' lets "tr_TR" and "tr-TR" share one lookup key.
std::string Lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c == '_' ? '-' : c);
    return out;
}

}  // namespace

// Each parameter hides the member of the same name and is moved from, so code added to the body
// would see emptied strings. `nan` is not passed in, as it is the same for each culture.
Culture::Culture(std::string name, std::string decimalSeparator, std::string groupSeparator,
                 std::string positiveInfinity, std::string negativeInfinity, DatePattern pattern)
    : name(std::move(name)),
      decimalSeparator(std::move(decimalSeparator)),
      groupSeparator(std::move(groupSeparator)),
      positiveInfinity(std::move(positiveInfinity)),
      negativeInfinity(std::move(negativeInfinity)),
      pattern(pattern) {}

const Culture& Culture::Invariant() {
    // Initialised once, even when several threads make the first call, and alive until the program
    // exits, so references to it can be kept.
    static const Culture culture("", ".", ",", "Infinity", "-Infinity", DatePattern::Invariant);
    return culture;
}

const Culture* Culture::Find(std::string_view wanted) {
    static const Culture unitedStates("en-US", ".", ",", "∞", "-∞", DatePattern::UnitedStates);
    static const Culture turkish("tr-TR", ",", ".", "∞", "-∞", DatePattern::Turkish);
    // POSIX locale names carry an encoding and a modifier: "tr_TR.UTF-8@euro".
    std::string key = Lowered(wanted.substr(0, wanted.find_first_of(".@")));
    // Cutting at '.' or '@' turns "C.UTF-8" into "c", and a name that starts with either into the
    // empty key.
    if (key.empty() || key == "invariant" || key == "c" || key == "posix") return &Invariant();
    // Only the bare language or the exact region matches; "en-GB" finds nothing.
    if (key == "en" || key == "en-us") return &unitedStates;
    if (key == "tr" || key == "tr-tr") return &turkish;
    return nullptr;
}

const Culture& Culture::ByName(std::string_view name) {
    const Culture* culture = Find(name);
    return culture ? *culture : Invariant();
}

std::string Culture::FormatFixed(double value, int decimals) const {
    if (std::isnan(value)) return nan;
    if (std::isinf(value)) return value > 0 ? positiveInfinity : negativeInfinity;
    // WithFixedText limits the decimals too, but the lambda below works out the point's position
    // from this variable and needs the same limited number: a request for 150 decimals yields 99.
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    return WithFixedText(value, decimals, [&](std::string_view text) {
        std::string out(text);
        if (decimals > 0) {
            // Counted from the end: "1234.50" has 7 characters and 2 decimals, so the point is at
            // index 4.
            const size_t dot = out.size() - static_cast<size_t>(decimals) - 1;
            if (decimalSeparator.size() == 1)
                out[dot] = decimalSeparator[0];
            else
                out.replace(dot, 1, decimalSeparator);
        }
        return out;
    });
}

// The decimals can be passed on unlimited because Grouped searches for the point instead of
// computing where it is.
std::string Culture::FormatNumber(double value, int decimals) const {
    if (std::isnan(value)) return nan;
    if (std::isinf(value)) return value > 0 ? positiveInfinity : negativeInfinity;
    return Grouped(value, decimals, groupSeparator, decimalSeparator);
}

std::string Culture::FormatGrouped(double value, int decimals, std::string_view groupSeparator,
                                   std::string_view decimalSeparator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "∞" : "-∞";
    return Grouped(value, decimals, groupSeparator, decimalSeparator);
}

std::string Culture::FormatFloatGeneral(float value) const {
    if (std::isnan(value)) return nan;
    if (std::isinf(value)) return value > 0 ? positiveInfinity : negativeInfinity;
    // The float is passed on as a float, so General picks the shortest digits for that type.
    return General(value, kFloatScientificExponent, decimalSeparator);
}

std::string Culture::FormatDoubleGeneral(double value) const {
    if (std::isnan(value)) return nan;
    if (std::isinf(value)) return value > 0 ? positiveInfinity : negativeInfinity;
    // With the limit of 17, 1e16 is still written out in full and 1e17 becomes "1E+17".
    return General(value, kDoubleScientificExponent, decimalSeparator);
}

std::optional<double> Culture::ParseDouble(std::string_view text) const {
    return ParseNumber<double>(text, decimalSeparator, groupSeparator);
}

// Parses straight to float, which rounds once and applies the float range: "1e39" is infinity here
// but an ordinary number to ParseDouble.
std::optional<float> Culture::ParseFloat(std::string_view text) const {
    return ParseNumber<float>(text, decimalSeparator, groupSeparator);
}

std::string Culture::FormatDateTime(std::chrono::local_seconds time) const {
    using namespace std::chrono;
    // floor, not truncation, keeps the time of day non-negative before 1970: one second before the
    // epoch is 23:59:59 on 1969-12-31.
    const local_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    const int y = static_cast<int>(date.year());
    const unsigned m = static_cast<unsigned>(date.month());
    const unsigned d = static_cast<unsigned>(date.day());
    const long h = clock.hours().count();
    const long min = clock.minutes().count();
    const long s = clock.seconds().count();
    switch (pattern) {
        case DatePattern::UnitedStates: {
            // Hours 0 and 12 both show as 12, and 13 shows as 1; AM or PM tells the halves apart.
            const long h12 = h % 12 == 0 ? 12 : h % 12;
            return fmt::format("{}/{}/{:04} {}:{:02}:{:02} {}", m, d, y, h12, min, s,
                               h < 12 ? "AM" : "PM");
        }
        case DatePattern::Turkish:
            return fmt::format("{:02}.{:02}.{:04} {:02}:{:02}:{:02}", d, m, y, h, min, s);
        // Leaves the switch for the invariant layout below. A pattern added to the enum without a
        // case here would get that layout as well.
        case DatePattern::Invariant:
            break;
    }
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", m, d, y, h, min, s);
}

std::string Culture::FormatDate(std::chrono::local_days day) const {
    const std::chrono::year_month_day date{day};
    const int y = static_cast<int>(date.year());
    const unsigned m = static_cast<unsigned>(date.month());
    const unsigned d = static_cast<unsigned>(date.day());
    // These layouts must stay in step with the date part of FormatDateTime, which spells them out
    // separately.
    switch (pattern) {
        case DatePattern::UnitedStates:
            return fmt::format("{}/{}/{:04}", m, d, y);
        case DatePattern::Turkish:
            return fmt::format("{:02}.{:02}.{:04}", d, m, y);
        case DatePattern::Invariant:
            break;
    }
    return fmt::format("{:02}/{:02}/{:04}", m, d, y);
}

std::optional<std::chrono::local_seconds> Culture::ParseDateTime(std::string_view text) const {
    using namespace std::chrono;
    Reader in(Trim(text));
    int y = 0, m = 0, d = 0, h = 0, min = 0, s = 0;
    const char dateSeparator = pattern == DatePattern::Turkish ? '.' : '/';
    // References bind the first and second number to day or month, so one chain of reads serves
    // both date orders.
    int& first = pattern == DatePattern::Turkish ? d : m;
    int& second = pattern == DatePattern::Turkish ? m : d;
    // The calls run left to right and stop at the first failure. At least one blank must separate
    // date and time; the ranges of the numbers are checked further down.
    if (!in.Number(1, 2, first) || !in.Char(dateSeparator) || !in.Number(1, 2, second) ||
        !in.Char(dateSeparator) || !in.Number(4, 4, y) || in.Blanks() == 0 || !in.Number(1, 2, h) ||
        !in.Char(':') || !in.Number(1, 2, min) || !in.Char(':') || !in.Number(1, 2, s))
        return std::nullopt;
    if (pattern == DatePattern::UnitedStates) {
        // Read even when no AM or PM follows, since the blank is optional in front of the marker.
        in.Blanks();
        const bool am = in.Word("AM"), pm = !am && in.Word("PM");
        if (am || pm) {
            if (h > 12) return std::nullopt;
            // The remainder turns 12 AM into 0 and 12 PM into 12, while 6 PM becomes 18. Without a
            // marker the hour stays as written, on the 24-hour clock.
            h = h % 12 + (pm ? 12 : 0);
        }
    }
    // Year 0 needs its own test because chrono counts it as a valid year.
    if (!in.AtEnd() || y < 1 || h > 23 || min > 59 || s > 59) return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)},
                              day{static_cast<unsigned>(d)}};
    // Catches month 0 or 13 and days the month lacks, leap years included. It must come before the
    // conversion to local_days, which gives no meaningful day for an invalid date.
    if (!date.ok()) return std::nullopt;
    return local_days{date} + hours{h} + minutes{min} + seconds{s};
}

}  // namespace engine
