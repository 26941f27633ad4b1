/*
 * Drives the battle pass through saved seasons, clock jumps and restarts, and checks the time
 * left, the end of a season and the dates saved. Two clocks are at work: the wall clock, which the
 * tests set, and the pass's own clock, saved as the last played time, which decides how much of
 * the season is left. A tick every 10 seconds brings the pass's clock up to the wall clock but
 * never back; in test mode it adds the time played instead. The tests write the save first, then
 * Build loads it, then Run or Frame lets time pass. Close hands the store on to a second scene
 * that plays the next launch.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "game/battlepass/PassScene.h"
#include "game/battlepass/SaveKeys.h"

using engine::LogLevel;
using gametest::MakeSeason;
using gametest::PassScene;

namespace {

// A season that runs until `end`, as a previous run left it, with the season clock at `clock`.
void SavedSeason(PassScene& s, const char* end, const char* clock) {
    // This has to run before Build, which reads these keys. No XP is saved, so the pass starts at
    // 0. A null clock leaves its key out, which is how a test gets a save without one.
    s.seasons.push_back(MakeSeason({0, 10, 20}));
    s.prefs->SetInt(game::kSeasonIndexKey, 0);
    s.SaveDate(game::kSeasonStartKey, "2026-12-01T06:00:00Z");
    s.SaveDate(game::kSeasonEndKey, end);
    s.prefs->SetInt(game::kBattlePassLevelKey, 1);
    if (clock) s.SaveDate(game::kLastPlayedTimeKey, clock);
}

// Counts how often the end of a season is announced. The callback keeps this object's address, so
// a counter must not be copied or moved once made. The tests create it before Build, so that an
// event raised while loading would be counted too.
struct EndCounter {
    int ends = 0;
    engine::Connection c =
        game::BattlePassSystem::onSeasonEnded.Add([this](game::BattlePassSystem&) { ++ends; });
};

}  // namespace

TEST(SeasonTimer, ALaunchShowsTheTimeLeftByTheWallClockFromItsFirstFrame) {
    PassScene s;
    // Now is 06:00; the clock was saved at 03:00, 5 hours before the end then.
    SavedSeason(s, "2026-12-23T08:00:00Z", "2026-12-23T03:00:00Z");
    s.Build();
    EXPECT_TRUE(s.timer->SeasonIsActive());
    EXPECT_EQ(s.timerText->text, "Ends in 2h 0min");
    // Loading already moves the saved clock from 03:00 to now, before any tick.
    EXPECT_EQ(s.prefs->GetString(game::kLastPlayedTimeKey), "2026-12-23T06:00:00Z");
    // The extra 0.05 seconds make sure that the 10-second tick has run. It leaves 1 h 59 min 50 s,
    // and the seconds are cut off.
    s.Run(10.05);
    EXPECT_EQ(s.timerText->text, "Ends in 1h 59min");
    EXPECT_EQ(s.prefs->GetString(game::kLastPlayedTimeKey), "2026-12-23T06:00:10Z");
}

// The season ended at 05:00, between the saved clock at 04:00 and now at 06:00. The end must come
// from the wall clock at load, not from the first tick.
TEST(SeasonTimer, ALaunchAfterTheEndShowsItAtOnceAndKeepsLaterXpForTheNextSeason) {
    PassScene s;
    SavedSeason(s, "2026-12-23T05:00:00Z", "2026-12-23T04:00:00Z");
    s.seasons.push_back(MakeSeason({0, 10, 20}));
    EndCounter counter;
    s.Build();
    EXPECT_FALSE(s.timer->SeasonIsActive()) << "the saved clock no longer counts for 10 s";
    EXPECT_EQ(s.timerText->text, "Season Ended");
    EXPECT_EQ(s.GetRoutines(), 0u);
    game::BattlePassSystem::AddXp(10);
    EXPECT_EQ(s.pass->GetXp(), 0) << "the ended season takes no XP";
    EXPECT_EQ(s.pass->CarriedXp(), 10) << "but the next season will";
    EXPECT_TRUE(s.pass->NeedsAttention());
    // Day 1's boxes are unclaimed: the season waits until the player has seen them.
    s.Run(30);
    EXPECT_TRUE(s.pass->SeasonEnded());
    EXPECT_EQ(counter.ends, 0) << "a launch that finds the end raises no event";
    // Opening the pass is not enough to move on; the next season starts on the first frame after
    // it is closed again.
    s.ui->Show();
    s.Frame();
    EXPECT_TRUE(s.pass->SeasonEnded()) << "still open: the boxes can be claimed";
    s.ui->Hide();
    s.Frame();
    EXPECT_TRUE(s.timer->SeasonIsActive());
    EXPECT_EQ(s.prefs->GetInt(game::kSeasonIndexKey), 1);
    // The new season starts when the player lets it, 30 seconds into the run, and not at the old
    // season's end.
    EXPECT_EQ(s.prefs->GetString(game::kSeasonStartKey), "2026-12-23T06:00:30Z");
    EXPECT_EQ(s.pass->GetXp(), 10);
    // Level 2 opens at 10 XP, which is just what was carried over.
    EXPECT_EQ(s.pass->GetLevel(), 2) << "the kept XP opens the levels it reaches";
    EXPECT_EQ(s.pass->CarriedXp(), 0);
    // The key is deleted rather than set to 0, so nothing is left to carry in at a later launch.
    EXPECT_FALSE(s.prefs->HasKey(game::kCarriedXpKey));
}

TEST(SeasonTimer, TheNextSeasonStartsByItselfAtTheEndWhenNothingIsLeftToClaim) {
    PassScene s;
    SavedSeason(s, "2026-12-23T06:00:05Z", "2026-12-23T06:00:00Z");
    // Both boxes of the first day are marked as claimed. At level 1 that leaves nothing to claim,
    // so the season has no reason to wait for the player.
    s.prefs->SetInt("RewardClaimed0", 1);
    s.prefs->SetInt("GoldenRewardClaimed0", 1);
    EndCounter counter;
    s.Build();
    ASSERT_TRUE(s.timer->SeasonIsActive());
    EXPECT_FALSE(s.pass->NeedsAttention());
    // The end at 06:00:05 falls between two ticks, so it is noticed at 06:00:10. The new season
    // counts from that moment and gets its full 30 days.
    s.Run(10.05);
    EXPECT_EQ(counter.ends, 1);
    EXPECT_TRUE(s.timer->SeasonIsActive()) << "the next season is already running";
    EXPECT_EQ(s.pass->GetLevel(), 1);
    EXPECT_EQ(s.prefs->GetString(game::kSeasonStartKey), "2026-12-23T06:00:10Z");
    EXPECT_EQ(s.timerText->text, "Ends in 30d 0min");
    // The old season's tick is gone and the new one has its own; two would mean that the old one
    // was left running.
    EXPECT_EQ(s.GetRoutines(), 1u);
    EXPECT_TRUE(s.pass->NeedsAttention()) << "the new season's first day is there to claim";
}

TEST(SeasonTimer, AClockSetBackNeverShowsMoreThanTheSeasonAndNeverMovesBack) {
    // In the first two cases the end is 31 days off by the wall clock, but the text is held to the
    // season's 30 days. In the third the wall clock would give 8 days, while the saved clock gives
    // 31 - 29 = 2. After a tick the clock moves only where no later one was saved; elsewhere it
    // waits for the wall clock to catch up.
    const struct {
        const char* what;
        const char* start;
        const char* end;
        const char* savedClock;  // null: none
        const char* shown;
        const char* clockAfterTick;
    } cases[] = {
        // The wall clock (2026-12-23T06:00) is a day before the season's start.
        {"a day before the start, no clock", "2026-12-24T06:00:00Z", "2027-01-23T06:00:00Z",
         nullptr, "Ends in 30d 0min", "2026-12-23T06:00:10Z"},
        {"a day before the start, clock at the start", "2026-12-24T06:00:00Z",
         "2027-01-23T06:00:00Z", "2026-12-24T06:00:00Z", "Ends in 30d 0min",
         "2026-12-24T06:00:00Z"},
        // The pass last counted on 2026-12-29: the wall clock is six days behind it.
        {"set back by six days", "2026-12-01T06:00:00Z", "2026-12-31T06:00:00Z",
         "2026-12-29T06:00:00Z", "Ends in 2d 0min", "2026-12-29T06:00:00Z"},
    };
    for (const auto& c : cases) {
        PassScene s;
        s.seasons.push_back(MakeSeason({0, 10, 20}));
        s.prefs->SetInt(game::kSeasonIndexKey, 0);
        s.SaveDate(game::kSeasonStartKey, c.start);
        s.SaveDate(game::kSeasonEndKey, c.end);
        s.prefs->SetInt(game::kBattlePassLevelKey, 1);
        if (c.savedClock) s.SaveDate(game::kLastPlayedTimeKey, c.savedClock);
        s.Build();
        EXPECT_EQ(s.timerText->text, c.shown) << c.what;
        s.Run(10.05);
        EXPECT_EQ(s.prefs->GetString(game::kLastPlayedTimeKey), c.clockAfterTick) << c.what;
        EXPECT_TRUE(s.timer->SeasonIsActive()) << c.what;
    }
}

// A clock equal to the end already counts as ended. The event is for an end that happens during
// play, so a launch that finds the season over stays silent, even after the 20 seconds in which
// two ticks would have run.
TEST(SeasonTimer, ALaunchWithTheClockAtTheEndShowsTheSeasonEndedWithoutTheEvent) {
    PassScene s;
    SavedSeason(s, "2026-12-23T05:00:00Z", "2026-12-23T05:00:00Z");
    EndCounter counter;
    s.Build();
    s.Run(20);
    EXPECT_FALSE(s.timer->SeasonIsActive());
    EXPECT_EQ(s.timerText->text, "Season Ended");
    EXPECT_EQ(counter.ends, 0);
    EXPECT_EQ(s.GetRoutines(), 0u);
    EXPECT_EQ(s.xpText->text, "") << "an ended season shows the completed bar";
    EXPECT_TRUE(s.nextSeasonButton->ActiveSelf());
}

TEST(SeasonTimer, AMissingOrUnreadableClockStartsAtNow) {
    // The cast gives both entries the type const char*; with a bare nullptr the loop could not
    // deduce one element type.
    for (const char* clock : {static_cast<const char*>(nullptr), "12/23/2026 3:00:00 AM"}) {
        PassScene s;
        SavedSeason(s, "2026-12-24T06:00:00Z", clock);
        // The capture has to exist before Build, because the warning is logged while the save is
        // loaded.
        engine::LogCapture log;
        s.Build();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to parse the last played time..."));
        EXPECT_EQ(s.prefs->GetString(game::kLastPlayedTimeKey), "2026-12-23T06:00:00Z");
        EXPECT_EQ(s.timerText->text, "Ends in 1d 0min");
    }
}

// Adding time moves the pass's clock forward and leaves the end where it is. With 10 hours left,
// 24 more go past the end, and the season closes within the call, without waiting for a tick.
TEST(SeasonTimer, AddingADayWithLessLeftEndsTheSeasonAtOnce) {
    PassScene s;
    SavedSeason(s, "2026-12-23T16:00:00Z", "2026-12-23T06:00:00Z");
    EndCounter counter;
    s.Build();
    game::BattlePassSystem::AddTime(24);
    EXPECT_FALSE(s.timer->SeasonIsActive());
    EXPECT_EQ(s.timerText->text, "Season Ended");
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(s.GetRoutines(), 0u) << "no tick runs after the end";
    engine::LogCapture log;
    // Once the season is over, adding time is refused with a warning, so the end cannot be
    // announced a second time.
    game::BattlePassSystem::AddTime(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Season ended, can't add one hour"));
    s.Run(30);
    EXPECT_EQ(counter.ends, 1);
}

// One added hour takes the pass's clock from 06:00 to 07:00 and the time left from 5 hours to 4.
// The modes differ only in what the next tick does with it.
TEST(SeasonTimer, AddedHoursLastForGoodInBothModes) {
    for (const bool testMode : {false, true}) {
        PassScene s;
        s.testMode = testMode;
        SavedSeason(s, "2026-12-23T11:00:00Z", "2026-12-23T06:00:00Z");
        s.Build();
        game::BattlePassSystem::AddTime(1);
        EXPECT_EQ(s.timerText->text, "Ends in 4h 0min");
        s.Run(10.05);
        // The test clock moved 10 s from the added hour; the wall clock, 10 s behind the pass's
        // clock, does not move it back.
        EXPECT_EQ(s.timerText->text, testMode ? "Ends in 3h 59min" : "Ends in 4h 0min") << testMode;
        EXPECT_EQ(s.prefs->GetString(game::kLastPlayedTimeKey),
                  testMode ? "2026-12-23T07:00:10Z" : "2026-12-23T07:00:00Z");
    }
}

TEST(SeasonTimer, TestModeCountsOnlyWhileTheGameRuns) {
    PassScene first;
    first.testMode = true;
    engine::LogCapture log;
    SavedSeason(first, "2026-12-24T06:00:00Z", "2026-12-23T06:00:00Z");
    first.Build();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "You are Running the Battle Pass System in Test Mode.\nMake sure to "
                             "disable Test Mode before publishing your game."));
    // Two ticks bring the test clock to 06:00:20, and that is what the store carries to the next
    // launch.
    first.Run(20.05);
    auto store = first.Close();
    // Three hours later on the wall clock: the simulated clock goes on from where it stopped.
    PassScene second(std::move(store));
    second.testMode = true;
    second.seasons.push_back(MakeSeason({0, 10, 20}));
    second.clock.Set(PassScene::At("2026-12-23T09:00:21Z"));
    second.Build();
    // 23 h 59 min 40 s are left on the simulated clock. Following the wall clock would show 20 h
    // 59 min.
    EXPECT_EQ(second.timerText->text, "Ends in 23h 59min");
}

TEST(SeasonTimer, ANewSeasonWhileOneRunsLeavesExactlyOneTick) {
    PassScene s;
    // Test mode is what makes a second tick visible here: each tick adds 10 seconds to the clock.
    // In normal mode two ticks would both set it to the same wall clock time and the check would
    // pass anyway.
    s.testMode = true;
    SavedSeason(s, "2026-12-24T06:00:00Z", "2026-12-23T06:00:00Z");
    s.Build();
    ASSERT_EQ(s.GetRoutines(), 1u);
    game::BattlePassSystem::StartNextSeason();
    EXPECT_EQ(s.GetRoutines(), 1u);
    // Read after the new season has started, to show that the start itself did not move the clock.
    const std::string before = s.prefs->GetString(game::kLastPlayedTimeKey);
    s.Run(10.05);
    EXPECT_EQ(s.GetRoutines(), 1u);
    // One tick moved the test clock by 10 s, not two ticks by 20.
    EXPECT_EQ(before, "2026-12-23T06:00:00Z");
    EXPECT_EQ(s.prefs->GetString(game::kLastPlayedTimeKey), "2026-12-23T06:00:10Z");
}

TEST(SeasonTimer, ThePausedGameSavesTheClockButAPassWithoutSeasonWritesNone) {
    {
        PassScene s;
        SavedSeason(s, "2026-12-24T06:00:00Z", "2026-12-23T06:00:00Z");
        s.Build();
        // 12 seconds cover one tick, so the pass's clock stands at 06:00:10 while the wall clock
        // is 2 seconds further on.
        s.Run(12);
        // With the key deleted, the value checked below can only come from the pause, not from the
        // earlier tick.
        s.prefs->DeleteKey(game::kLastPlayedTimeKey);
        s.scene->NotifyPause(true);
        EXPECT_EQ(s.prefs->GetString(game::kLastPlayedTimeKey), "2026-12-23T06:00:10Z");
    }
    // Without a season there is no clock to keep. A key written here would look like the trace of
    // a season that never ran.
    PassScene fresh;
    fresh.seasons.push_back(MakeSeason({0, 10}));
    engine::LogCapture quiet;
    fresh.Build();
    fresh.scene->NotifyPause(true);
    EXPECT_FALSE(fresh.prefs->HasKey(game::kLastPlayedTimeKey));
}

TEST(SeasonTimer, AnotherCultureOrTimeZoneNextRunReadsTheSameSeason) {
    PassScene first;
    // 30 hours make 1 day and 6 hours, the time left expected in the Turkish text at the end.
    first.seasons.push_back(MakeSeason({0, 10}, 30));
    first.Build();
    game::BattlePassSystem::StartNextSeason();
    const auto end = first.pass->GetSeasonEnd();
    auto store = first.Close();
    PassScene second(std::move(store), "tr-TR");
    second.seasons.push_back(MakeSeason({0, 10}, 30));
    // Saved times are in UTC. If the next launch read them as local time, the end would move by
    // these 3 hours.
    second.clock.SetLocalOffset(std::chrono::hours(3));
    second.localisation.SetLanguage("Türkçe");
    second.Build();
    EXPECT_EQ(second.pass->GetSeasonEnd(), end);
    EXPECT_TRUE(second.timer->SeasonIsActive());
    EXPECT_EQ(second.timerText->text, "Bitişe 1g 6sa");
}

// The pass reads the device's clock through the game's clock clamp, and brings every time it
// saves into the dates it reads back: a clock far out, a long season or hours added on the test
// clock never leave a saved time the next start cannot read, and the next start goes on with
// the same season, its length shown in full.
TEST(SeasonTimer, EveryTimeThePassSavesReadsBackAtTheNextStart) {
    // The first two clocks are brought into range, to the year 9000 and to 2000, and stand still
    // there, so a full 30 days are still shown after the tick. INT_MAX hours are about 245,000
    // years, so the end stops at the last second of 9999. 70 million hours are nearly 8,000 years,
    // enough to carry the clock from 2026 to that end.
    const struct {
        const char* what;
        const char* clock;
        int hours;
        int addedHours;  // on the test clock, after the season started
        const char* start;
        const char* end;
        const char* shown;  // null: not checked
        bool running;
    } cases[] = {
        {"the last second before year 10000", "9999-12-31T23:59:59Z", 720, 0,
         "9000-12-31T23:59:59Z", "9001-01-30T23:59:59Z", "Ends in 30d 0min", true},
        {"a clock at 1970", "1970-01-01T00:00:00Z", 720, 0, "2000-01-01T00:00:00Z",
         "2000-01-31T00:00:00Z", "Ends in 30d 0min", true},
        {"a season longer than the years", "2026-12-23T06:00:00Z", INT_MAX, 0,
         "2026-12-23T06:00:00Z", "9999-12-31T23:59:59Z", nullptr, true},
        // The added hours reach the season's end, which ends it.
        {"hours added past the years", "2026-12-23T06:00:00Z", INT_MAX, 70'000'000,
         "2026-12-23T06:00:00Z", "9999-12-31T23:59:59Z", "Season Ended", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PassScene first;
        first.testMode = c.addedHours != 0;
        first.seasons.push_back(MakeSeason({0, 10}, c.hours));
        first.clock.Set(PassScene::At(c.clock));
        engine::LogCapture quiet;
        first.Build();
        game::BattlePassSystem::StartNextSeason();
        if (c.addedHours != 0) game::BattlePassSystem::AddTime(c.addedHours);
        // One tick has to run, so that the saved dates are also checked after the clock has been
        // written during play.
        first.Run(10.05);
        if (c.shown) {
            EXPECT_EQ(first.timerText->text, c.shown);
        }
        EXPECT_EQ(first.prefs->GetString(game::kSeasonStartKey), c.start);
        EXPECT_EQ(first.prefs->GetString(game::kSeasonEndKey), c.end);
        // Each saved time must both parse and pass the pass's own check for a plausible date.
        for (std::string_view key :
             {game::kSeasonStartKey, game::kSeasonEndKey, game::kLastPlayedTimeKey}) {
            const auto read = engine::ParseIsoUtc(first.prefs->GetString(key));
            EXPECT_TRUE(read && game::BattlePassSystem::PlausibleDate(*read))
                << key << " = " << first.prefs->GetString(key);
        }
        const std::string shownBefore = first.timerText->text;
        const auto end = first.pass->GetSeasonEnd();
        // A season started afresh would be at level 1, so level 2 marks this save: finding it
        // again after the restart proves that the season went on. It has to be set before Close
        // hands over the store.
        first.prefs->SetInt(game::kBattlePassLevelKey, 2);

        auto store = first.Close();
        PassScene second(std::move(store));
        second.testMode = first.testMode;
        second.seasons.push_back(MakeSeason({0, 10}, c.hours));
        // The second launch starts from the same wall clock as the first, 10 seconds before the
        // point where the first one stopped.
        second.clock.Set(PassScene::At(c.clock));
        engine::LogCapture log;
        second.Build();
        // Other warnings are allowed, since the case with added hours runs in test mode, which
        // logs one of its own. Only those about the season or about parsing would mean that a
        // saved date was rejected.
        for (const std::string& warning : log.Texts(LogLevel::Warning))
            EXPECT_TRUE(warning.find("season") == std::string::npos &&
                        warning.find("parse") == std::string::npos)
                << warning;
        EXPECT_EQ(second.pass->GetSeasonEnd(), end) << "the same season goes on";
        EXPECT_EQ(second.pass->GetLevel(), 2);
        EXPECT_EQ(second.timer->SeasonIsActive(), c.running);
        // The text must match the one from before the restart, including "Season Ended" for the
        // case whose added hours used up the season.
        EXPECT_EQ(second.timerText->text, shownBefore);
    }
}
