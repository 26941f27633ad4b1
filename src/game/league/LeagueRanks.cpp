/*
 * Keeps a ranks table on screen in step with the club's progress by comparing a snapshot of power,
 * league, level and trophies every frame. OnFrame takes a fresh snapshot with Current and calls
 * Rebuild when it differs from the stored one or when the built flag was cleared. Rebuild stores
 * the snapshot, throws the old rows away, gets the order of places from Rank and clones one row
 * for each entry. The labels are attached in OnCreate, before OnStart writes the first texts
 * through them.
 */
#include "game/league/LeagueRanks.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/economy/DataManager.h"
#include "game/league/ClubName.h"
#include "game/league/EventMatch.h"
#include "game/league/LeagueManager.h"
#include "game/league/RankRow.h"
#include "game/league/SaveKeys.h"
#include "game/league/TeamSO.h"
#include "game/profile/TeamLogoController.h"
#include "game/profile/TeamName.h"

namespace game {

void LeagueRanks::Describe(engine::Fields<LeagueRanks>& f) {
    f.Ref("rowTemplate", &LeagueRanks::rowTemplate);
    f.Ref("rowsParent", &LeagueRanks::rowsParent);
    f.Ref("leagueText", &LeagueRanks::leagueText);
    f.Ref("trophyLeagueText", &LeagueRanks::trophyLeagueText);
    f.Method("Rebuild", &LeagueRanks::Rebuild);
}

void LeagueRanks::OnCreate() {
    texts.Attach(GetScene());
    // A new name changes nothing in the snapshot, so the flag is cleared instead. The rebuild then
    // waits for the next OnFrame, and several renames in one frame cost a single rebuild.
    nameChanged = TeamLogoController::onTeamNameChanged.Add([this] { built = false; });
}

void LeagueRanks::OnStart() {
    Rebuild();
}

void LeagueRanks::OnFrame(float) {
    // The eleven, the ladder and the trophies change from many places; the table follows
    // whatever they hold at the end of a frame in which they moved.
    if (!built || Current() != shown) Rebuild();
}

void LeagueRanks::OnDestroy() {
    texts.Detach();
    // The callback captures this, so it must not outlive the component.
    nameChanged.Disconnect();
}

LeagueRanks::Shown LeagueRanks::Current() const {
    const engine::PreferenceStore& prefs = GetScene().Prefs();
    Shown now;
    now.power = DataManager::instance ? DataManager::instance->totalTeamGen : 0;
    now.league = prefs.GetInt(kLeagueKey, 1);
    now.level = prefs.GetInt(kLevelKey, 0);
    now.trophies = prefs.GetInt(kTrophyKey, 0);
    return now;
}

// The ladder runs from weakest place at index 0 upwards, and power is only carried along, not
// sorted by. With four teams and beaten at 1 the order is teams 3, 2, 1, the club, then team 0.
std::vector<RankEntry> LeagueRanks::Rank(const std::vector<const TeamSO*>& teams, long long club,
                                         int beaten, bool champion) {
    std::vector<RankEntry> entries;
    const int count = static_cast<int>(teams.size());
    // Clamping keeps both loops inside the list. For a champion below equals count, so the first
    // loop adds nothing and the club comes first.
    const int below = champion ? count : std::clamp(beaten, 0, count);
    for (int i = count - 1; i >= below; --i)
        if (teams[i]) entries.push_back({teams[i], teams[i]->TotalGen()});
    entries.push_back({nullptr, club});
    for (int i = below - 1; i >= 0; --i)
        if (teams[i]) entries.push_back({teams[i], teams[i]->TotalGen()});
    return entries;
}

void LeagueRanks::Rebuild() {
    // Stored before the early return, so a table that cannot be built is not tried again every
    // frame, only after the next change or rename.
    shown = Current();
    built = true;
    LeagueManager* league = LeagueManager::instance;
    if (!league || !rowTemplate || !rowsParent) return;
    for (RankRow* row : rows) row->Object().Destroy();
    // These are plain pointers to rows that were just destroyed.
    rows.clear();
    // Rows a scene authored under the list go as well: the table is all there is.
    while (rowsParent->ChildCount() > 0) rowsParent->Child(rowsParent->ChildCount() - 1)->Destroy();
    const std::vector<RankEntry> entries =
        Rank(league->GetTeams(), shown.power, league->GetLevel(), league->IsChampion());
    for (size_t i = 0; i < entries.size(); ++i) {
        engine::SceneObject& object = GetScene().Clone(rowTemplate->Object(), *rowsParent);
        object.SetActive(true);
        RankRow* row = object.Get<RankRow>();
        rows.push_back(row);
        const RankEntry& entry = entries[i];
        texts.SetPlain(row->rankText, std::to_string(i + 1));
        texts.SetPlain(row->powerText, std::to_string(entry.power));
        if (entry.team) {
            texts.SetPlain(row->nameText, entry.team->teamName);
            ShowCrest(row->crest, entry.team->teamLogo);
        } else {
            texts.SetPlain(row->nameText, ShownTeamName(GetScene()));
            ShowCrest(row->crest, ClubCrest());
        }
        if (row->clubMarker) row->clubMarker->SetActive(!entry.team);
    }
    texts.Set(leagueText, league->TitleKey());
    // Uses the snapshot's trophies, so the label agrees with the values that OnFrame compares
    // against.
    texts.Set(trophyLeagueText,
              "events.league." + std::to_string(EventMatch::TrophyLeagueOf(shown.trophies)));
}

}  // namespace game
