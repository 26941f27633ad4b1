// What the game asks of the system, answered by the browser: the save folder, the player's
// languages, opening an address.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

// clang-format off
EM_JS(char*, pt_preferred_languages, (), {
    const list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                    : [navigator.language || ""];
    const text = list.join("\n");
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// A new tab with no way back to the game's page: no opener, no referrer.
EM_JS(int, pt_open_url, (const char* url), {
    const opened = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    if (opened) opened.opener = null;
    return 1;
});
// clang-format on

namespace engine {

std::filesystem::path DefaultSaveFolder() {
    // Kept in the browser's IndexedDB by the web entry point, which mounts it.
    return "/save";
}

std::filesystem::path DefaultCacheFolder() {
    // The browser draws SVGs itself and keeps no rasterised pictures.
    return {};
}

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> out;
    char* text = pt_preferred_languages();
    std::string all = text ? text : "";
    std::free(text);
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        std::string tag = all.substr(start, end - start);
        start = end + 1;
        // "tr-TR", "en-US", "tr": language lower case, country upper case, as the desktop's.
        const size_t dash = tag.find_first_of("-_");
        std::string language = tag.substr(0, dash);
        std::transform(language.begin(), language.end(), language.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (language.empty() || !std::all_of(language.begin(), language.end(), ::isalpha)) continue;
        std::string name = language;
        if (dash != std::string::npos) {
            std::string country = tag.substr(dash + 1, 2);
            std::transform(country.begin(), country.end(), country.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            if (country.size() == 2 && std::all_of(country.begin(), country.end(), ::isalpha))
                name += "-" + country;
        }
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
    }
    return out;
}

bool OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) return false;
    return pt_open_url(url.c_str()) != 0;
}

}  // namespace engine
