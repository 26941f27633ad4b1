#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "game/battlepass/PassScene.h"
#include "game/battlepass/SaveKeys.h"
#include "game/league/EventMatch.h"
#include "game/league/MatchManager.h"
#include "game/league/MatchResult.h"
#include "game/quests/QuestManager.h"

using Kind = game::BattlePassXpSources::MatchKind;
using Outcome = game::BattlePassXpSources::MatchOutcome;
using gametest::MakeSeason;
using gametest::PassScene;

namespace {

// Six days of 10 XP each after the first, so that the threshold of level L is 10 * (L - 1).
game::Season SixDays() {
    return MakeSeason({0, 10, 10, 10, 10, 10});
}

// Moves the clock by whole days (back for a negative count) and runs a frame at that time.
void OneDayLater(PassScene& s, int days = 1) {
    s.clock.Set(s.clock.UtcNow() + std::chrono::hours(24 * days));
    s.Frame();
}

}  // namespace

namespace {

// A match's end as the league reports it; the pass writes the XP it granted into the result.
void Report(game::MatchKind kind, game::MatchOutcome outcome, int expectedXp) {
    game::MatchResult result;
    result.kind = kind;
    result.outcome = outcome;
    game::MatchResults::Report(result);
    EXPECT_EQ(result.xp, expectedXp);
}

}  // namespace

TEST(PassXp, PlayEarnsXpAndALeftMatchNothing) {
    PassScene s;
    s.seasons.push_back(MakeSeason({0, 1000}));
    s.withXpSources = true;
    s.Build();
    game::BattlePassSystem::StartNextSeason();
    s.Frame();
    ASSERT_EQ(s.pass->GetXp(), 50) << "the day's first frame with a season";
    const struct {
        const char* what;
        std::function<void()> happen;
        int xp;
    } moments[] = {
        {"a paid quest", [] { game::QuestManager::onQuestRewardPaid.Raise(0, 50); }, 5},
        {"a lost event match, as the league reports it",
         [] { Report(game::MatchKind::event, game::MatchOutcome::lost, 1); }, 1},
        {"a first league win, as the league reports it",
         [] { Report(game::MatchKind::league, game::MatchOutcome::won, 3); }, 3},
        {"a left event match, as the league reports it",
         [] { Report(game::MatchKind::event, game::MatchOutcome::left, 0); }, 0},
        {"a won match", [&] { s.sources->MatchPlayed(Kind::Event, Outcome::Won); }, 3},
        {"a lost match", [&] { s.sources->MatchPlayed(Kind::League, Outcome::Lost); }, 1},
        {"a left match", [&] { s.sources->MatchPlayed(Kind::Event, Outcome::Left); }, 0},
        {"more frames of the same day", [&] { s.Run(1); }, 0},
    };
    for (const auto& m : moments) {
        const int before = s.pass->GetXp();
        m.happen();
        EXPECT_EQ(s.pass->GetXp(), before + m.xp) << m.what;
        EXPECT_EQ(s.prefs->GetInt(game::kBattlePassXpKey), s.pass->GetXp()) << m.what;
    }
}

TEST(PassXp, EachDayPlayedCountsOnceAndAClockSetBackNeverAgain) {
    PassScene s;
    s.seasons.push_back(MakeSeason({0, 1000}, 24 * 30));
    s.withXpSources = true;
    s.Build();
    s.Run(1);
    EXPECT_FALSE(s.prefs->HasKey(game::kDayPlayedKey)) << "no season yet: the day waits";
    game::BattlePassSystem::StartNextSeason();
    s.Frame();
    EXPECT_EQ(s.pass->GetXp(), 50);
    OneDayLater(s);
    s.Run(1);
    EXPECT_EQ(s.pass->GetXp(), 100);
    OneDayLater(s, -2);
    s.Run(1);
    EXPECT_EQ(s.pass->GetXp(), 100) << "a day already played";
    OneDayLater(s, 3);
    s.Run(1);
    EXPECT_EQ(s.pass->GetXp(), 150);
}

TEST(PassXp, NoDayRaisesThePassByMoreThanItsLimitOfLevels) {
    PassScene s;
    s.seasons.push_back(SixDays());
    s.maxLevelsPerDay = 2;
    s.Build();
    game::BattlePassSystem::StartNextSeason();
    engine::LogCapture log;
    for (int i = 0; i < 10; ++i) game::BattlePassSystem::AddXp(15);
    EXPECT_EQ(s.pass->GetLevel(), 3) << "from level 1, two levels a day";
    EXPECT_EQ(s.pass->GetXp(), 20) << "XP past the day's last level is not counted";
    s.Frame();
    EXPECT_TRUE(s.dailyNotice->ActiveSelf()) << "the pass says that today's XP is full";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Information,
                             "Today's pass XP is full: 15 XP is not counted"));
    // A wall clock set back a day is still the same day.
    OneDayLater(s, -1);
    game::BattlePassSystem::AddXp(15);
    EXPECT_EQ(s.pass->GetXp(), 20);
    // The next day counts from the level reached.
    OneDayLater(s, 2);
    EXPECT_FALSE(s.dailyNotice->ActiveSelf()) << "a new day";
    for (int i = 0; i < 10; ++i) game::BattlePassSystem::AddXp(15);
    EXPECT_EQ(s.pass->GetLevel(), 5);
    EXPECT_EQ(s.pass->GetXp(), 40);
    // With the last level within the day's two, nothing holds it back.
    OneDayLater(s);
    for (int i = 0; i < 3; ++i) game::BattlePassSystem::AddXp(15);
    EXPECT_EQ(s.pass->GetLevel(), 6);
}

TEST(PassXp, AnOldSaveKeepsItsLevelAndXpUnderTheDailyLimit) {
    // Saved before the daily limit existed: level 2 with 35 XP, no day keys.
    PassScene s;
    s.seasons.push_back(SixDays());
    s.maxLevelsPerDay = 2;
    s.prefs->SetInt(game::kSeasonIndexKey, 0);
    s.SaveDate(game::kSeasonStartKey, "2026-12-20T06:00:00Z");
    s.SaveDate(game::kSeasonEndKey, "2027-01-19T06:00:00Z");
    s.SaveDate(game::kLastPlayedTimeKey, "2026-12-23T05:00:00Z");
    s.prefs->SetInt(game::kBattlePassLevelKey, 2);
    s.prefs->SetInt(game::kBattlePassXpKey, 35);
    s.Build();
    EXPECT_EQ(s.pass->GetLevel(), 2);
    EXPECT_EQ(s.pass->GetXp(), 35);
    // Today counts from level 2: up to level 4 (30 XP), which the saved XP already passes; the
    // next gains open the levels it reaches, one a gain, and add no XP.
    game::BattlePassSystem::AddXp(5);
    game::BattlePassSystem::AddXp(5);
    EXPECT_EQ(s.pass->GetLevel(), 4);
    EXPECT_EQ(s.pass->GetXp(), 35);
    EXPECT_EQ(s.prefs->GetInt(game::kXpDayLevelKey), 2);
}

TEST(PassXp, DamagedDayKeysNeitherBlockTheDayNorGrantItTwice) {
    // A saved day ahead of the pass's day can only be damage (the pass's day never goes back):
    // it is taken for today, whose XP may have been paid already. A day far behind is an
    // older day: today counts once.
    const struct {
        int damaged;
        int xp;
    } cases[] = {{INT_MAX, 20}, {99999999, 20}, {-5, 25}};
    for (const auto& [damaged, xp] : cases) {
        SCOPED_TRACE(damaged);
        PassScene s;
        s.seasons.push_back(SixDays());
        s.maxLevelsPerDay = 2;
        s.withXpSources = true;
        s.dayPlayedXp = 5;
        s.prefs->SetInt(game::kSeasonIndexKey, 0);
        s.SaveDate(game::kSeasonStartKey, "2026-12-20T06:00:00Z");
        s.SaveDate(game::kSeasonEndKey, "2027-01-19T06:00:00Z");
        s.prefs->SetInt(game::kBattlePassLevelKey, 3);
        s.prefs->SetInt(game::kBattlePassXpKey, 20);
        s.prefs->SetInt(game::kDayPlayedKey, damaged);
        s.prefs->SetInt(game::kXpDayKey, damaged);
        s.prefs->SetInt(game::kXpDayLevelKey, 1);  // would hold the day at level 3
        s.Build();
        s.Run(1);
        EXPECT_EQ(s.pass->GetXp(), xp) << "today's day played counts at most once";
        EXPECT_EQ(s.prefs->GetInt(game::kDayPlayedKey), s.pass->LocalDay());
        EXPECT_EQ(s.prefs->GetInt(game::kXpDayLevelKey), 3) << "today counts from level 3";
        for (int i = 0; i < 5; ++i) game::BattlePassSystem::AddXp(10);
        EXPECT_EQ(s.pass->GetLevel(), 5);
    }
    // A value of another type reads as none.
    PassScene s;
    s.seasons.push_back(SixDays());
    s.withXpSources = true;
    s.Build();
    s.prefs->SetString(game::kDayPlayedKey, "today");
    game::BattlePassSystem::StartNextSeason();
    s.Frame();
    EXPECT_EQ(s.pass->GetXp(), 50);
}

TEST(PassXp, TheResultCardShowsTheXpThePassCounted) {
    PassScene s;
    s.seasons.push_back(MakeSeason({0, 10, 10, 10}));
    s.maxLevelsPerDay = 1;
    s.withXpSources = true;
    s.matchWonXp = 2;
    s.matchPlayedXp = 1;
    s.Build();
    // No season yet: a win earns nothing, and the card says none.
    Report(game::MatchKind::league, game::MatchOutcome::won, 0);
    game::BattlePassSystem::StartNextSeason();
    game::BattlePassSystem::AddXp(8);
    // Today allows one level: 10 XP. A win's 3 is counted as 2, then as nothing.
    Report(game::MatchKind::event, game::MatchOutcome::won, 2);
    Report(game::MatchKind::event, game::MatchOutcome::won, 0);
    EXPECT_EQ(s.pass->GetXp(), 10);
}
