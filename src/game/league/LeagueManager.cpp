/*
 * Keeps the club's place as two saved numbers, the league and the position in its ladder, and
 * builds the team buttons from them. Decisions read the numbers from the preference store again
 * each time, and currentLevel and currentLeague only mirror the latest read or write. Starting
 * first moves a finished club into the next league, then builds the list. A press on a row hands
 * its ladder index to MatchManager, while SetLevel records a win and rebuilds the list when a
 * ladder is finished. Separately, each frame checks whether the card for a new league should
 * appear over the list.
 */
#include "game/league/LeagueManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Singleton.h"
#include "game/economy/DoubleUtilities.h"
#include "game/league/MatchManager.h"
#include "game/league/SaveKeys.h"
#include "game/league/TeamButton.h"
#include "game/league/TeamSO.h"

namespace game {

void LeagueManager::Describe(engine::Fields<LeagueManager>& f) {
    f.Assets("league1teams", &LeagueManager::league1teams);
    f.Assets("league2teams", &LeagueManager::league2teams);
    f.Assets("league3teams", &LeagueManager::league3teams);
    f.Assets("league4teams", &LeagueManager::league4teams);
    f.Assets("league5teams", &LeagueManager::league5teams);
    f.Assets("league6teams", &LeagueManager::league6teams);
    f.Ref("playButton", &LeagueManager::playButton);
    f.Ref("teamsButtonsParent", &LeagueManager::teamsButtonsParent);
    f.Ref("levelButtonParents", &LeagueManager::levelButtonParents);
    f.File("leagueTeamImage", &LeagueManager::leagueTeamImage, "sprites");
    f.Ref("leagueTitleText", &LeagueManager::leagueTitleText);
    f.Ref("tierIntroPanel", &LeagueManager::tierIntroPanel);
    f.Ref("tierIntroTitleText", &LeagueManager::tierIntroTitleText);
    f.Ref("tierIntroBodyText", &LeagueManager::tierIntroBodyText);
    f.Ref("tierIntroEmblem", &LeagueManager::tierIntroEmblem);
    f.Value("leagueColors", &LeagueManager::leagueColors);
    f.Method("CloseTierIntro", &LeagueManager::CloseTierIntro);
    f.Method("TeamButtonCallback", &LeagueManager::TeamButtonCallback);
    f.Method("SetLevel", &LeagueManager::SetLevel);
}

engine::PreferenceStore& LeagueManager::Prefs() const {
    return GetScene().Prefs();
}

// A second instance fails the claim and leaves before it attaches labels or listens for anything.
// OnStart and OnFrame test `instance` for the same reason, so the extra one stays idle.
void LeagueManager::OnCreate() {
    if (!ClaimInstance(*this)) return;
    texts.Attach(GetScene());
    // Rows hold their prices as finished strings, so a new notation needs the rows built again.
    // The handler captures `this`, which is why OnDestroy disconnects it.
    notationConnection = DoubleUtilities::onNotationChanged.Add([this] { SpawnTeams(GetTeams()); });
}

void LeagueManager::OnStart() {
    if (instance != this) return;
    // Has to come before the reads and the spawn: it can change both saved numbers, and the list
    // would otherwise show the finished ladder.
    EnterLeagueAfterCompletedOnes();
    GetLevel();
    GetLeagueLevel();
    SpawnTeams(GetTeams());
    engine::Log::Info("{}", currentLevel);
    engine::Log::Info("{}", currentLeague);
}

void LeagueManager::OnFrame(float) {
    if (instance != this || !tierIntroPanel || TierIntroShown()) return;
    // Over the list itself: not over a match or its result, which tells of the promotion.
    const engine::SceneObject* list = tierIntroPanel->Parent();
    // The card is inactive at this point, so its parent is asked whether the list is really in
    // view.
    if (!list || !list->ActiveInHierarchy()) return;
    if (const MatchManager* match = MatchManager::instance;
        match && match->matchPanel && match->matchPanel->ActiveInHierarchy())
        return;
    if (TierIntroDue()) ShowTierIntro();
}

// The saved intro number is the league whose card was last closed, 1 when missing, so league 1 is
// never due. A club in league 3 with 1 stored gets only the card of league 3; closing it stores 3,
// and league 2 is not explained afterwards.
bool LeagueManager::TierIntroDue() {
    const int league = PlayedLeague();
    return league >= 2 && Prefs().GetInt(kLeagueIntroKey, 1, 1, INT32_MAX) < league;
}

bool LeagueManager::TierIntroShown() const {
    return tierIntroPanel && tierIntroPanel->ActiveSelf();
}

void LeagueManager::ShowTierIntro() {
    if (!tierIntroPanel || !TierIntroDue()) return;
    const std::string league = std::to_string(PlayedLeague());
    texts.Set(tierIntroTitleText, "league.intro.title." + league);
    texts.Set(tierIntroBodyText, "league.intro.body." + league);
    // Leagues count from 1 and colours from 0, so league 2 takes leagueColors[1]. With too few
    // colours the emblem keeps the one it has.
    const auto colour = static_cast<size_t>(PlayedLeague() - 1);
    if (tierIntroEmblem && colour < leagueColors.size())
        tierIntroEmblem->color = leagueColors[colour];
    tierIntroPanel->SetActive(true);
}

void LeagueManager::CloseTierIntro() {
    if (!tierIntroPanel || !tierIntroPanel->ActiveSelf()) return;
    tierIntroPanel->SetActive(false);
    const int league = PlayedLeague();
    // Written only when it rises, so closing a card never marks an explained league as new again.
    if (Prefs().GetInt(kLeagueIntroKey, 1, 1, INT32_MAX) < league)
        Prefs().SetInt(kLeagueIntroKey, league);
}

void LeagueManager::OnDestroy() {
    texts.Detach();
    notationConnection.Disconnect();
    ReleaseInstance(*this);
}

int LeagueManager::GetLevel() {
    // A position below the first team would leave no team playable.
    currentLevel = Prefs().GetInt(kLevelKey, 0, 0, INT32_MAX);
    return currentLevel;
}

int LeagueManager::GetLeagueLevel() {
    currentLeague = Prefs().GetInt(kLeagueKey, 1, 1, INT32_MAX);
    return currentLeague;
}

// Reads the save again, so currentLeague is refreshed too and can differ from the result: with
// three ladders and 5 saved, currentLeague is 5 and this gives 3.
int LeagueManager::PlayedLeague() {
    return std::clamp(GetLeagueLevel(), 1, LeagueCount());
}

int LeagueManager::LeagueCount() const {
    // The first ladder counts even when empty, which keeps the clamps to 1..LeagueCount() valid.
    // With ladders 1, 2 and 4 filled the count stops at 2, and ladder 4 is unreachable.
    int count = 1;
    while (count < kLeagueLadders && !Ladder(count + 1).empty()) ++count;
    return count;
}

const std::vector<const TeamSO*>& LeagueManager::Ladder(int league) const {
    static const std::vector<const TeamSO*> none;
    switch (league) {
        case 1:
            return league1teams;
        case 2:
            return league2teams;
        case 3:
            return league3teams;
        case 4:
            return league4teams;
        case 5:
            return league5teams;
        case 6:
            return league6teams;
        default:
            return none;
    }
}

// In a ladder of 10 teams, position 10 moves on and position 9 stays. After a move the position is
// 0 and the new ladder has teams, so the next pass returns.
void LeagueManager::EnterLeagueAfterCompletedOnes() {
    for (;;) {
        const int saved = GetLeagueLevel();
        const int league = PlayedLeague();
        // A league number past the authored ones already means the last one is complete.
        if (saved != league || league >= LeagueCount()) return;
        const int size = static_cast<int>(Ladder(league).size());
        // Without the size test, an empty first ladder would count as complete at position 0.
        if (size == 0 || GetLevel() < size) return;
        engine::Log::Info("League {} was complete: the club enters league {}", league, league + 1);
        Prefs().SetInt(kLeagueKey, league + 1);
        Prefs().SetInt(kLevelKey, 0);
    }
}

const std::vector<const TeamSO*>& LeagueManager::GetTeams() {
    const int saved = GetLeagueLevel();
    const int played = PlayedLeague();
    if (saved != played)
        engine::Log::Warning("Saved league {} has no ladder; league {} is played", saved, played);
    return Ladder(played);
}

bool LeagueManager::IsChampion() {
    // Read again, as the game's own counters.
    GetLeagueLevel();
    GetLevel();
    return ChampionIn(Prefs());
}

// Two states count as champion: a league number past the last ladder, whatever the position, or
// the last league with a position equal to its size or more. It reads only the given save and
// leaves the current counters alone.
bool LeagueManager::ChampionIn(const engine::PreferenceStore& save) const {
    const int saved = save.GetInt(kLeagueKey, 1, 1, INT32_MAX);
    if (saved > LeagueCount()) return true;
    const int played = std::clamp(saved, 1, LeagueCount());
    const std::vector<const TeamSO*>& ladder = Ladder(played);
    return played == LeagueCount() && !ladder.empty() &&
           save.GetInt(kLevelKey, 0, 0, INT32_MAX) >= static_cast<int>(ladder.size());
}

std::string LeagueManager::TitleKey() {
    return TitleKeyOf(Prefs());
}

std::string LeagueManager::TitleKeyOf(const engine::PreferenceStore& save) const {
    const int played = std::clamp(save.GetInt(kLeagueKey, 1, 1, INT32_MAX), 1, LeagueCount());
    return (ChampionIn(save) ? "league.champion." : "league.title.") + std::to_string(played);
}

void LeagueManager::ShowTitle() {
    texts.Set(leagueTitleText, TitleKey());
}

// `teams` should be the ladder of the played league, because the title, the playable state and the
// beaten marks come from the save and not from this argument.
void LeagueManager::SpawnTeams(const std::vector<const TeamSO*>& teams) {
    if (levelButtonParents.size() < teams.size())
        engine::Log::Error(
            "The league list has {} slots for {} teams: the last teams are not shown",
            levelButtonParents.size(), teams.size());
    rowPresses.clear();
    for (size_t i = 0; i < teams.size() && i < levelButtonParents.size(); ++i) {
        engine::SceneObject* slot = levelButtonParents[i];
        // A null slot is skipped without shifting the others. The loop below relies on Destroy
        // taking the child out of the slot at once.
        if (!slot) continue;
        while (slot->ChildCount() > 0) slot->Child(slot->ChildCount() - 1)->Destroy();
        SpawnTeam(static_cast<int>(i), slot, teams);
    }
    ShowTitle();
}

void LeagueManager::SpawnTeam(int index, engine::SceneObject* levelButtonParent,
                              const std::vector<const TeamSO*>& teams) {
    if (!playButton || !levelButtonParent) return;
    FAIL_IF(index < 0 || index >= static_cast<int>(teams.size()) || !teams[index], Error,
            "The ladder has no team {}", index);
    engine::SceneObject& row = GetScene().Clone(playButton->Object(), *levelButtonParent);
    row.SetActive(true);
    auto* button = row.Get<TeamButton>();
    const TeamSO& team = *teams[index];
    const int level = GetLevel();
    // Once the last league is complete every team stays playable.
    const bool playable = index <= level || IsChampion();
    if (engine::Button* press = button->GetPlayButton()) {
        press->interactable = playable;
        rowPresses.push_back(press->onClick.Add([this, index] { TeamButtonCallback(index); }));
    }
    if (playable && !leagueTeamImage.empty())
        if (auto* image = row.Get<engine::Image>()) image->sprite = leagueTeamImage;
    // The entry price and the prize are gold: idle notation, as every amount of gold.
    const engine::Culture& culture = GetScene().GetCulture();
    // The beaten mark has its own saved key per league and team, so it does not follow from the
    // position.
    button->ShowBeaten(Prefs().HasKey(WonKey(PlayedLeague(), index)));
    button->Config(team.teamLogo, team.teamName, std::to_string(team.TotalGen()),
                   DoubleUtilities::ToIdleNotation(team.teamPrice, culture),
                   DoubleUtilities::ToIdleNotation(team.victoryTrophy, culture));
}

void LeagueManager::TeamButtonCallback(int index) {
    FAIL_IF(!MatchManager::instance, Error,
            "No MatchManager: the match against team {} cannot open", index);
    MatchManager::instance->PlayMatch(index);
}

void LeagueManager::SetLevel() {
    // Stops the position from growing past the last ladder when a champion wins again.
    FAIL_IF(IsChampion(), Info, "The last league is already complete; the ladder stays");
    const int league = PlayedLeague();
    const int level = GetLevel() + 1;
    currentLevel = level;
    Prefs().SetInt(kLevelKey, level);
    // A win inside the ladder ends here, without rebuilding the list. In a ladder of 10, going
    // from 4 to 5 returns, while 9 to 10 continues below.
    if (level < static_cast<int>(Ladder(league).size())) return;
    if (league < LeagueCount()) {
        currentLeague = league + 1;
        Prefs().SetInt(kLeagueKey, currentLeague);
        currentLevel = 0;
        Prefs().SetInt(kLevelKey, 0);
    } else {
        // The last league has no next one: the club is its champion and the ladder stays
        // complete, every team playable again.
        engine::Log::Info("League {} complete: the club is its champion", league);
    }
    // GetTeams reads the league just saved, so this shows the new ladder, or the same one fully
    // playable for a champion.
    SpawnTeams(GetTeams());
}

}  // namespace game
