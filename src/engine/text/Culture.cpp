#include "engine/text/Culture.h"

#include <fmt/format.h>

#include <algorithm>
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

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

// Calls `use(std::string_view)` with the fixed-point text of a finite value, '.' as separator.
template <typename Use>
auto WithFixedText(double value, int decimals, Use&& use) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    char small[64];
    auto [end, ec] =
        std::to_chars(small, small + sizeof small, value, std::chars_format::fixed, decimals);
    if (ec == std::errc{}) return use(std::string_view(small, static_cast<size_t>(end - small)));
    // Up to 309 integer digits, a sign, a point and the decimals.
    std::string big(320 + static_cast<size_t>(decimals), '\0');
    auto result = std::to_chars(big.data(), big.data() + big.size(), value,
                                std::chars_format::fixed, decimals);
    return use(std::string_view(big.data(), static_cast<size_t>(result.ptr - big.data())));
}

std::string Grouped(double value, int decimals, std::string_view group, std::string_view point) {
    return WithFixedText(value, decimals, [&](std::string_view text) {
        std::string out;
        out.reserve(text.size() + text.size() / 3 * group.size() + point.size());
        if (text.front() == '-') {
            out += '-';
            text.remove_prefix(1);
        }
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
template <typename T>
std::string General(T value, int scientificExponent, std::string_view point) {
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific).ptr;
    std::string_view text(buf, static_cast<size_t>(end - buf));  // "-1.2345e+07"
    bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    std::string out = negative ? "-" : "";
    if (digits == "0") return out + "0";
    const int count = static_cast<int>(digits.size());
    if (exponent >= scientificExponent || exponent < kSmallestFixedExponent) {
        out += digits[0];
        if (count > 1) {
            out += point;
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent >= 0) {
        if (count <= exponent + 1) {
            out += digits;
            out.append(static_cast<size_t>(exponent + 1 - count), '0');
        } else {
            out.append(digits, 0, static_cast<size_t>(exponent + 1));
            out += point;
            out.append(digits, static_cast<size_t>(exponent + 1));
        }
    } else {
        out += '0';
        out += point;
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

template <typename T>
std::optional<T> ParseSymbol(std::string_view text) {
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
    if (p < n && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }
    std::string normal;  // ASCII for from_chars, without the sign
    normal.reserve(n + 2);
    bool anyDigit = false, inFraction = false, nonZeroSeen = false;
    long long magnitude = 0;  // decimal exponent estimate of the first non-zero digit
    while (p < n) {
        char c = text[p];
        if (IsDigit(c)) {
            normal += c;
            anyDigit = true;
            if (c != '0') nonZeroSeen = true;
            if (!inFraction && nonZeroSeen) ++magnitude;
            if (inFraction && !nonZeroSeen) --magnitude;
            ++p;
        } else if (!inFraction && text.substr(p).starts_with(point)) {
            inFraction = true;
            normal += '.';
            p += point.size();
        } else if (!inFraction && anyDigit && !group.empty() && text.substr(p).starts_with(group)) {
            p += group.size();
        } else {
            break;
        }
    }
    if (!anyDigit) return std::nullopt;
    if (p < n && (text[p] == 'e' || text[p] == 'E')) {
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
                exponent = std::min<long long>(exponent * 10 + (text[q] - '0'), 1'000'000'000);
            }
            magnitude += exponentNegative ? -exponent : exponent;
            p = q;
        }
        // Otherwise the 'E' is left unread and fails the end check below, as in .NET.
    }
    if (p != n) return std::nullopt;

    T value{};
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ec == std::errc::result_out_of_range)
        value = magnitude > 0 ? std::numeric_limits<T>::infinity() : T(0);
    else if (ec != std::errc{} || end != normal.data() + normal.size())
        return std::nullopt;
    return negative ? -value : value;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text, std::string_view point,
                             std::string_view group) {
    text = Trim(text);
    if (auto value = ParseFinite<T>(text, point, group)) return value;
    return ParseSymbol<T>(text);
}

// Reads the characters of a date-time text in order.
class Reader {
  public:
    explicit Reader(std::string_view text) : text(text) {}

    bool AtEnd() const { return p == text.size(); }

    bool Number(size_t minDigits, size_t maxDigits, int& out) {
        size_t start = p;
        int value = 0;
        while (p < text.size() && p - start < maxDigits && IsDigit(text[p]))
            value = value * 10 + (text[p++] - '0');
        if (p - start < minDigits || (p < text.size() && IsDigit(text[p]))) return false;
        out = value;
        return true;
    }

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

    bool Word(std::string_view word) {
        if (!EqualsIgnoreCase(text.substr(p, word.size()), word)) return false;
        p += word.size();
        return true;
    }

  private:
    std::string_view text;
    size_t p = 0;
};

std::string Lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c == '_' ? '-' : c);
    return out;
}

}  // namespace

Culture::Culture(std::string name, std::string decimalSeparator, std::string groupSeparator,
                 std::string positiveInfinity, std::string negativeInfinity, DatePattern pattern)
    : name(std::move(name)),
      decimalSeparator(std::move(decimalSeparator)),
      groupSeparator(std::move(groupSeparator)),
      positiveInfinity(std::move(positiveInfinity)),
      negativeInfinity(std::move(negativeInfinity)),
      pattern(pattern) {}

const Culture& Culture::Invariant() {
    static const Culture culture("", ".", ",", "Infinity", "-Infinity", DatePattern::Invariant);
    return culture;
}

const Culture* Culture::Find(std::string_view wanted) {
    static const Culture unitedStates("en-US", ".", ",", "∞", "-∞", DatePattern::UnitedStates);
    static const Culture turkish("tr-TR", ",", ".", "∞", "-∞", DatePattern::Turkish);
    // POSIX locale names carry an encoding and a modifier: "tr_TR.UTF-8@euro".
    std::string key = Lowered(wanted.substr(0, wanted.find_first_of(".@")));
    if (key.empty() || key == "invariant" || key == "c" || key == "posix") return &Invariant();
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
    return WithFixedText(value, decimals, [&](std::string_view text) {
        std::string out(text);
        size_t dot = out.find('.');
        if (dot != std::string::npos) {
            if (decimalSeparator.size() == 1)
                out[dot] = decimalSeparator[0];
            else
                out.replace(dot, 1, decimalSeparator);
        }
        return out;
    });
}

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
    return General(value, kFloatScientificExponent, decimalSeparator);
}

std::string Culture::FormatDoubleGeneral(double value) const {
    if (std::isnan(value)) return nan;
    if (std::isinf(value)) return value > 0 ? positiveInfinity : negativeInfinity;
    return General(value, kDoubleScientificExponent, decimalSeparator);
}

std::optional<double> Culture::ParseDouble(std::string_view text) const {
    return ParseNumber<double>(text, decimalSeparator, groupSeparator);
}

std::optional<float> Culture::ParseFloat(std::string_view text) const {
    return ParseNumber<float>(text, decimalSeparator, groupSeparator);
}

std::string Culture::FormatDateTime(std::chrono::local_seconds time) const {
    using namespace std::chrono;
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
            const long h12 = h % 12 == 0 ? 12 : h % 12;
            return fmt::format("{}/{}/{:04} {}:{:02}:{:02} {}", m, d, y, h12, min, s,
                               h < 12 ? "AM" : "PM");
        }
        case DatePattern::Turkish:
            return fmt::format("{:02}.{:02}.{:04} {:02}:{:02}:{:02}", d, m, y, h, min, s);
        case DatePattern::Invariant:
            break;
    }
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", m, d, y, h, min, s);
}

std::optional<std::chrono::local_seconds> Culture::ParseDateTime(std::string_view text) const {
    using namespace std::chrono;
    Reader in(Trim(text));
    int y = 0, m = 0, d = 0, h = 0, min = 0, s = 0;
    const char dateSeparator = pattern == DatePattern::Turkish ? '.' : '/';
    int& first = pattern == DatePattern::Turkish ? d : m;
    int& second = pattern == DatePattern::Turkish ? m : d;
    if (!in.Number(1, 2, first) || !in.Char(dateSeparator) || !in.Number(1, 2, second) ||
        !in.Char(dateSeparator) || !in.Number(4, 4, y) || in.Blanks() == 0 || !in.Number(1, 2, h) ||
        !in.Char(':') || !in.Number(1, 2, min) || !in.Char(':') || !in.Number(1, 2, s))
        return std::nullopt;
    if (pattern == DatePattern::UnitedStates) {
        in.Blanks();
        const bool am = in.Word("AM"), pm = !am && in.Word("PM");
        if (am || pm) {
            if (h > 12) return std::nullopt;
            h = h % 12 + (pm ? 12 : 0);
        }
    }
    if (!in.AtEnd() || y < 1 || h > 23 || min > 59 || s > 59) return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)},
                              day{static_cast<unsigned>(d)}};
    if (!date.ok()) return std::nullopt;
    return local_days{date} + hours{h} + minutes{min} + seconds{s};
}

}  // namespace engine
