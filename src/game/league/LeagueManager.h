#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "game/league/LocalizedLabels.h"

namespace engine {
class Image;
class PreferenceStore;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

struct TeamSO;
class TeamButton;

// The league ladders: the club plays one league at a time (Bronze, Silver, Gold, Platinum,
// Diamond, then Master), each a ladder of authored teams in which a team becomes playable once
// every team before it has been beaten. Keeps the ladder position ("Level") and the league number
// ("league"), builds the list of team buttons, and moves the club up after each first win.
// Completing the last league makes the club its champion: the list stays, every team playable.
// A league newly offered is explained once, over its list, when the list is first shown.
class LeagueManager : public engine::Component {
  public:
    static inline LeagueManager* instance = nullptr;
    // The ladder fields a scene can fill, league1teams to league6teams.
    static constexpr int kLeagueLadders = 6;

    // The ladders in league order; the leagues end at the first empty one.
    std::vector<const TeamSO*> league1teams;
    std::vector<const TeamSO*> league2teams;
    std::vector<const TeamSO*> league3teams;
    std::vector<const TeamSO*> league4teams;
    std::vector<const TeamSO*> league5teams;
    std::vector<const TeamSO*> league6teams;
    // The row template, cloned once per team.
    TeamButton* playButton = nullptr;
    engine::SceneObject* teamsButtonsParent = nullptr;
    // One slot per ladder position: the button of team i goes into slot i.
    std::vector<engine::SceneObject*> levelButtonParents;
    int currentLevel = 0;
    int currentLeague = 1;
    // The look of a playable team's button.
    std::string leagueTeamImage;
    engine::Text* leagueTitleText = nullptr;
    // The card that explains a league the club has newly entered, over the league list: its
    // title and text (from the sheets, by league number), its emblem tinted in the league's
    // colour (leagueColors, by league number from 1) and its button, which calls
    // CloseTierIntro.
    engine::SceneObject* tierIntroPanel = nullptr;
    engine::Text* tierIntroTitleText = nullptr;
    engine::Text* tierIntroBodyText = nullptr;
    engine::Image* tierIntroEmblem = nullptr;
    std::vector<engine::Color> leagueColors;

    static void Describe(engine::Fields<LeagueManager>& f);

    void OnCreate() override;
    void OnStart() override;
    // Shows the explanation of a newly entered league once its list is in view.
    void OnFrame(float dt) override;
    void OnDestroy() override;

    // Whether the league the club plays has yet to be explained: every league after the
    // first, until its card has been closed once.
    bool TierIntroDue();
    // Shows the explanation of the current league (when one is due).
    void ShowTierIntro();
    // The explanation's button: hides it and records the league as explained.
    void CloseTierIntro();
    bool TierIntroShown() const;

    // The saved ladder position (0 when missing), also kept in currentLevel.
    int GetLevel();
    // The saved league number (1 when missing), also kept in currentLeague.
    int GetLeagueLevel();
    // The ladder of the current league. A league number past the last authored ladder plays
    // the last one, a number below 1 the first.
    const std::vector<const TeamSO*>& GetTeams();
    // The league whose ladder GetTeams gives: the saved number kept inside the authored ones.
    int PlayedLeague();
    // Whether the club has completed the last league.
    bool IsChampion();
    // The localisation key of the league's title: its name, or its champion's title once the
    // last league is complete.
    std::string TitleKey();
    // The same title for the club another save holds (a save code about to be imported).
    std::string TitleKeyOf(const engine::PreferenceStore& save) const;
    // Rebuilds the button list for the ladder and sets the title of the current league.
    void SpawnTeams(const std::vector<const TeamSO*>& teams);
    void SpawnTeam(int index, engine::SceneObject* levelButtonParent,
                   const std::vector<const TeamSO*>& teams);
    // A team button was pressed: opens the match against that team.
    void TeamButtonCallback(int index);
    // Records one more first win in the current league, entering the next league when this
    // one is complete.
    void SetLevel();

    // The number of authored leagues: the ladders up to the first empty one (at least 1).
    int LeagueCount() const;
    // The ladder of league n (1 for the first); an empty one past the authored leagues.
    const std::vector<const TeamSO*>& Ladder(int league) const;

  private:
    engine::PreferenceStore& Prefs() const;
    // A save whose league is complete while a later league exists (one kept from before the
    // later leagues were authored) enters the next league at its first team.
    void EnterLeagueAfterCompletedOnes();
    // Whether the club of the save has completed the last league.
    bool ChampionIn(const engine::PreferenceStore& save) const;
    void ShowTitle();

    LocalizedLabels texts;
    // The list's button presses, dropped when the list is rebuilt.
    std::vector<engine::Connection> rowPresses;
    // Writes the prices and prizes again in a newly chosen number style.
    engine::Connection notationConnection;
};

}  // namespace game
