/*
 * Plays large numbers of simulated matches and holds win rates and limits against fixed ranges,
 * then checks the arithmetic of the rules with chosen inputs. PlayMatches takes a strategy, the
 * club's power relative to the opponent's, a number of seeds and the matches per seed; PlayAll
 * repeats that for the fixed strategies. As the seeds stay the same, a rate that leaves its range
 * points to changed rules or play and not to bad luck.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "game/league/MatchOdds.h"

using game::MatchOddsResult;
using game::MatchRules;
using game::MatchStrategy;
using game::PlayMatches;

namespace {

// Deterministic: the same seeded scenes play the same matches every run.
constexpr int kSeeds = 4;
// Four seeds make 1600 matches for a strategy, which puts the sampling error of a win rate at
// about 1.25 percentage points, small beside the ranges checked below.
constexpr int kMatchesPerSeed = 400;

std::map<std::string, MatchOddsResult> PlayAll(float ratio) {
    std::map<std::string, MatchOddsResult> results;
    for (const MatchStrategy& s : MatchStrategy::Fixed())
        results[s.Name()] = PlayMatches(s, ratio, kSeeds, kMatchesPerSeed);
    return results;
}

}  // namespace

TEST(MatchOdds, EveryChanceStaysInBoundsAndEveryMatchEndsWithinTheBoundOnMoves) {
    // From hopeless to overwhelming, every strategy and AUTO.
    std::vector<MatchStrategy> strategies = MatchStrategy::Fixed();
    strategies.push_back({"", 0, true});
    for (const float ratio : {0.0f, 0.2f, 1.0f, 5.0f, 1000.0f}) {
        for (const MatchStrategy& s : strategies) {
            SCOPED_TRACE(testing::Message() << s.Name() << " at " << ratio);
            // Limits are checked here and not rates, so 2 x 60 matches for each pair are enough.
            const MatchOddsResult r = PlayMatches(s, ratio, 2, 60);
            EXPECT_FALSE(r.chanceOutOfBounds);
            EXPECT_FALSE(r.unfinished);
            EXPECT_LE(r.mostMoves, game::MaxMovesPerMatch({}));
            EXPECT_LE(r.latestMinute, MatchRules{}.fullTime + MatchRules{}.maxStoppage);
        }
    }
    // From minute 1 in steps of two, 44 moves reach 89 and the 45th stops at 90; the 12 minutes of
    // stoppage take 6 more.
    EXPECT_EQ(game::MaxMovesPerMatch({}), 51) << "45 moves to full time, 6 of stoppage";
}

TEST(MatchOdds, WithEqualTeamsEveryFixedStrategyWinsBetween35And65Percent) {
    for (const auto& [name, r] : PlayAll(1.0f)) {
        SCOPED_TRACE(name);
        EXPECT_GE(r.WinRate(), 0.35);
        EXPECT_LE(r.WinRate(), 0.65);
    }
}

TEST(MatchOdds, AClubAtNinetyPercentOfTheOpponentsPowerWinsBetween30And45Percent) {
    auto results = PlayAll(0.9f);
    results["AUTO"] = PlayMatches({"", 0, true}, 0.9f, kSeeds, kMatchesPerSeed);
    for (const auto& [name, r] : results) {
        SCOPED_TRACE(name);
        EXPECT_GE(r.WinRate(), 0.30);
        EXPECT_LE(r.WinRate(), 0.45);
    }
}

TEST(MatchOdds, BuildingUpBeatsShootingAtOnceAgainstAnEqualSideButNotAgainstAMuchStrongerOne) {
    for (const int presses : {0, 1, 2, 3}) {
        SCOPED_TRACE(presses);
        auto rate = [&](const char* plan, float ratio) {
            return PlayMatches({plan, presses, false}, ratio, kSeeds, kMatchesPerSeed).WinRate();
        };
        // One pass before the shot gives 0.72 x 0.51, about 0.37, against 0.34 for shooting at
        // once. At a ratio of 0.67 the shares fall to about 0.4, and 0.61 x 0.34, about 0.21, is
        // less than the plain 0.23.
        EXPECT_GT(rate("P", 1.0f), rate("", 1.0f));
        EXPECT_GT(rate("PP", 1.0f), rate("", 1.0f));
        // Against one and a half times the club's power the shot at once is the right call.
        EXPECT_GT(rate("", 0.67f), rate("P", 0.67f));
        EXPECT_GT(rate("", 0.67f), rate("PP", 0.67f));
    }
}

TEST(MatchRules, AutoPicksTheBuildUpOnlyWhereItPays) {
    const MatchRules rules;
    struct Case {
        const char* what;
        float pass, dribble, shoot;
        int movesLeft;
        game::MatchMove best;
    };
    // A build-up pays when its own chance times the raised shot beats the shot as it stands. For
    // the stronger side 0.55 x 0.225 is about 0.12, below 0.15; for the sure dribble 0.9 x 0.54 is
    // about 0.49, above 0.3. On the last move a build-up would leave no move to shoot with, and a
    // shot at 95 cannot rise further.
    const Case cases[] = {
        {"equal sides", 72, 60, 34, 3, game::MatchMove::pass},
        {"a much stronger side", 55, 40, 15, 3, game::MatchMove::shoot},
        {"the last move", 72, 60, 34, 1, game::MatchMove::shoot},
        {"a shot already likely", 72, 60, 95, 3, game::MatchMove::shoot},
        {"a sure dribble", 40, 90, 30, 2, game::MatchMove::dribble},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rules.BestAttack(c.pass, c.dribble, c.shoot, c.movesLeft), c.best);
        // Shooting at once is among the choices, so the value of an attack cannot be lower than
        // the shot's own chance.
        EXPECT_GE(rules.AttackValue(c.pass, c.dribble, c.shoot, c.movesLeft), c.shoot / 100);
    }
    // Defending: a sure press beats a poor tackle; a sure tackle needs no press.
    EXPECT_EQ(rules.BestDefence(90, 30, 3), game::MatchMove::press);
    EXPECT_EQ(rules.BestDefence(20, 90, 3), game::MatchMove::grab);
    // With no move left the tackle is the answer even when the press has three times its chance.
    EXPECT_EQ(rules.BestDefence(90, 30, 0), game::MatchMove::grab);
}

TEST(MatchRules, TheClockShowsStoppageTimeAfterFullTime) {
    const MatchRules rules;
    const std::pair<int, const char*> cases[] = {
        {1, "1'"}, {45, "45'"}, {90, "90'"}, {91, "90+1'"}, {102, "90+12'"}};
    for (const auto& [minute, text] : cases) EXPECT_EQ(rules.ClockText(minute), text);
    EXPECT_EQ(rules.NextMinute(1), 3);
    EXPECT_EQ(rules.NextMinute(89), 90) << "the clock stops at full time on its way past";
    EXPECT_EQ(rules.NextMinute(90), 92);
    EXPECT_EQ(MatchRules::Clamp(-3), 5);
    EXPECT_EQ(MatchRules::Clamp(130), 95);
    // NaN compares false with both bounds, so a plain clamp would let it through; here it has to
    // land on the lower bound.
    EXPECT_EQ(MatchRules::Clamp(std::numeric_limits<float>::quiet_NaN()), 5);
}
