/*
 * Checks the teams, prices and opponent names that MainScene loads, rather than ladders made up
 * for a test. Each test builds a MainScene first, because the manager instances are reached
 * through it. AffordablePower replays a new club's shopping on the loaded catalogue, so raising
 * prices or the first team's strength too far makes a test fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "../MainScene.h"
#include "game/economy/DataManager.h"
#include "game/economy/UpgradeSO.h"
#include "game/league/EventMatch.h"
#include "game/league/LeagueManager.h"
#include "game/league/TeamSO.h"

namespace {

using gametest::MainScene;

// The team power a new club reaches by spending `gold` on first levels, the best power per
// gold first, each bought player fielded in his position's slot when he is stronger there.
int AffordablePower(const std::vector<const game::UpgradeSO*>& catalogue, double gold) {
    // The gift: the first three players at level 1.
    int slotPower[game::kSlotCount] = {};
    // Level 1 is worth gen + 1. A slot holds one player's power, so a later gift in the same
    // position would replace the earlier one.
    for (int i = 0; i < 3; ++i)
        slotPower[static_cast<int>(catalogue[i]->pos)] = catalogue[i]->gen + 1;
    std::vector<const game::UpgradeSO*> rest(catalogue.begin() + 3, catalogue.end());
    // Each round buys one player and drops him from rest, so the loop ends. Gains are worked out
    // afresh because a purchase raises its slot: with 8 in the slot, gen 10 at price 50 gains 3,
    // or 0.06 per gold; after that, another gen 10 in this position gains nothing.
    for (;;) {
        const game::UpgradeSO* best = nullptr;
        double bestValue = 0;
        for (const game::UpgradeSO* p : rest) {
            const int gain = p->gen + 1 - slotPower[static_cast<int>(p->pos)];
            if (p->basePrice > gold || gain <= 0) continue;
            if (gain / p->basePrice > bestValue) best = p, bestValue = gain / p->basePrice;
        }
        if (!best) break;
        gold -= best->basePrice;
        slotPower[static_cast<int>(best->pos)] = best->gen + 1;
        std::erase(rest, best);
    }
    int total = 0;
    for (int power : slotPower) total += power;
    return total;
}

TEST(LeagueContent, SixLaddersOfElevenTeamsThatAskForAStrongerElevenStepByStep) {
    MainScene game;
    const game::LeagueManager& league = *game::LeagueManager::instance;
    ASSERT_EQ(league.LeagueCount(), 6) << "Bronze, Silver, Gold, Platinum, Diamond and Master";
    std::vector<const game::TeamSO*> ladder;
    for (int n = 1; n <= league.LeagueCount(); ++n) {
        ASSERT_EQ(league.Ladder(n).size(), 11u) << "league " << n;
        // Joined into one list so that the comparison with the team before also crosses leagues: a
        // league's first team must be stronger than the last team of the league below.
        ladder.insert(ladder.end(), league.Ladder(n).begin(), league.Ladder(n).end());
    }
    std::set<std::string> names;
    for (size_t i = 0; i < ladder.size(); ++i) {
        SCOPED_TRACE(i);
        const game::TeamSO& team = *ladder[i];
        EXPECT_TRUE(names.insert(team.teamName).second) << team.teamName << " twice";
        EXPECT_GT(team.teamDefGen, 0);
        EXPECT_GT(team.teamMidGen, 0);
        EXPECT_GT(team.teamForGen, 0);
        EXPECT_GT(team.teamPrice, 0);
        EXPECT_GT(team.victoryTrophy, team.teamPrice) << "a first win pays more than it costs";
        EXPECT_EQ(team.teamLogo.size(), 3u) << "shield, pattern and emblem";
        if (i == 0) continue;
        const game::TeamSO& before = *ladder[i - 1];
        EXPECT_GT(team.TotalGen(), before.TotalGen());
        EXPECT_GT(team.teamPrice, before.teamPrice);
        EXPECT_GT(team.victoryTrophy, before.victoryTrophy);
    }
}

TEST(LeagueContent, ANewClubCanAffordAnElevenAsStrongAsTheFirstBronzeTeam) {
    MainScene game;
    const game::TeamSO& first = *game::LeagueManager::instance->league1teams.front();
    const game::DataManager& dm = *game::DataManager::instance;
    ASSERT_EQ(dm.totalTeamGen, 24) << "the gifted three players";
    // The starting gold less the entry price, spent on players.
    const int power = AffordablePower(dm.upgrades, dm.totalGoldText - first.teamPrice);
    // Multiplying before dividing keeps the 9/10 in whole numbers: a team of 99 asks for 891 / 10
    // = 89. Greedy buying need not find the best eleven, so the power really within reach is this
    // or more.
    EXPECT_GE(power, first.TotalGen() * 9 / 10) << power << " against " << first.TotalGen();
    EXPECT_LT(dm.totalTeamGen, first.TotalGen()) << "the gift alone is not enough";
}

TEST(LeagueContent, EventOpponentsHaveThirtyOrMoreNamesOfTheirOwn) {
    MainScene game;
    const game::LeagueManager& league = *game::LeagueManager::instance;
    const auto& components = game.runner->GetScene().ComponentsOfType<game::EventMatch>();
    // front() below needs at least one component, and a second one would leave its names
    // unchecked.
    ASSERT_EQ(components.size(), 1u);
    const auto& names = static_cast<game::EventMatch*>(components.front())->opponentTeamNames;
    EXPECT_GE(names.size(), 30u);
    std::set<std::string> seen;
    for (const std::string& name : names) {
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
        for (int n = 1; n <= league.LeagueCount(); ++n)
            for (const game::TeamSO* team : league.Ladder(n)) EXPECT_NE(team->teamName, name);
    }
}

}  // namespace
