#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class EventMatch;
class MatchEngine;

// How the bot plays: its tapping, what it weighs when it buys, and when it takes a match.
struct BotStrategy {
    double tapsPerSecond = 5;
    // What a point of team power is worth when the bot weighs a purchase, as a share of the
    // club's income a second (power wins matches, and matches pay).
    double powerWeight = 0.01;
    // A league team is played when the club's power is at least this share of the team's.
    double leaguePowerShare = 1.0;
    // Event matches are played while the club is active, one every this many seconds.
    double eventMatchSeconds = 60;
    // How often (game seconds) the bot looks at the shop, the quests and the pass.
    double thinkSeconds = 1;
};

// A player that plays the running main scene through its components, as their buttons do:
// taps the pitch, buys the purchase that pays back soonest (player levels, club house levels,
// fan levels), fields the best eleven, plays league and event matches move by move, claims
// quests and pass rewards and dismisses the tutorial. A purchase's worth is measured: the bot
// remembers what the income and the power rose by the last time it bought that thing, and
// tries anything it has not bought yet.
class EconomyBot {
  public:
    explicit EconomyBot(BotStrategy strategy);
    ~EconomyBot();
    EconomyBot(const EconomyBot&) = delete;
    EconomyBot& operator=(const EconomyBot&) = delete;

    // Plays one frame of dt seconds on the scene; call before the scene's step.
    void Play(engine::Scene& scene, double dt);

    // The income a second the club makes from players and from tapping at the bot's rate.
    double IncomePerSecond() const;
    // True when something the bot may buy costs no more than the gold in hand.
    bool CanAffordSomething() const;
    int PlayersBought() const { return playersBought; }
    int QuestsClaimed() const { return questsClaimed; }
    int LeagueWins() const { return leagueWins; }
    bool InMatch() const;

  private:
    struct Offer {
        std::string what;  // "player:<index>", "clubhouse", "fans"
        double price = 0;
    };
    std::vector<Offer> Offers() const;
    bool Buy(const Offer& offer);
    void Shop();
    void PlayMove(MatchEngine* engine);
    void StartMatches(engine::Scene& scene, double dt);
    void ClaimRewards(engine::Scene& scene);
    void DismissTutorial();

    BotStrategy strategy;
    EventMatch* eventMatch = nullptr;  // the running scene's, looked up every frame
    double tapDebt = 0;
    double thinkClock = 0;
    double eventClock = 0;
    // The measured worth of each thing's last purchase (income a second plus weighted power).
    std::map<std::string, double> measuredWorth;
    int playersBought = 0;
    int questsClaimed = 0;
    int leagueWins = 0;
    engine::Connection questPaid;
    engine::Connection leagueWon;
};

}  // namespace game
