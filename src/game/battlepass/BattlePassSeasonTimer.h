#pragma once

#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace engine {
class PreferenceStore;
class Text;
}  // namespace engine

namespace game {

class BattlePassSystem;

// The season clock of the battle pass: whether the season still runs, the time left on a
// label, and the end of the season when the clock reaches it. The clock ("LastPlayedTime")
// is the latest moment the pass has counted: the later of itself and the wall clock, read at
// a launch and at every 10-second tick, so that a wall clock set back never moves it back; in
// test mode a clock that moves 10 seconds per tick and by the hours added. The time left is
// counted from the season's start at the earliest, so it never shows more than the season.
class BattlePassSeasonTimer : public engine::Component {
  public:
    using TimePoint = std::chrono::sys_seconds;

    engine::Text* timerText = nullptr;
    BattlePassSystem* battlePassSystem = nullptr;
    TimePoint lastPlayedTime;

    static constexpr double kTickSeconds = 10;

    static void Describe(engine::Fields<BattlePassSeasonTimer>& f);

    // Saves the clock when the game is sent to the background.
    void OnPause(bool paused) override;

    // Keeps the controller and loads the clock: a clock that is missing or unreadable starts
    // now; the timer then goes on from it, or shows the season as ended, from this frame.
    void Initialize(BattlePassSystem& system);
    // Starts the clock for a season that begins at PassClock().
    void StartSeason();
    // The moment a season started now begins: the later of the wall clock and the pass's
    // clock (as held or as saved), or the wall clock in test mode.
    TimePoint PassClock(bool testMode) const;
    // The pass's clock now: the held clock brought up to the wall clock if that is later (the
    // wall clock in test mode). It never moves back while the game runs; the tick saves it.
    TimePoint Clock(bool testMode);
    // Resumes from the saved clock, or shows the season as ended (without the event).
    void ConfigureTimer();
    // Moves the clock forward while the season runs.
    void AddHours(int hours);
    // Deletes the saved clock.
    void ResetData();
    bool SeasonIsActive() const { return seasonIsActive; }
    // The season's end minus the clock, the clock taken no earlier than the season's start.
    std::chrono::seconds TimeLeft() const;
    // Writes the label again in the player's language.
    void RefreshText();

  private:
    engine::PreferenceStore& Prefs() const;
    TimePoint Now() const;
    void LoadLastPlayedTime();
    void SaveLastPlayedTime();
    void UpdateTimerText();
    // The end reached during play: the label, the tick stops, the controller hears of it.
    void SeasonEnd();
    void SeasonHasEnded();
    void StartTick();
    engine::Routine Tick();

    bool seasonIsActive = false;
};

}  // namespace game
