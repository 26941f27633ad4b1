/*
 * Tells which addresses may be opened, and asks the renderer's device which characters it can
 * draw.
 */
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/platform/Renderer.h"

namespace engine {

// Defined here, where Renderer is a complete type, as unique_ptr needs to delete it.
Platform::~Platform() = default;

bool Platform::CanShowCharacter(char32_t c) {
    return !renderer || renderer->Device().HasGlyph(c);
}

bool IsOpenableUrl(const std::string& url) {
    const auto startsWith = [&](const char* prefix) {
        const std::string_view p(prefix);
        // Refuses a bare prefix such as "mailto:" and keeps url[i] in range.
        if (url.size() <= p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    const bool known = startsWith("https://") || startsWith("http://") || startsWith("mailto:");
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and so
        // refused.
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
    });
    FAIL_IF_V(!known || !clean, false, Warning,
              "Not opening \"{}\": only http, https and mailto addresses without spaces", url);
    return true;
}

}  // namespace engine
