/*
 * Decides whether a club name may be used and which name is shown. CheckTeamName decodes the text
 * to code points, trims it and applies the rules in order, stopping at the first one broken;
 * TeamNameRefusalKey turns that outcome into a message key. ShownTeamName puts the saved name
 * through the same check, so a name the present rules or font reject gives way to the default.
 */
#include "game/profile/TeamName.h"

#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localisation.h"
#include "engine/text/Utf8.h"
#include "game/profile/SaveKeys.h"

namespace game {

namespace {

// The spaces a name may carry around it: they are trimmed, not refused.
bool IsSpace(char32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Control characters, and the two Unicode line breaks that are not control characters.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

}  // namespace

TeamNameCheck CheckTeamName(std::string_view typed, const CharacterCheck& showable) {
    TeamNameCheck check;
    const std::optional<std::u32string> decoded = engine::DecodeUtf8(typed);
    if (!decoded) {
        check.problem = TeamNameProblem::NotText;
        return check;
    }
    // A view into the decoded text: trimming moves its ends without copying, and spaces inside the
    // name stay.
    std::u32string_view name = *decoded;
    while (!name.empty() && IsSpace(name.front())) name.remove_prefix(1);
    while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
    if (name.empty()) {
        check.problem = TeamNameProblem::Empty;
        return check;
    }
    for (char32_t c : name)
        if (IsControl(c)) {
            // A tab is not among the trimmed spaces, so it is refused even at the edge of a name.
            check.problem = TeamNameProblem::ControlCharacter;
            return check;
        }
    // Measured after trimming: 20 letters with a space on either side pass, 21 letters do not.
    if (name.size() > kTeamNameMaxCharacters) {
        check.problem = TeamNameProblem::TooLong;
        return check;
    }
    if (showable)
        for (char32_t c : name)
            if (!showable(c)) {
                check.problem = TeamNameProblem::Unshowable;
                return check;
            }
    // Filled on this path alone, which is why a refused check carries an empty name.
    check.name = engine::EncodeUtf8(name);
    return check;
}

std::string_view TeamNameRefusalKey(TeamNameProblem problem) {
    switch (problem) {
        case TeamNameProblem::None:
            return {};
        case TeamNameProblem::Empty:
            return "profile.name.empty";
        case TeamNameProblem::TooLong:
            return "profile.name.toolong";
        case TeamNameProblem::ControlCharacter:
            return "profile.name.control";
        case TeamNameProblem::Unshowable:
        case TeamNameProblem::NotText:
            return "profile.name.unshowable";
    }
    // Reached for a value outside the enumeration, so the caller still gets a message key.
    return "profile.name.unshowable";
}

std::string ShownTeamName(const engine::Scene& scene) {
    return ShownTeamName(scene, scene.services.prefs);
}

std::string ShownTeamName(const engine::Scene& scene, const engine::PreferenceStore* save) {
    // A null save is treated like one without a name and leads to the default.
    if (save) {
        const engine::PreferenceStore& prefs = *save;
        if (prefs.HasKey(kTeamNameKey)) {
            TeamNameCheck check =
                CheckTeamName(prefs.GetString(kTeamNameKey), scene.services.canShowCharacter);
            if (check.Accepted()) return std::move(check.name);
        }
    }
    if (!scene.services.localisation) return std::string(kDefaultTeamNameKey);
    return scene.services.localisation->Get(kDefaultTeamNameKey);
}

bool HasSavedTeamName(const engine::Scene& scene) {
    // The pointer is tested first, so Prefs() is not called in a scene without a store.
    return scene.services.prefs && scene.Prefs().HasKey(kTeamNameKey);
}

}  // namespace game
