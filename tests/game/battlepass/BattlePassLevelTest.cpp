/*
 * Checks how battle pass XP, levels and seasons move together, and how a damaged save is brought
 * back to a playable season. Each test fills a scene's season list and saved values first and
 * builds it afterwards, because building reads both. Gains and season starts then go through the
 * static calls of BattlePassSystem, and the results are read from the pass, the saved keys and the
 * widgets. The later tests share one running season, overwrite part of it with bad values and
 * expect the same progress back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/battlepass/PassScene.h"
#include "game/battlepass/SaveKeys.h"

using engine::LogLevel;
using gametest::MakeSeason;
using gametest::PassScene;

namespace {

// Reads the claim button's own active flag. A box whose reward was already claimed counts as not
// unlocked too, just like one whose day has not been reached.
bool Unlocked(const game::RewardContainer& box) {
    return box.claimButton->Object().ActiveSelf();
}

}  // namespace

TEST(BattlePassLevels, AFirstLaunchBuildsNothingAndTakesNoXp) {
    PassScene s;
    s.seasons.push_back(MakeSeason({0, 10, 20}));
    engine::LogCapture log;
    s.Build();
    for (const char* line : {"Failed to parse season start", "Failed to parse season end",
                             "No season end found, skipping initialization"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, line)) << line;
    // Drops the warnings of the build, so that the empty log below speaks for the XP gain alone:
    // without a season it is ignored silently and no XP key is written.
    log.Clear();
    game::BattlePassSystem::AddXp(5);
    EXPECT_EQ(s.pass->GetXp(), 0);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(s.pass->IsBuilt());
    EXPECT_EQ(s.goldenRow->ChildCount(), 0u);
    EXPECT_FALSE(s.prefs->HasKey(game::kBattlePassXpKey));
}

// The length is given in hours: 72 puts the end three days after the clock's 23 December. Boxes
// count from 0 while the labels count from 1, so the child at index 2 shows "3".
TEST(BattlePassLevels, TheFirstSeasonStartsAtLevelOneWithDayZeroOpenOnBothTracks) {
    PassScene s;
    s.seasons.push_back(MakeSeason({0, 10, 20}, 72));
    s.Build();
    game::BattlePassSystem::StartNextSeason();
    EXPECT_EQ(s.prefs->GetInt(game::kSeasonIndexKey, -1), 0);
    EXPECT_EQ(s.prefs->GetString(game::kSeasonStartKey), "2026-12-23T06:00:00Z");
    EXPECT_EQ(s.prefs->GetString(game::kSeasonEndKey), "2026-12-26T06:00:00Z");
    EXPECT_EQ(s.pass->GetLevel(), 1);
    EXPECT_EQ(s.pass->GetXp(), 0);
    ASSERT_EQ(s.goldenRow->ChildCount(), 3u);
    ASSERT_EQ(s.dayRow->ChildCount(), 3u);
    ASSERT_EQ(s.normalRow->ChildCount(), 3u);
    EXPECT_TRUE(Unlocked(s.GoldenBox(0)));
    EXPECT_TRUE(Unlocked(s.NormalBox(0)));
    EXPECT_FALSE(Unlocked(s.GoldenBox(1)));
    EXPECT_FALSE(Unlocked(s.NormalBox(1)));
    EXPECT_EQ(s.xpText->text, "0 / 10");
    EXPECT_EQ(s.levelText->text, "1");
    EXPECT_EQ(s.badgeImage->sprite, "badge-1.svg");
    EXPECT_EQ(s.dayRow->Child(2)->Get<game::LevelContainer>()->text->text, "3");
}

// A gain raises at most one level, however large it is. With 40 XP at once both thresholds, 10 and
// 30, are passed, yet the level goes from 1 to 2 and the bar's text starts at "0 / 20"; the next
// gain, of 1, brings level 3. At the last level further XP is refused, so 35 stays 35.
TEST(BattlePassLevels, ThresholdsAddUpTheDaysCostsAndOneGainRaisesOneLevel) {
    // Days cost 0, 10 and 20 XP: level 2 at 10 XP, level 3 (the last) at 30.
    const struct Step {
        // The gain, followed by the level, total XP and bar text expected after it. The text is
        // empty at the last level, where there is no next cost to show.
        int add;
        int level;
        int xp;
        const char* bar;
    } gradual[] = {{10, 2, 10, "0 / 20"}, {25, 3, 35, ""}, {1, 3, 35, ""}},
      oneBigGain[] = {{40, 2, 40, "0 / 20"}, {1, 3, 41, ""}};
    // The two arrays differ in length and so in type; copying them into vectors lets one loop run
    // both.
    for (const auto& steps : {std::vector<Step>(std::begin(gradual), std::end(gradual)),
                              std::vector<Step>(std::begin(oneBigGain), std::end(oneBigGain))}) {
        PassScene s;
        s.seasons.push_back(MakeSeason({0, 10, 20}));
        s.Build();
        game::BattlePassSystem::StartNextSeason();
        for (const Step& step : steps) {
            // Must be read before the gain: the step that reaches level 3 logs the congratulation,
            // and only a gain made when already there logs the warning.
            const bool wasMax = s.pass->GetLevel() == 3;
            // A new capture for each step, so that a message from an earlier step cannot satisfy
            // this one's check.
            engine::LogCapture log;
            game::BattlePassSystem::AddXp(step.add);
            SCOPED_TRACE("after +" + std::to_string(step.add));
            EXPECT_EQ(s.pass->GetLevel(), step.level);
            EXPECT_EQ(s.pass->GetXp(), step.xp);
            EXPECT_EQ(s.prefs->GetInt(game::kBattlePassXpKey), step.xp);
            EXPECT_EQ(s.prefs->GetInt(game::kBattlePassLevelKey), step.level);
            EXPECT_EQ(s.xpText->text, step.bar);
            EXPECT_EQ(s.levelText->text, std::to_string(step.level));
            if (wasMax) {
                EXPECT_TRUE(
                    log.Contains(LogLevel::Warning, "Max Level Reached, Can't go further..."));
            } else if (step.level == 3) {
                EXPECT_TRUE(log.Contains(
                    LogLevel::Information,
                    "<color=#bfff00>You've reached the max level !!! Congratulations !</color>"));
            }
        }
        EXPECT_TRUE(Unlocked(s.GoldenBox(2)));
        EXPECT_TRUE(Unlocked(s.NormalBox(2)));
        EXPECT_EQ(s.slider->NormalizedValue(), 1.0f) << "the completed look is a full bar";
        EXPECT_EQ(s.badgeImage->sprite, "badge-3.svg");
    }
}

// XP counts from the first day's cost, so a new season stands at 0 - 5 = -5 while slider and text
// stay at 0. A gain of 7 shows 7 - 5 = 2, and level 2 needs 5 + 10 = 15.
TEST(BattlePassLevels, AFirstDayThatCostsXpLeavesTheBarAtItsMinimumUntilItIsPaid) {
    PassScene s;
    s.seasons.push_back(MakeSeason({5, 10, 20}));
    s.Build();
    game::BattlePassSystem::StartNextSeason();
    EXPECT_EQ(s.pass->GetRelativeXp(*s.pass->GetCurrentSeason()), -5.0f);
    EXPECT_EQ(s.slider->Value(), 0.0f);
    EXPECT_EQ(s.xpText->text, "0 / 10");
    game::BattlePassSystem::AddXp(7);
    EXPECT_EQ(s.xpText->text, "2 / 10");
    game::BattlePassSystem::AddXp(8);  // 15 = 5 + 10
    EXPECT_EQ(s.pass->GetLevel(), 2);
}

// Levels 2 and 3 both have their threshold at 10 XP, because the third day is free. One gain
// raises one level, so level 3 waits for the next gain, and meanwhile the text is empty as there
// is no cost to fill.
TEST(BattlePassLevels, ADayThatCostsNothingShowsTheCompletedLookAndOpensOnTheNextGain) {
    PassScene s;
    s.seasons.push_back(MakeSeason({0, 10, 0, 20}));
    s.Build();
    game::BattlePassSystem::StartNextSeason();
    game::BattlePassSystem::AddXp(10);
    EXPECT_EQ(s.pass->GetLevel(), 2);
    EXPECT_EQ(s.xpText->text, "");
    game::BattlePassSystem::AddXp(1);
    EXPECT_EQ(s.pass->GetLevel(), 3);
    EXPECT_EQ(s.xpText->text, "0 / 20");
}

TEST(BattlePassLevels, TheNextSeasonFollowsTheListAndStartsAgainAfterTheLast) {
    const struct {
        // As -1 stands for a missing key here, a stored -1 is not among these cases.
        int stored;  // -1: no key
        int next;
    } cases[] = {{-1, 0}, {0, 1}, {1, 2}, {2, 0}, {-7, 0}};
    for (const auto& c : cases) {
        PassScene s;
        for (int i = 0; i < 3; ++i) s.seasons.push_back(MakeSeason({0, 10}, 24 * (i + 1)));
        if (c.stored != -1) s.prefs->SetInt(game::kSeasonIndexKey, c.stored);
        engine::LogCapture quiet;
        s.Build();
        game::BattlePassSystem::StartNextSeason();
        EXPECT_EQ(s.prefs->GetInt(game::kSeasonIndexKey), c.next) << c.stored;
        // Compares addresses: the current season is an element of the scene's own list, so the
        // list must not grow after the build.
        EXPECT_EQ(s.pass->GetCurrentSeason(), &s.seasons[static_cast<size_t>(c.next)]);
        EXPECT_EQ(s.pass->GetLevel(), 1);
    }
}

// A season running at level 2 with 15 XP and day 1's normal box claimed, as a run left it,
// but for the damaged values the test writes over it.
void RunningSeason(PassScene& s) {
    // Call before the build. The other season has two days and the running one three, so the
    // number of boxes tells which was built. 15 XP fits level 2, which spans 10 to 30.
    s.seasons.push_back(MakeSeason({0, 10}));
    s.seasons.push_back(MakeSeason({0, 10, 20}));
    s.prefs->SetInt(game::kSeasonIndexKey, 1);
    s.SaveDate(game::kSeasonStartKey, "2026-12-20T06:00:00Z");
    s.SaveDate(game::kSeasonEndKey, "2027-01-19T06:00:00Z");
    s.SaveDate(game::kLastPlayedTimeKey, "2026-12-23T05:00:00Z");
    s.prefs->SetInt(game::kBattlePassLevelKey, 2);
    s.prefs->SetInt(game::kBattlePassXpKey, 15);
    // The key's number counts from 0, so this is day 1.
    s.prefs->SetInt("RewardClaimed0", 1);
}

void ExpectTheRunningSeasonKept(PassScene& s, const std::string& what) {
    EXPECT_TRUE(s.pass->IsBuilt()) << what;
    EXPECT_TRUE(s.timer->SeasonIsActive()) << what;
    EXPECT_FALSE(s.noSeasonNotice->ActiveSelf()) << what;
    EXPECT_EQ(s.pass->GetLevel(), 2) << what;
    EXPECT_EQ(s.pass->GetXp(), 15) << what;
    // A failed assertion leaves only this helper, before the boxes are read; the calling test goes
    // on.
    ASSERT_EQ(s.goldenRow->ChildCount(), 3u) << what;
    EXPECT_FALSE(Unlocked(s.NormalBox(0))) << what << ": day 1's claim is kept";
    EXPECT_TRUE(Unlocked(s.GoldenBox(0))) << what;
    EXPECT_TRUE(Unlocked(s.NormalBox(1))) << what;
}

// The index wraps around the list in both directions: with two seasons 99 and 5 give 1, -1 gives 1
// and -4 gives 0. The wrapped index is also written back to the save.
TEST(BattlePassLevels, AStoredIndexOutsideTheListKeepsTheRunningSeason) {
    // Read as the season it names in the repeating list of two.
    const struct {
        int stored;
        int played;
    } cases[] = {{99, 1}, {-1, 1}, {5, 1}, {-4, 0}};
    for (const auto& c : cases) {
        PassScene s;
        RunningSeason(s);
        // Season 0 normally has two days; it gets three here so that the shared checks, which
        // expect three boxes, fit it as well.
        if (c.played == 0) s.seasons[0] = MakeSeason({0, 10, 20});
        s.prefs->SetInt(game::kSeasonIndexKey, c.stored);
        engine::LogCapture log;
        s.Build();
        s.Frame();
        const std::string what = "index " + std::to_string(c.stored);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Invalid season index " +
                                                        std::to_string(c.stored) + ": season " +
                                                        std::to_string(c.played) + " is played"))
            << what;
        EXPECT_EQ(s.pass->GetCurrentSeason(), &s.seasons[static_cast<size_t>(c.played)]) << what;
        EXPECT_EQ(s.prefs->GetInt(game::kSeasonIndexKey), c.played) << what;
        ExpectTheRunningSeasonKept(s, what);
        game::BattlePassSystem::AddXp(5);
        EXPECT_EQ(s.pass->GetXp(), 20) << what;
    }
}

// One believable date is enough to rebuild the other from the season's 30 days: a start of 20
// December gives an end of 19 January, and that end gives the same start. An end that is readable
// but too far off is replaced as well, and the start is the date kept.
TEST(BattlePassLevels, SeasonDatesThatDoNotHoldTogetherAreMendedAndTheSeasonKept) {
    const struct {
        const char* what;
        const char* start;  // null: no key
        const char* end;
        const char* mendedStart;
        const char* mendedEnd;
    } cases[] = {
        {"an end in year 0001", "2026-12-20T06:00:00Z", "0001-01-01T00:00:00Z",
         "2026-12-20T06:00:00Z", "2027-01-19T06:00:00Z"},
        {"an end before the start", "2026-12-20T06:00:00Z", "2026-12-19T06:00:00Z",
         "2026-12-20T06:00:00Z", "2027-01-19T06:00:00Z"},
        {"an end ten years on", "2026-12-20T06:00:00Z", "2036-12-20T06:00:00Z",
         "2026-12-20T06:00:00Z", "2027-01-19T06:00:00Z"},
        {"an unreadable end", "2026-12-20T06:00:00Z", "soon", "2026-12-20T06:00:00Z",
         "2027-01-19T06:00:00Z"},
        {"a start in year 0001", "0001-01-01T00:00:00Z", "2027-01-19T06:00:00Z",
         "2026-12-20T06:00:00Z", "2027-01-19T06:00:00Z"},
        {"no start", nullptr, "2027-01-19T06:00:00Z", "2026-12-20T06:00:00Z",
         "2027-01-19T06:00:00Z"},
        // Nothing to go by: the season goes on from now (2026-12-23T06:00).
        {"both unreadable", "x", "", "2026-12-23T06:00:00Z", "2027-01-22T06:00:00Z"},
    };
    for (const auto& c : cases) {
        PassScene s;
        RunningSeason(s);
        // The running season has already saved a start, so the case without one has to delete the
        // key.
        if (c.start)
            s.SaveDate(game::kSeasonStartKey, c.start);
        else
            s.prefs->DeleteKey(game::kSeasonStartKey);
        s.SaveDate(game::kSeasonEndKey, c.end);
        engine::LogCapture log;
        s.Build();
        s.Frame();
        const auto warnings = log.Texts(LogLevel::Warning);
        // Looks for a fragment, since the rest of the warning is not fixed by this test.
        EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& line) {
            return line.find("do not hold together") != std::string::npos;
        })) << c.what;
        EXPECT_EQ(s.prefs->GetString(game::kSeasonStartKey), c.mendedStart) << c.what;
        EXPECT_EQ(s.prefs->GetString(game::kSeasonEndKey), c.mendedEnd) << c.what;
        EXPECT_EQ(s.prefs->GetInt(game::kSeasonIndexKey), 1) << c.what << ": no new season";
        ExpectTheRunningSeasonKept(s, c.what);
    }
}

// Level and XP are limited separately: 99 becomes the last level, 3, and -4 becomes 0. The level
// is not worked out again from the XP, or 0 XP would mean level 1 and the last box would be
// locked.
TEST(BattlePassLevels, ADamagedSavedLevelIsKeptWithinTheSeason) {
    PassScene s;
    s.seasons.push_back(MakeSeason({0, 10, 20}));
    s.prefs->SetInt(game::kSeasonIndexKey, 0);
    s.SaveDate(game::kSeasonEndKey, "2027-01-19T06:00:00Z");
    s.SaveDate(game::kLastPlayedTimeKey, "2026-12-23T06:00:00Z");
    s.prefs->SetInt(game::kBattlePassLevelKey, 99);
    s.prefs->SetInt(game::kBattlePassXpKey, -4);
    engine::LogCapture log;
    s.Build();
    EXPECT_EQ(s.pass->GetLevel(), 3);
    EXPECT_EQ(s.pass->GetXp(), 0);
    EXPECT_TRUE(Unlocked(s.NormalBox(2)));
    EXPECT_FALSE(log.Texts(LogLevel::Warning).empty());
}
