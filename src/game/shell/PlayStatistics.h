#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace engine {
class PreferenceStore;
}

namespace game {

enum class MatchKind;

// What the club has done, counted as it plays and kept in the save: the time played, the taps,
// matches won and lost by kind, goals for and against, the highest team power, the days played
// and the day counting began. A save from before the statistics starts them at 0 on its first
// start with them. The gold earned by source is the economy's ledger, not counted here.
class PlayStatistics : public engine::Component {
  public:
    // The time played is saved this often (and on a pause, a loss of focus and the end).
    static constexpr double kSaveSeconds = 10;
    // A frame counts at most this long: a machine that slept does not play meanwhile.
    static constexpr double kLongestFrameSeconds = 1;

    static void Describe(engine::Fields<PlayStatistics>& f);

    void OnStart() override;
    void OnFrame(float dt) override;
    void OnPause(bool paused) override;
    void OnFocus(bool hasFocus) override;
    void OnDestroy() override;

    long long PlaySeconds() const;
    int Taps() const;
    int Won(MatchKind kind) const;
    int Lost(MatchKind kind) const;
    int GoalsFor() const;
    int GoalsAgainst() const;
    int BestPower() const;
    int DaysPlayed() const;
    // The local day counting began, in days since 1970-01-01 (today for a damaged one).
    int StartDay() const;
    // Whether counting began on a club founded before the statistics.
    bool FromOldSave() const;

  private:
    engine::PreferenceStore& Store() const;
    int Read(std::string_view key) const;
    void Add(std::string_view key, int by = 1);
    void CountToday();
    void SaveTime();
    void WatchPower();

    std::vector<engine::Connection> connections;
    double unsavedSeconds = 0;  // played since the time was last saved
    double sinceSave = 0;
    long long savedSeconds = 0;
};

}  // namespace game
