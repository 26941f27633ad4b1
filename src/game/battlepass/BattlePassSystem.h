#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "game/battlepass/SeasonData.h"

namespace engine {
class PreferenceStore;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace game {

class BattlePassBadger;
class BattlePassSeasonTimer;
class BattlePassSlider;
class BattlePassUI;
class LevelContainer;
class RewardContainer;

// The seasonal battle pass. Holds the seasons and the one in play, the pass level and the XP
// of the season; builds one column per day (a golden box, the day label, a normal box),
// unlocks one day on both tracks per level, records and pays claims, starts seasons, and
// reports claims and season ends. Works with the season timer, the XP bar, the badge and the
// panel's visibility on the same object.
//
// Level L (1 to the number of days n) unlocks days 0 to L - 1. The pass moves from L to L + 1
// once the season's XP reaches r(0) + ... + r(L), r being each day's requiredXp; the bar
// shows the XP beyond r(0) + ... + r(L - 1) against r(L).
class BattlePassSystem : public engine::Component {
  public:
    using TimePoint = std::chrono::sys_seconds;
    // The date-time of "not known".
    static constexpr TimePoint kMinTime =
        TimePoint{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};
    // The dates the pass reads back as a season's or its clock's (a four-digit year from
    // 2000); one outside them was never written by a working clock.
    static constexpr TimePoint kEarliestDate{
        std::chrono::sys_days{std::chrono::year{2000} / 1 / 1}};
    static constexpr TimePoint kLatestDate =
        TimePoint{std::chrono::sys_days{std::chrono::year{10000} / 1 / 1}} -
        std::chrono::seconds(1);
    static bool PlausibleDate(TimePoint t) { return t >= kEarliestDate && t <= kLatestDate; }
    // A time brought into those dates before the pass saves it, so that every time it writes
    // is one it reads back (a long season's end, hours added on the test clock).
    static TimePoint Savable(TimePoint t) { return std::clamp(t, kEarliestDate, kLatestDate); }

    static inline BattlePassSystem* instance = nullptr;

    // The season clock runs only while the game runs, and a warning says so at creation.
    bool TestMode = false;
    // The scrolling content that holds the three rows; its width follows the days.
    engine::RectTransform* mainScroll = nullptr;
    BattlePassSlider* slider = nullptr;
    BattlePassSeasonTimer* seasonTimer = nullptr;
    BattlePassBadger* badger = nullptr;
    BattlePassUI* ui = nullptr;
    // Played in order, then from the first again.
    std::vector<const Season*> seasons;
    const SpriteCorrespondance* spriteData = nullptr;
    // The picture of a gift's box (a gift stands for the Fans kind, which keeps its own).
    std::string giftSprite;
    // Null while the stored season index names no season.
    const Season* currentSeason = nullptr;
    TimePoint seasonStart = kMinTime;
    TimePoint seasonEnd = kMinTime;
    std::vector<RewardContainer*> goldenRewardContainers;
    std::vector<RewardContainer*> rewardContainers;
    engine::SceneObject* goldenRewardsParent = nullptr;
    engine::SceneObject* levelsParent = nullptr;
    engine::SceneObject* rewardsParent = nullptr;
    RewardContainer* goldenRewardTemplate = nullptr;
    LevelContainer* levelTemplate = nullptr;
    RewardContainer* rewardTemplate = nullptr;
    bool shouldInitialize = false;
    int level = 0;
    // The season's XP: it only grows within a season.
    int xp = 0;
    // Starts the first season as soon as the intro tutorial has been seen, when no season
    // was ever started on this device.
    bool startFirstSeasonAfterTutorial = false;
    // The most levels one day's XP can raise the pass by (0: no limit). XP beyond it that day
    // is not counted.
    int maxLevelsPerDay = 0;
    // "Today's XP is full", shown while the day's limit holds the XP back.
    engine::SceneObject* dailyLimitNotice = nullptr;

    // A box was claimed (and paid): the controller and a copy of the box's reward.
    static inline engine::Event<BattlePassSystem&, const CompoundReward&> onRewardClaimed;
    // The season timer reached the season's end during play.
    static inline engine::Event<BattlePassSystem&> onSeasonEnded;

    static void Describe(engine::Fields<BattlePassSystem>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame(float dt) override;
    void OnDestroy() override;

    // --- Class-wide operations, on the live copy
    static void Show();
    static void Hide();
    // Starts the current season now: level 1, XP 0, no claims.
    static void StartSeason();
    // Moves to the next season of the list (the first after the last) and starts it.
    static void StartNextSeason();
    static void AddXp(int amount);
    // Moves the season clock forward by whole hours.
    static void AddTime(int hours);
    // Deletes the pass's saved data and rebuilds the pass.
    static void ResetData();

    // --- Boxes
    // Records and pays the box's reward; false when the claim is refused (said on screen) or
    // the box was already claimed (which pays nothing).
    bool ClaimReward(RewardContainer& rewardContainer);
    // Whether the box's day is recorded as claimed.
    bool IsClaimed(const RewardContainer& rewardContainer) const;
    // Unlocked days whose box on either track has not been claimed.
    int UnclaimedRewardCount() const;

    // --- State
    // The season timer is not running, or every day is unlocked.
    bool HasCompletedSeason() const;
    // The season has ended (and waits for its unclaimed rewards to be seen).
    bool SeasonEnded() const;
    // What the pass button's badge shows: a reward is claimable or a season has ended.
    bool NeedsAttention() const;
    // XP earned since the season ended, kept for the next season.
    int CarriedXp() const;
    // The player's calendar day (local time) by the pass's clock, as days since 1970-01-01:
    // a wall clock set back does not take it back.
    int LocalDay() const;
    // The season's XP that today's limit of levels allows; INT_MAX with no limit.
    int DailyXpLimit();
    // The running season takes no more XP today: the day's limit is reached.
    bool TodaysXpFull();
    // The season timer reports the end of the season.
    void EndSeason();
    // Whether the pass has been built for a season in this run.
    bool IsBuilt() const { return built; }
    bool SeasonRunning() const;
    std::string GetRewardTypeSprite(RewardType rewardType) const;
    // The picture of a box: the gift's for a gift, else its kind's.
    std::string GetRewardSprite(const CompoundReward& reward) const;
    TimePoint GetSeasonEnd() const { return seasonEnd; }
    const Season* GetCurrentSeason() const { return currentSeason; }
    int GetLevel() const { return level; }
    int GetXp() const { return xp; }
    int DayCount() const;

    // --- Texts in the player's language
    std::string Text(std::string_view key) const;
    std::string GiftText() const;
    std::string RewardKindName(RewardType type) const;
    std::string RewardText(const CompoundReward& reward) const;
    std::string AmountText(const Reward& reward) const;

    // The relative XP at the current level, and whether it reaches the next level.
    float GetRelativeXp(const Season& season, bool& shouldLevelUp) const;
    float GetRelativeXp(const Season& season) const;

  private:
    engine::PreferenceStore& Prefs() const;
    void TestModeWarning();
    void StoreComponents();
    void LoadCurrentSeason();
    void LoadSeasonDates();
    // Holds the loaded dates to each other and to the season's length, and mends them.
    void ValidateSeasonDates();
    // The end of the season noticed (at a launch or by the tick): the next season starts at
    // once, or once the old season's unclaimed rewards have been seen.
    void FollowSeasonEnd();
    void AddCarriedXp();
    // Opens every level the season's XP reaches (an XP gain opens one at most).
    void CatchUpLevels();
    // Starts the day's count of levels at the current level.
    void StartXpDay(int today);
    void Initialize();
    void LoadData();
    void InitializeComponents();
    void InitializeSlider();
    void InitializeDay(int dayIndex, const Day& day);
    engine::Routine InitializeMainScroll(int days);
    void ClearBoxes();
    void AddXpAmount(int amount);
    void XpChangedCallback();
    void LevelUp();
    void MaxLevelReached();
    void UnlockCurrentReward();
    // Holds and saves the season's dates, each brought into the dates the pass reads back.
    void SetSeasonDates(TimePoint start, TimePoint end);
    void SaveLevel();
    void SaveXp(bool reset);
    void ResetRewardStates();
    void StartSeasonNow();
    void StartNextSeasonNow();
    void ResetDataNow();
    // The box's day index on its track, or -1 for a box the pass did not build.
    int DayIndexOf(const RewardContainer& rewardContainer) const;
    float RequiredXp(int dayIndex) const;
    void RefreshTexts();
    void ShowRefusal(const std::string& key);

    bool built = false;
    bool waitingForTutorial = false;
    // The pass panel has been shown since the season ended.
    bool endedSeasonSeen = false;
    int languageListener = 0;
};

}  // namespace game
