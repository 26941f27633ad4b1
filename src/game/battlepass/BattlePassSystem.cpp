/*
 * Runs the battle pass from the saved season, level and XP: it builds a golden box, a level label
 * and a normal box per day, turns XP into levels and pays the boxes claimed. OnCreate reads the
 * season and repairs its dates, OnStart builds, and OnFrame starts the next season once the old
 * one is over. XP comes in through AddXpAmount and goes by XpChangedCallback to LevelUp, which
 * unlocks boxes and moves the bar. `level` is both the number of days opened and the index of the
 * next day to open, while `xp` is the season's total, not the XP within a level. The season timer
 * decides whether the season runs, so it must be set up before the bar is drawn.
 */
#include "game/battlepass/BattlePassSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/IsoTime.h"
#include "engine/text/Localisation.h"
#include "engine/ui/RectTransform.h"
#include "game/battlepass/BattlePassBadger.h"
#include "game/battlepass/BattlePassSeasonTimer.h"
#include "game/battlepass/BattlePassSlider.h"
#include "game/battlepass/BattlePassUI.h"
#include "game/battlepass/LevelContainer.h"
#include "game/battlepass/RewardContainer.h"
#include "game/battlepass/RewardPayout.h"
#include "game/battlepass/SaveKeys.h"
#include "game/common/GameClock.h"
#include "game/common/Screen.h"
#include "game/common/Singleton.h"
#include "game/common/TransformExtensions.h"
#include "game/onboarding/TutorialManager.h"

namespace game {

void BattlePassSystem::Describe(engine::Fields<BattlePassSystem>& f) {
    f.Value("TestMode", &BattlePassSystem::TestMode);
    f.Ref("mainScroll", &BattlePassSystem::mainScroll);
    f.Assets("seasons", &BattlePassSystem::seasons);
    f.Asset("spriteData", &BattlePassSystem::spriteData);
    f.File("giftSprite", &BattlePassSystem::giftSprite, "sprites");
    f.Ref("goldenRewardsParent", &BattlePassSystem::goldenRewardsParent);
    f.Ref("levelsParent", &BattlePassSystem::levelsParent);
    f.Ref("rewardsParent", &BattlePassSystem::rewardsParent);
    f.Ref("goldenRewardTemplate", &BattlePassSystem::goldenRewardTemplate);
    f.Ref("levelTemplate", &BattlePassSystem::levelTemplate);
    f.Ref("rewardTemplate", &BattlePassSystem::rewardTemplate);
    f.Value("startFirstSeasonAfterTutorial", &BattlePassSystem::startFirstSeasonAfterTutorial);
    f.Value("maxLevelsPerDay", &BattlePassSystem::maxLevelsPerDay);
    f.Ref("dailyLimitNotice", &BattlePassSystem::dailyLimitNotice);
}

engine::PreferenceStore& BattlePassSystem::Prefs() const {
    return GetScene().Prefs();
}

// ---------------------------------------------------------------------------------------------
// Life

void BattlePassSystem::OnCreate() {
    // A pass that does not get the instance loads nothing, and OnStart and OnFrame test `instance`
    // again, so a duplicate stays idle.
    if (!ClaimInstance(*this)) return;
    TestModeWarning();
    StoreComponents();
    // The season comes before its dates: ValidateSeasonDates needs its Duration to rebuild a
    // missing or implausible date.
    LoadCurrentSeason();
    LoadSeasonDates();
    ValidateSeasonDates();
    // An end still at kMinTime here was neither read nor rebuilt, so there is no season to resume.
    // OnStart then builds nothing and may wait for the tutorial instead.
    FAIL_IF(seasonEnd == kMinTime, Warning, "No season end found, skipping initialization");
    shouldInitialize = true;
}

void BattlePassSystem::OnStart() {
    if (instance != this) return;
    if (engine::Localisation* loc = GetScene().services.localisation)
        languageListener = loc->AddLanguageListener([this] { RefreshTexts(); });
    if (shouldInitialize)
        Initialize();
    else if (startFirstSeasonAfterTutorial)
        waitingForTutorial = true;
}

void BattlePassSystem::OnFrame(float) {
    if (instance != this) return;
    if (waitingForTutorial) {
        // Asked again each frame until the intro has been seen; until then neither the season's
        // end nor the daily notice is looked at.
        if (!TutorialManager::IntroSeen(Prefs())) return;
        waitingForTutorial = false;
        StartNextSeasonNow();
        return;
    }
    // Goes before the notice, so that the notice already speaks of a season started in this same
    // frame.
    FollowSeasonEnd();
    if (dailyLimitNotice) {
        const bool full = TodaysXpFull();
        // Switched on a change alone, since this runs every frame.
        if (dailyLimitNotice->ActiveSelf() != full) dailyLimitNotice->SetActive(full);
    }
}

void BattlePassSystem::OnDestroy() {
    // 0 stands for no listener. The listener captures `this`, so it must be removed before the
    // component goes.
    if (languageListener != 0) {
        if (engine::Localisation* loc = GetScene().services.localisation)
            loc->RemoveLanguageListener(languageListener);
        languageListener = 0;
    }
    ReleaseInstance(*this);
}

void BattlePassSystem::TestModeWarning() {
    if (TestMode)
        engine::Log::Warning(
            "You are Running the Battle Pass System in Test Mode.\nMake sure to disable Test Mode "
            "before publishing your game.");
}

// The helpers sit on the same object, and any of them may be absent: the rest of the code tests
// each pointer before using it.
void BattlePassSystem::StoreComponents() {
    slider = Object().Get<BattlePassSlider>();
    seasonTimer = Object().Get<BattlePassSeasonTimer>();
    badger = Object().Get<BattlePassBadger>();
    ui = Object().Get<BattlePassUI>();
}

void BattlePassSystem::LoadCurrentSeason() {
    const int count = static_cast<int>(seasons.size());
    const int index = Prefs().GetInt(kSeasonIndexKey, 0);
    int played = index;
    if (count > 0 && (index < 0 || index >= count)) {
        // A damaged index is read as the season it names in the repeating list, so that a
        // running season keeps its level, XP and unclaimed boxes instead of vanishing.
        played = ((index % count) + count) % count;
        engine::Log::Warning("Invalid season index {}: season {} is played", index, played);
        // StartNextSeasonNow reads the stored index, so the corrected one is written back. With 3
        // seasons and a stored -2, season 1 is played and season 2 follows; left at -2, the next
        // would be season 0.
        if (Prefs().HasKey(kSeasonIndexKey)) Prefs().SetInt(kSeasonIndexKey, played);
    }
    if (count == 0 || !seasons[static_cast<size_t>(played)]) {
        engine::Log::Error("Invalid season index...\nSeason could not be loaded");
        currentSeason = nullptr;
        return;
    }
    currentSeason = seasons[static_cast<size_t>(played)];
}

// A date that cannot be parsed leaves its member untouched and is only logged; ValidateSeasonDates
// decides afterwards what to make of it.
void BattlePassSystem::LoadSeasonDates() {
    if (const auto start = engine::ParseIsoUtc(Prefs().GetString(kSeasonStartKey)))
        seasonStart = *start;
    else
        engine::Log::Warning("Failed to parse season start");
    if (const auto end = engine::ParseIsoUtc(Prefs().GetString(kSeasonEndKey)))
        seasonEnd = *end;
    else
        engine::Log::Warning("Failed to parse season end");
}

void BattlePassSystem::ValidateSeasonDates() {
    engine::PreferenceStore& prefs = Prefs();
    // No season was ever started here (or the pass was reset): nothing to hold.
    if (!prefs.HasKey(kSeasonStartKey) && !prefs.HasKey(kSeasonEndKey)) return;
    if (!currentSeason) return;
    // In hours, and at least one, so that a rebuilt end lies after its start.
    const auto length = std::chrono::hours(std::max(1, currentSeason->Duration));
    const bool startRead = seasonStart != kMinTime && PlausibleDate(seasonStart);
    const bool endRead = seasonEnd != kMinTime && PlausibleDate(seasonEnd);
    // A span shorter than the season's length is accepted, a longer one is not. With a Duration of
    // 720, saved dates 700 hours apart stay, while dates 800 hours apart keep the start and get an
    // end 720 hours after it.
    if (startRead && endRead && seasonEnd > seasonStart && seasonEnd - seasonStart <= length)
        return;
    // The start and the season's length give the end; failing the start, the end gives the
    // start; failing both, the season goes on from now. Level, XP and claims stay as saved.
    TimePoint start;
    if (startRead)
        start = seasonStart;
    else if (endRead)
        start = seasonEnd - length;
    else
        start = SavableNow(GetScene());
    // Logged before SetSeasonDates overwrites the two strings it quotes.
    engine::Log::Warning(
        "The saved season dates \"{}\" to \"{}\" do not hold together; the "
        "season runs from {} for {} hours",
        prefs.GetString(kSeasonStartKey), prefs.GetString(kSeasonEndKey),
        engine::FormatIsoUtc(start), length.count());
    SetSeasonDates(start, start + length);
}

// ---------------------------------------------------------------------------------------------
// Building the pass

int BattlePassSystem::DayCount() const {
    return currentSeason ? static_cast<int>(currentSeason->Days.size()) : 0;
}

// With `level` as the index this is the cost of the next day to open. An index outside the season
// costs 0 rather than reading past the list.
float BattlePassSystem::RequiredXp(int dayIndex) const {
    if (!currentSeason || dayIndex < 0 || dayIndex >= DayCount()) return 0;
    return currentSeason->Days[static_cast<size_t>(dayIndex)].requiredXp;
}

void BattlePassSystem::Initialize() {
    if (!currentSeason || currentSeason->Days.empty()) {
        // Nothing to build: the panel says that no season is running until one starts.
        if (currentSeason) engine::Log::Error("The current season has no days; no pass is built");
        ClearBoxes();
        built = false;
        return;
    }
    // Must precede the boxes, because InitializeDay compares each day with `level` to choose its
    // locked or unlocked look.
    LoadData();
    ClearBoxes();
    const auto& days = currentSeason->Days;
    for (size_t i = 0; i < days.size(); ++i) InitializeDay(static_cast<int>(i), days[i]);
    StartRoutine(InitializeMainScroll(static_cast<int>(days.size())));
    // A new season opens its first day at once. This has to follow the loop above, since LevelUp
    // unlocks boxes through the lists it filled; LevelUp also saves level 1, so the next launch
    // does not repeat it.
    if (level == 0) LevelUp();
    built = true;
    InitializeComponents();
}

void BattlePassSystem::LoadData() {
    const int n = DayCount();
    // A damaged save must not reach past the season's days or below nothing.
    level = Prefs().GetInt(kBattlePassLevelKey, 0, 0, std::max(0, n));
    xp = Prefs().GetInt(kBattlePassXpKey, 0, 0, INT_MAX);
}

// A box's position in its list is its day index, so the lists must be empty before a rebuild
// appends to them, and must not keep boxes of the previous build.
void BattlePassSystem::ClearBoxes() {
    goldenRewardContainers.clear();
    rewardContainers.clear();
    for (engine::SceneObject* parent : {goldenRewardsParent, levelsParent, rewardsParent})
        if (parent) TransformExtensions::Clear(*parent);
}

// Called in day order, because the position given by push_back is what DayIndexOf later returns.
// If a template or parent is missing, no box is made, yet levels and XP still count: the code that
// uses the lists checks their sizes.
void BattlePassSystem::InitializeDay(int dayIndex, const Day& day) {
    if (!goldenRewardTemplate || !levelTemplate || !rewardTemplate || !goldenRewardsParent ||
        !levelsParent || !rewardsParent)
        return;
    engine::Scene& scene = GetScene();
    auto* golden =
        scene.Clone(goldenRewardTemplate->Object(), *goldenRewardsParent).Get<RewardContainer>();
    auto* label = scene.Clone(levelTemplate->Object(), *levelsParent).Get<LevelContainer>();
    auto* normal = scene.Clone(rewardTemplate->Object(), *rewardsParent).Get<RewardContainer>();
    // Named after their day ("NormalBox3"), so that each can be told apart.
    const std::string number = std::to_string(dayIndex + 1);
    for (engine::SceneObject* o : {&golden->Object(), &label->Object(), &normal->Object()}) {
        o->SetName(o->Name() + number);
        o->SetActive(true);
    }
    // Level 2 unlocks indices 0 and 1, that is, days 1 and 2.
    const bool unlocked = dayIndex < level;
    golden->Configure(day, *this, unlocked,
                      Prefs().GetInt(RewardClaimedKey(true, dayIndex), 0) == 1);
    label->Configure(dayIndex + 1);
    normal->Configure(day, *this, unlocked,
                      Prefs().GetInt(RewardClaimedKey(false, dayIndex), 0) == 1);
    goldenRewardContainers.push_back(golden);
    rewardContainers.push_back(normal);
}

// Sizes and scrolls the content one frame after the build. With boxes 200 wide, 10 days and a
// viewport of 1000, the size delta is 250 * 10 - 50 - 950 = 1500. At level 5 the content moves by
// -250 * 3 = -750, which puts day 4 at the edge with day 5 beside it; up to level 2 it stays at 0.
// `level` is read after the wait, so a level gained meanwhile counts.
engine::Routine BattlePassSystem::InitializeMainScroll(int days) {
    co_await engine::NextFrame();
    if (!mainScroll || !goldenRewardTemplate || !goldenRewardTemplate->Object().Rect()) co_return;
    const engine::RectTransform* viewport =
        mainScroll->Object().Parent() ? mainScroll->Object().Parent()->Rect() : nullptr;
    const float w = goldenRewardTemplate->Object().Rect()->Size().x;
    const float viewportWidth = viewport ? viewport->Size().x : 0.0f;
    // N boxes with 50 units between neighbours, beyond the width the anchors give.
    mainScroll->SetSizeDelta(
        {(w + 50.0f) * static_cast<float>(days) - 50.0f - 0.95f * viewportWidth,
         mainScroll->SizeDelta().y});
    // The pass opens on the day just reached, with the one before it in view (the scroll view
    // keeps the content within its bounds).
    mainScroll->SetAnchoredPosition({-(w + 50.0f) * static_cast<float>(std::max(0, level - 2)),
                                     mainScroll->AnchoredPosition().y});
}

void BattlePassSystem::InitializeComponents() {
    // The timer goes first: its Initialize settles whether the season is active, and
    // InitializeSlider asks for that through HasCompletedSeason.
    if (seasonTimer) seasonTimer->Initialize(*this);
    if (badger) badger->UpdateVisuals(level);
    InitializeSlider();
}

void BattlePassSystem::InitializeSlider() {
    if (!slider || !currentSeason) return;
    if (HasCompletedSeason())
        slider->Initialize(true, 1, 1, level);
    else
        slider->Initialize(false, GetRelativeXp(*currentSeason), RequiredXp(level), level);
}

// ---------------------------------------------------------------------------------------------
// XP and levels

float BattlePassSystem::GetRelativeXp(const Season& season, bool& shouldLevelUp) const {
    // The loop adds the costs of days 0 to `level`, and the level is due once the total XP covers
    // that sum. With costs 0, 100, 150, level 2 and 130 XP, the sum is 250, so no level is due,
    // and the result is 150 - 250 + 130 = 30, the XP gathered towards the next level. With every
    // day open, no level is ever due.
    shouldLevelUp = false;
    float sum = 0;
    const int n = static_cast<int>(season.Days.size());
    for (int j = 0; j < n; ++j) {
        sum += season.Days[static_cast<size_t>(j)].requiredXp;
        if (j >= level) {
            shouldLevelUp = static_cast<float>(xp) >= sum;
            break;
        }
    }
    const float current =
        level >= 0 && level < n ? season.Days[static_cast<size_t>(level)].requiredXp : 0.0f;
    return current - sum + static_cast<float>(xp);
}

float BattlePassSystem::GetRelativeXp(const Season& season) const {
    bool ignored = false;
    return GetRelativeXp(season, ignored);
}

void BattlePassSystem::AddXpAmount(int amount) {
    if (!seasonTimer || !currentSeason) return;
    if (!seasonTimer->SeasonIsActive()) {
        // After the end, XP waits for the next season rather than being lost.
        if (SeasonEnded() && amount > 0) {
            const int carried = CarriedXp();
            // The room left is compared before adding, so the sum cannot overflow; it stops at
            // INT_MAX.
            Prefs().SetInt(kCarriedXpKey, amount > INT_MAX - carried ? INT_MAX : carried + amount);
        }
        return;
    }
    FAIL_IF(level >= DayCount(), Warning, "Max Level Reached, Can't go further...");
    if (amount <= 0) return;  // XP only grows
    // The limit is a ceiling on the season's total XP, not an amount per day.
    const int limit = DailyXpLimit();
    // With a limit of 500 and 450 XP, a gain of 80 exceeds the 50 left, so XP becomes 500 and 30
    // are dropped. Comparing with `limit - xp` also avoids overflow when the limit is INT_MAX.
    if (xp >= limit)
        engine::Log::Info("Today's pass XP is full: {} XP is not counted", amount);
    else
        xp = amount > limit - xp ? limit : xp + amount;
    // Opens one level at most, however large the gain. With costs 0, 100, 150 at level 1, a gain
    // of 300 leads to level 2, and level 3 opens with the next gain, unless CatchUpLevels runs
    // first.
    XpChangedCallback();
    // At the day's limit no later gain today could open the levels the XP reaches: they open
    // now, so that the pass never shows a level owed under "Today's XP is full".
    if (xp >= limit) CatchUpLevels();
    SaveXp(false);
}

void BattlePassSystem::XpChangedCallback() {
    bool shouldLevelUp = false;
    const float relative = GetRelativeXp(*currentSeason, shouldLevelUp);
    if (shouldLevelUp)
        LevelUp();
    else if (slider)
        slider->UpdateVisual(relative);
}

void BattlePassSystem::LevelUp() {
    engine::Log::Info("<color=#ffff00>Leveled Up !! </color>");
    // Comes before the increment, because the old level is the index of the day being opened.
    UnlockCurrentReward();
    level += 1;
    // At this point every day is open, and there is no next cost for the bar to count towards.
    if (level > DayCount() - 1)
        MaxLevelReached();
    else if (slider)
        slider->ConfigureAfterLevelUp(RequiredXp(level), level);
    SaveLevel();
    if (badger) badger->UpdateVisuals(level);
}

void BattlePassSystem::MaxLevelReached() {
    engine::Log::Info("<color=#bfff00>You've reached the max level !!! Congratulations !</color>");
    if (slider) slider->MaxLevelReached(level);
}

void BattlePassSystem::UnlockCurrentReward() {
    const auto at = static_cast<size_t>(level);
    if (level >= 0 && at < rewardContainers.size()) rewardContainers[at]->Unlock();
    if (level >= 0 && at < goldenRewardContainers.size()) goldenRewardContainers[at]->Unlock();
}

// Decides how the bar looks: besides all days being open, a missing timer or a season that is over
// also gives the full bar.
bool BattlePassSystem::HasCompletedSeason() const {
    return !seasonTimer || !seasonTimer->SeasonIsActive() || level >= DayCount();
}

bool BattlePassSystem::SeasonRunning() const {
    return built && seasonTimer && seasonTimer->SeasonIsActive();
}

// Not the plain opposite of SeasonRunning: both are false while no pass is built or there is no
// timer.
bool BattlePassSystem::SeasonEnded() const {
    return built && seasonTimer && !seasonTimer->SeasonIsActive();
}

bool BattlePassSystem::NeedsAttention() const {
    return built && (SeasonEnded() || UnclaimedRewardCount() > 0);
}

int BattlePassSystem::CarriedXp() const {
    return Prefs().GetInt(kCarriedXpKey, 0, 0, INT_MAX);
}

// Numbers the player's local days since the epoch by shifting the pass's clock by the local
// offset. At 23:30 UTC with an offset of two hours it is 01:30 locally, so the next day already
// counts. Outside test mode the timer's clock does not go back, so setting the device clock back
// does not bring an earlier day.
int BattlePassSystem::LocalDay() const {
    const engine::Scene& scene = GetScene();
    const auto offset = scene.FrameLocal().time_since_epoch() - scene.FrameUtc().time_since_epoch();
    const auto clock = seasonTimer ? seasonTimer->Clock(TestMode) : SavableNow(scene);
    return static_cast<int>(
        std::chrono::floor<std::chrono::days>(clock.time_since_epoch() + offset).count());
}

void BattlePassSystem::StartXpDay(int today) {
    Prefs().SetInt(kXpDayKey, today);
    Prefs().SetInt(kXpDayLevelKey, level);
}

// Gives the total XP at which today's gains stop, and begins a new day in the save when the date
// has changed. With costs 0, 100, 150, 200, 250, a day begun at level 1 and two levels a day,
// `top` is 3 and the limit 0 + 100 + 150 = 250.
int BattlePassSystem::DailyXpLimit() {
    // A maxLevelsPerDay of 0 or less turns the limit off.
    if (maxLevelsPerDay <= 0 || !currentSeason) return INT_MAX;
    engine::PreferenceStore& prefs = Prefs();
    const int today = LocalDay();
    // A new day starts counting at the level reached. The pass's day never goes back, so a
    // saved day that is not today is an older one, or a damaged value. An unreadable day is
    // taken for today, alone: the day's first level stays as saved.
    if (prefs.IsUnreadable(kXpDayKey))
        prefs.SetInt(kXpDayKey, today);
    else if (prefs.GetInt(kXpDayKey, INT_MIN) != today)
        StartXpDay(today);
    const int dayLevel = prefs.GetInt(kXpDayLevelKey, level, 0, DayCount());
    const int top = dayLevel + maxLevelsPerDay;
    // Today's allowance reaches the last day, so there is nothing left to hold back.
    if (top >= DayCount()) return INT_MAX;
    // Level `top` is reached once the XP covers the costs of days 0 to top - 1.
    double sum = 0;
    for (int j = 0; j < top; ++j) sum += RequiredXp(j);
    // Rounded up because XP is whole: for a sum of 250.5, stopping at 250 would leave level `top`
    // just out of reach.
    return sum >= INT_MAX ? INT_MAX : static_cast<int>(std::ceil(sum));
}

bool BattlePassSystem::TodaysXpFull() {
    if (maxLevelsPerDay <= 0 || !SeasonRunning() || level >= DayCount()) return false;
    // OnFrame asks this every frame when there is a notice, and DailyXpLimit turns the day over,
    // so the notice goes away at local midnight without any new gain.
    return xp >= DailyXpLimit();
}

// Starts the next season once the current one is over. With no reward left to claim it starts at
// once, even while the panel is open. Otherwise `endedSeasonSeen` remembers that the panel was
// shown, and the first frame with it closed goes on to the start.
void BattlePassSystem::FollowSeasonEnd() {
    if (!SeasonEnded() || seasons.empty()) {
        endedSeasonSeen = false;
        return;
    }
    // Unclaimed rewards of the ended season stay claimable until the player has seen them:
    // the next season waits until the pass has been opened and closed again.
    if (UnclaimedRewardCount() > 0) {
        if (ui && ui->IsShown()) {
            endedSeasonSeen = true;
            return;
        }
        if (!endedSeasonSeen) return;
    }
    endedSeasonSeen = false;
    engine::Log::Info("The season has ended: the next one starts");
    StartNextSeasonNow();
}

void BattlePassSystem::AddCarriedXp() {
    const int carried = CarriedXp();
    // Removed before it is added, so that the same XP cannot be counted a second time.
    Prefs().DeleteKey(kCarriedXpKey);
    if (carried <= 0 || !SeasonRunning()) return;
    AddXpAmount(carried);
    // XP kept from the end counts whole: every level it reaches is opened at once.
    CatchUpLevels();
}

// Opens level after level until the XP no longer covers the next one. With costs 0, 100, 150, 200,
// level 1 and 300 XP, it opens levels 2 and 3, stops because level 4 needs 450, and leaves the bar
// at 50 of 200. It ends because each LevelUp raises `level` towards DayCount().
void BattlePassSystem::CatchUpLevels() {
    if (!currentSeason) return;
    while (level < DayCount()) {
        bool shouldLevelUp = false;
        GetRelativeXp(*currentSeason, shouldLevelUp);
        if (!shouldLevelUp) break;
        LevelUp();
    }
    // The bar shows the XP beyond the level reached, not the fresh start of a level-up.
    InitializeSlider();
}

// Called by the timer when the end comes during play, not when a launch finds the season already
// over. It just tells the listeners; FollowSeasonEnd starts the next season from OnFrame.
void BattlePassSystem::EndSeason() {
    onSeasonEnded.Raise(*this);
}

// ---------------------------------------------------------------------------------------------
// Claims

int BattlePassSystem::DayIndexOf(const RewardContainer& box) const {
    const auto& list = box.IsGolden ? goldenRewardContainers : rewardContainers;
    const auto it = std::find(list.begin(), list.end(), &box);
    // -1 marks a box that is not in the current lists; callers must test for it before using the
    // index.
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool BattlePassSystem::IsClaimed(const RewardContainer& box) const {
    const int day = DayIndexOf(box);
    return day >= 0 && Prefs().GetInt(RewardClaimedKey(box.IsGolden, day), 0) == 1;
}

// Counts boxes, not days: at level 2 with nothing claimed the result is 4, a golden and a normal
// box for each of two days. Locked boxes are left out.
int BattlePassSystem::UnclaimedRewardCount() const {
    int count = 0;
    for (const auto* list : {&goldenRewardContainers, &rewardContainers})
        for (size_t i = 0; i < list->size() && static_cast<int>(i) < level; ++i)
            if (!IsClaimed(*(*list)[i])) ++count;
    return count;
}

bool BattlePassSystem::ClaimReward(RewardContainer& box) {
    const int day = DayIndexOf(box);
    FAIL_IF_V(day < 0, false, Error, "A reward box that the pass did not build cannot be claimed");
    FAIL_IF_V(day >= level, false, Warning, "The box of day {} is still locked", day + 1);
    const std::string key = RewardClaimedKey(box.IsGolden, day);
    // A second press (or a press on a box already paid) pays nothing.
    if (Prefs().GetInt(key, 0) == 1) return false;
    // Taken once, so that the check for a refusal and the payment work on the same list.
    const std::vector<Reward> paid = box.Reward.PaidRewards();
    // Asked before the claim is recorded, so that a refused box stays claimable.
    if (const std::string refusal = RewardPayout::Refusal(paid); !refusal.empty()) {
        ShowRefusal(refusal);
        return false;
    }
    // Recorded and paid in the same frame, so that the store commits both or neither.
    Prefs().SetInt(key, 1);
    RewardPayout::Pay(paid);
    // Listeners get a copy, so what they read does not depend on the box still being there.
    const CompoundReward copy = box.Reward;
    onRewardClaimed.Raise(*this, copy);
    return true;
}

void BattlePassSystem::ShowRefusal(const std::string& key) {
    const std::string text = Text(key);
    // When no screen shows the text, it goes to the log instead.
    const bool shown = Screen::Refuse(text);
    if (!shown) engine::Log::Warning("{}", text);
}

// ---------------------------------------------------------------------------------------------
// Seasons

void BattlePassSystem::SetSeasonDates(TimePoint start, TimePoint end) {
    // The members hold the dates in the form they are saved in, so this run and the next launch
    // count with the same season.
    seasonStart = Savable(start);
    seasonEnd = Savable(end);
    Prefs().SetString(kSeasonStartKey, engine::FormatIsoUtc(seasonStart));
    Prefs().SetString(kSeasonEndKey, engine::FormatIsoUtc(seasonEnd));
}

void BattlePassSystem::SaveLevel() {
    Prefs().SetInt(kBattlePassLevelKey, level);
}

// A reset writes 0 but leaves the member `xp` alone; StartSeasonNow relies on Initialize to read
// the 0 back through LoadData.
void BattlePassSystem::SaveXp(bool reset) {
    Prefs().SetInt(kBattlePassXpKey, reset ? 0 : xp);
}

// The claim keys name the day and the kind of box but not the season, so they must go before a new
// season is built, or its boxes would appear as already claimed.
void BattlePassSystem::ResetRewardStates() {
    for (int i = 0; i < DayCount(); ++i) {
        Prefs().DeleteKey(RewardClaimedKey(true, i));
        Prefs().DeleteKey(RewardClaimedKey(false, i));
    }
}

void BattlePassSystem::StartSeasonNow() {
    FAIL_IF(!currentSeason, Error, "No season to start: the season index names none");
    waitingForTutorial = false;
    // A season follows the pass's clock, which a wall clock set back does not move back.
    const TimePoint start = seasonTimer ? seasonTimer->PassClock(TestMode) : SavableNow(GetScene());
    SetSeasonDates(start, start + std::chrono::hours(currentSeason->Duration));
    level = 0;
    SaveLevel();
    ResetRewardStates();
    SaveXp(true);
    // Reads back the level, XP and claims reset above, so those must be written first.
    Initialize();
    // Initialize has taken up the saved clock by now; StartSeason moves it to the new season's
    // beginning and marks the season active.
    if (seasonTimer && built) seasonTimer->StartSeason();
    // The day's limit of levels counts in the new season from its first level.
    if (built) StartXpDay(LocalDay());
    // Comes last because AddXpAmount needs an active season, and the daily limit needs the day
    // begun just above.
    AddCarriedXp();
}

void BattlePassSystem::StartNextSeasonNow() {
    FAIL_IF(seasons.empty(), Error, "There are no seasons to start");
    const int count = static_cast<int>(seasons.size());
    // The default of -1 makes the very first start land on season 0. After the last season the
    // list repeats: with 3 seasons, 2 is followed by 0.
    int index = Prefs().GetInt(kSeasonIndexKey, -1);
    if (index < -1) index = -1;  // a damaged index starts from the first season
    const int next = (index + 1) % count;
    Prefs().SetInt(kSeasonIndexKey, next);
    currentSeason = seasons[static_cast<size_t>(next)];
    StartSeasonNow();
}

void BattlePassSystem::ResetDataNow() {
    engine::PreferenceStore& prefs = Prefs();
    for (std::string_view key :
         {kSeasonIndexKey, kSeasonStartKey, kSeasonEndKey, kBattlePassLevelKey, kBattlePassXpKey,
          kCarriedXpKey, kXpDayKey, kXpDayLevelKey})
        prefs.DeleteKey(key);
    // Works from the days of `currentSeason`, which stays loaded through the reset.
    ResetRewardStates();
    if (seasonTimer) seasonTimer->ResetData();
    waitingForTutorial = false;
    Initialize();
}

// This and the entry points below act on the claimed instance, and do nothing while there is none.
void BattlePassSystem::Show() {
    if (instance && instance->ui) instance->ui->Show();
}

void BattlePassSystem::Hide() {
    if (instance && instance->ui) instance->ui->Hide();
}

void BattlePassSystem::StartSeason() {
    if (instance) instance->StartSeasonNow();
}

void BattlePassSystem::StartNextSeason() {
    if (instance) instance->StartNextSeasonNow();
}

void BattlePassSystem::AddXp(int amount) {
    if (instance) instance->AddXpAmount(amount);
}

void BattlePassSystem::AddTime(int hours) {
    if (instance && instance->seasonTimer) instance->seasonTimer->AddHours(hours);
}

void BattlePassSystem::ResetData() {
    if (instance) instance->ResetDataNow();
}

// ---------------------------------------------------------------------------------------------
// Texts and pictures

std::string BattlePassSystem::GetRewardTypeSprite(RewardType rewardType) const {
    return spriteData ? spriteData->GetSprite(rewardType) : std::string();
}

std::string BattlePassSystem::GetRewardSprite(const CompoundReward& reward) const {
    // A gift hides what it holds behind its own picture; with no gift picture set, the picture of
    // the reward's type is used.
    if (reward.isGift && !giftSprite.empty()) return giftSprite;
    return GetRewardTypeSprite(reward.GetRewardType());
}

std::string BattlePassSystem::Text(std::string_view key) const {
    const engine::Localisation* loc = GetScene().services.localisation;
    // Without a localisation service the key itself is returned, so callers still have something
    // to show.
    return loc ? loc->Get(key) : std::string(key);
}

std::string BattlePassSystem::GiftText() const {
    return Text("pass.gift");
}

std::string BattlePassSystem::RewardKindName(RewardType type) const {
    return Text("pass.kind." + RewardTypeName(type));
}

std::string BattlePassSystem::RewardText(const CompoundReward& reward) const {
    const std::string day = Text("pass.unit.day"), hour = Text("pass.unit.hour"),
                      minute = Text("pass.unit.minute");
    return reward.GetRewardText(GetScene().GetCulture(), GiftText(), Text("pass.notfound"),
                                {day, hour, minute});
}

std::string BattlePassSystem::AmountText(const Reward& reward) const {
    const std::string day = Text("pass.unit.day"), hour = Text("pass.unit.hour"),
                      minute = Text("pass.unit.minute");
    return reward.GetRewardAmountString(GetScene().GetCulture(), {day, hour, minute});
}

// Runs when the language changes, through the listener added in OnStart, and rewrites the boxes
// and the timer's label in place, without rebuilding the pass.
void BattlePassSystem::RefreshTexts() {
    for (const auto* list : {&goldenRewardContainers, &rewardContainers})
        for (RewardContainer* box : *list) box->RefreshText();
    if (seasonTimer) seasonTimer->RefreshText();
}

}  // namespace game
