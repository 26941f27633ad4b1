#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/league/LocalizedLabels.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class RankRow;
struct TeamSO;

// One place of the ranks table.
struct RankEntry {
    const TeamSO* team = nullptr;  // null for the club itself
    long long power = 0;
};

// The ranks panel: the club among the current league's teams by what it has achieved (above
// every team it has beaten), its own row marked, and the trophy league it stands in. It follows the
// club's team power, the league and the trophies as they change, and the language.
class LeagueRanks : public engine::Component {
  public:
    // The row template, cloned once per place under rowsParent.
    RankRow* rowTemplate = nullptr;
    engine::SceneObject* rowsParent = nullptr;
    engine::Text* leagueText = nullptr;
    engine::Text* trophyLeagueText = nullptr;

    static void Describe(engine::Fields<LeagueRanks>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame(float dt) override;
    void OnDestroy() override;

    // Builds the table again from the current league, team power and trophies.
    void Rebuild();

    // The places by what the club has achieved in its league: the teams it has not beaten
    // yet above it, the top of the ladder first, then the club (a null team), then the teams
    // it has beaten (`beaten`: the ladder position), the last beaten first. A champion stands
    // above every team.
    static std::vector<RankEntry> Rank(const std::vector<const TeamSO*>& teams, long long club,
                                       int beaten, bool champion);

    // The table's rows, in place order.
    const std::vector<RankRow*>& Rows() const { return rows; }

  private:
    struct Shown {
        long long power = -1;
        int league = 0;
        int level = 0;
        int trophies = 0;
        bool operator==(const Shown&) const = default;
    };
    Shown Current() const;

    LocalizedLabels texts;
    std::vector<RankRow*> rows;
    Shown shown;
    bool built = false;
    // A renamed club's row is written again.
    engine::Connection nameChanged;
};

}  // namespace game
