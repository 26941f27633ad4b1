// What the game asks of the system, answered by SDL: the save folder, the player's languages,
// opening an address.
#include <SDL.h>

#include <algorithm>
#include <system_error>

#include "engine/core/AppInfo.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

// SDL creates the folder and returns its path ending in a separator, which is cut off here.
std::filesystem::path DefaultSaveFolder() {
    const std::string& folder = GetAppInfo().folderName;
    if (char* pref = SDL_GetPrefPath(folder.c_str(), folder.c_str())) {
        std::string path = pref;
        SDL_free(pref);
        while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
        return std::filesystem::path(path);
    }
    std::error_code ec;
    // If the temporary folder is unknown too, its path is empty and the fallback becomes the bare
    // folder name, relative to the working directory.
    std::filesystem::path fallback = std::filesystem::temp_directory_path(ec) / folder;
    Log::Warning("The system gives no folder for saves ({}); using {}", SDL_GetError(),
                 fallback.string());
    std::filesystem::create_directories(fallback, ec);
    return fallback;
}

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // An entry without a language ends the list. SDL's order of preference is kept and each name
    // is listed once: en with country US gives en-US, and a second one is skipped.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        const std::string language = l->language;
        if (language.empty() || language == "C" || language == "POSIX") continue;
        std::string name = language;
        if (l->country && *l->country) name += std::string("-") + l->country;
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
    }
    SDL_free(locales);
    return out;
}

bool OpenUrl(const std::string& url) {
    // Only what IsOpenableUrl accepts reaches the system; true means SDL passed it on, not that a
    // page opened.
    if (!IsOpenableUrl(url)) return false;
    FAIL_IF_V(SDL_OpenURL(url.c_str()) != 0, false, Warning, "Cannot open {}: {}", url,
              SDL_GetError());
    return true;
}

}  // namespace engine
