/*
 * Converts between UTF-8 bytes and code points, and trims or mends byte strings on character
 * boundaries. Decoding, repair and deletion share one strict reader, so they agree on what counts
 * as a character; encoding and repair share one writer. They differ on broken bytes: decoding
 * gives up on the whole text, repair puts in a mark, and deletion drops a single byte.
 */
#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Reads one code point at `at`; false (and `length` 1) when the bytes there are not one.
bool ReadOne(std::string_view s, size_t at, char32_t& out, size_t& length) {
    // Set before any check, so that a caller that skips a broken byte still moves on by one.
    length = 1;
    const auto lead = static_cast<unsigned char>(s[at]);
    if (lead < 0x80) {
        out = lead;
        return true;
    }
    size_t need = 0;
    char32_t value = 0;
    // The lowest value that needs this many bytes. C0 80 decodes to 0, below 0x80, and is refused.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        need = 1;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        need = 2;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        need = 3;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        // A continuation byte with no lead, or a byte from 0xF8 up.
        return false;
    }
    if (at + need >= s.size()) return false;  // cut short
    for (size_t i = 1; i <= need; ++i) {
        const auto b = static_cast<unsigned char>(s[at + i]);
        if (!IsContinuation(b)) return false;
        // Each further byte adds six bits: C3 BC gives 3, then 3 * 64 + 0x3C = 0xFC, "ü".
        value = (value << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not UTF-8.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    out = value;
    length = need + 1;
    return true;
}

void Append(std::string& out, char32_t c) {
    // Swapped before the length is chosen, so the mark is written in its own three bytes.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so this is always room enough.
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        char32_t c = 0;
        size_t length = 1;
        if (!ReadOne(text, at, c, length)) return std::nullopt;
        out += c;
        at += length;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) Append(out, c);
    return out;
}

bool DropLastCodePoint(std::string& text) {
    if (text.empty()) return false;
    size_t start = text.size() - 1;
    // Back over continuation bytes to the lead byte, at most three of them.
    while (start > 0 && text.size() - start < 4 &&
           IsContinuation(static_cast<unsigned char>(text[start])))
        --start;
    char32_t c = 0;
    size_t length = 1;
    // The character must end exactly at the end of the text. In "a" followed by a stray 0x80 the
    // reader finds "a" one byte short of the end, so only the stray byte goes.
    if (ReadOne(text, start, c, length) && start + length == text.size())
        text.resize(start);
    else
        text.pop_back();
    return true;
}

std::string RepairUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        char32_t c = 0;
        size_t length = 1;
        if (ReadOne(text, at, c, length))
            out.append(text.substr(at, length));
        else
            Append(out, kReplacement);
        // After a broken byte this is 1, so good bytes behind it survive: C3 41 becomes U+FFFD and
        // "A".
        at += length;
    }
    return out;
}

}  // namespace engine
