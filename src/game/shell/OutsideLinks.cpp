#include "game/shell/OutsideLinks.h"

#include <cctype>

namespace game {

bool OutsideLinks::IsSafeAddress(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    // The host starts right after the scheme; an empty one ("https:///x") is no address.
    const char first = url[kScheme.size()];
    if (first == '/' || first == '?' || first == '#') return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // A space or a control character could end the address early in the system's opener.
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

}  // namespace game
