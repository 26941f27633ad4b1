#pragma once

#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

class OfflineEarningsUI;

// The passive income earned while the game was away. The last moment the game has seen (each
// second of play, and the loss of focus, pause and quit) is saved as UTC text under
// "LastDateTime", never lower than the moment saved before, so that a crash or a kill counts
// from there too; a clock outside the sane years pays nothing and saves nothing; at start the whole
// seconds since then, with the seconds of an offer not yet claimed, up to maxOfflineSeconds, are
// offered at the current passive income.
class OfflineEarningsManager : public engine::Component {
  public:
    // Looked up at start on this component's own object.
    OfflineEarningsUI* offlineEarningsUI = nullptr;
    // The most seconds paid for one absence; authored.
    int maxOfflineSeconds = 0;
    // The moment of leaving read at start.
    std::chrono::sys_seconds lastDateTime{};

    static void Describe(engine::Fields<OfflineEarningsManager>& f);

    void OnStart() override;
    void OnFrame(float dt) override;
    void OnFocus(bool hasFocus) override;
    void OnPause(bool paused) override;
    // The game closing: the scene goes before the store's last save, so this counts as leaving.
    void OnDestroy() override;

    // Saves the current time under "LastDateTime", unless a later moment is saved already.
    void SaveLastDateTime();
    // The offer was paid: its seconds are forgotten and the time away counts from now.
    void Claimed();
    // The gold earned for `seconds` away at `carrotsPerSecond`: the seconds capped at
    // `maxSeconds`, and nothing for no time or time that ran backwards.
    static double Earnings(double carrotsPerSecond, long long seconds, int maxSeconds);

  private:
    // The latest moment saved under "LastDateTime" (read from the save once).
    std::chrono::sys_seconds latestSaved{};
    bool latestRead = false;
};

}  // namespace game
