// What the game asks of the system, answered by SDL: the save folder, the player's languages,
// opening an address.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/core/AppInfo.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

// SDL_GetPrefPath creates the folder when it is missing and hands back a string the caller must
// release, so it is copied before SDL_free. It ends in a separator, which is trimmed: ".../club/"
// becomes ".../club", while a lone "/" stays because of the size check.
std::filesystem::path DefaultSaveFolder() {
    const std::string& folder = GetAppInfo().folderName;
    if (char* pref = SDL_GetPrefPath(folder.c_str(), folder.c_str())) {
        std::string path = pref;
        SDL_free(pref);
        while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
        return std::filesystem::path(path);
    }
    // The error_code overloads report failure through ec, so a missing temporary folder does not
    // throw here.
    std::error_code ec;
    std::filesystem::path fallback = std::filesystem::temp_directory_path(ec) / folder;
    Log::Warning("The system gives no folder for saves ({}); using {}", SDL_GetError(),
                 fallback.string());
    std::filesystem::create_directories(fallback, ec);
    return fallback;
}

// Only works out a path; nothing is created here. An unset variable gives an empty path, which is
// not absolute, so it falls through to the next choice and in the end to the temporary folder.
std::filesystem::path DefaultCacheFolder() {
    const std::string& folder = GetAppInfo().folderName;
    auto env = [](const char* name) -> std::filesystem::path {
        const char* value = std::getenv(name);
        return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
    };
#if defined(_WIN32)
    const std::filesystem::path base = env("LOCALAPPDATA");
    if (base.is_absolute()) return base / folder / "cache";
#elif defined(__APPLE__)
    const std::filesystem::path home = env("HOME");
    if (home.is_absolute()) return home / "Library" / "Caches" / folder;
#else
    // The XDG base directories: a relative XDG_CACHE_HOME is to be ignored.
    const std::filesystem::path xdg = env("XDG_CACHE_HOME");
    if (xdg.is_absolute()) return xdg / folder;
    const std::filesystem::path home = env("HOME");
    if (home.is_absolute()) return home / ".cache" / folder;
#endif
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec) / (folder + "-cache");
}

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // SDL ends the array with an entry whose language is null.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        const std::string language = l->language;
        // "C" and "POSIX" name the absence of a locale, not a language.
        if (language.empty() || language == "C" || language == "POSIX") continue;
        std::string name = language;
        if (l->country && *l->country) name += std::string("-") + l->country;
        // Keeps the first of equal names, so the order of preference survives: en-GB, fr, en-GB
        // gives en-GB, fr.
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
    }
    SDL_free(locales);
    return out;
}

bool OpenUrl(const std::string& url) {
    // An address that IsOpenableUrl turns down never reaches SDL.
    if (!IsOpenableUrl(url)) return false;
    FAIL_IF_V(SDL_OpenURL(url.c_str()) != 0, false, Warning, "Cannot open {}: {}", url,
              SDL_GetError());
    return true;
}

}  // namespace engine
