#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
class Scene;
}  // namespace engine

namespace game {

// Why a club name is refused.
enum class TeamNameProblem {
    None,
    Empty,             // nothing left once the spaces around it are gone
    TooLong,           // more than kTeamNameMaxCharacters characters
    ControlCharacter,  // a tab, a line break or another control character
    Unshowable,        // a character the game's font has no picture for
    NotText,           // bytes that are not UTF-8 text
};

struct TeamNameCheck {
    std::string name;  // the trimmed name; empty when refused
    TeamNameProblem problem = TeamNameProblem::None;
    bool Accepted() const { return problem == TeamNameProblem::None; }
};

inline constexpr std::size_t kTeamNameMaxCharacters = 20;
// The localisation key of the name a club has until the player gives it one.
inline constexpr std::string_view kDefaultTeamNameKey = "profile.name.default";

// Whether the game's font can draw a character; an empty check lets every character through.
using CharacterCheck = std::function<bool(char32_t)>;

// Trims the spaces around a typed name and checks it: 1 to 20 characters (code points, so a
// Turkish letter counts once), no control character, nothing the font cannot show.
TeamNameCheck CheckTeamName(std::string_view typed, const CharacterCheck& showable = {});

// The localisation key of the message that tells the player why a name was refused; empty
// for an accepted name.
std::string_view TeamNameRefusalKey(TeamNameProblem problem);

// The club's name as every screen shows it: the saved "TeamName" when it keeps the rules,
// otherwise the default name in the current language (the key itself in a scene without
// localisation). A saved name that breaks the rules is left in the save as it is.
std::string ShownTeamName(const engine::Scene& scene);
// The same for the club another save holds (a save code about to be imported), in the scene's
// language and font.
std::string ShownTeamName(const engine::Scene& scene, const engine::PreferenceStore* save);
// Whether the club has saved a name of its own, kept or not; false in a scene without a save.
bool HasSavedTeamName(const engine::Scene& scene);

}  // namespace game
