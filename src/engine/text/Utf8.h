#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The code points of well-formed UTF-8; nullopt for anything else (a stray or missing
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF).
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// The UTF-8 form of code points; a surrogate or a value past U+10FFFF becomes U+FFFD.
std::string EncodeUtf8(std::u32string_view codePoints);

// Removes the last code point (all of its bytes), as a Backspace does; false when the text
// is empty. A broken tail loses one byte.
bool DropLastCodePoint(std::string& text);

// The well-formed UTF-8 of `text`, each broken sequence replaced by U+FFFD.
std::string RepairUtf8(std::string_view text);

}  // namespace engine
