#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class EventMatch;
class MatchEngine;

// What the bot spends gems on: a 60-second doubling of the taps, and the offline earnings
// claimed twice over.
enum class GemUse { TapDoubling, OfflineDoubling };
inline constexpr size_t kGemUseCount = 2;

// One step of a fixed plan: what is done at the start of which frame of the session (from
// 1). A plan replays a known run of taps and purchases, so that the simulator can be held
// against a scripted run of the real game doing the same.
struct PlannedAction {
    enum class Kind {
        Tap,               // a touch on the middle of the pitch, lifted the next frame
        BuyPlayer,         // a level of `player` from the shop
        UpgradeClubHouse,  // a club house level
        NextTutorial,      // the button of tutorial panel `player` (1 to 4)
        Nothing,           // a frame a person spends elsewhere (opening a panel)
    };
    long long frame = 1;
    Kind kind = Kind::Nothing;
    int player = 0;  // the player, or the tutorial panel
};

// How the bot plays: its tapping, what it weighs when it buys, and when it takes a match. The
// limits are a person's: a finger taps at most 6 times a second and a hand buys at most twice.
struct BotStrategy {
    static constexpr double kMaxTapsPerSecond = 6;
    static constexpr double kMaxPurchasesPerSecond = 2;
    double tapsPerSecond = 5;
    // What a point of team power is worth when the bot weighs a purchase, as a share of the
    // club's income a second (power wins matches, and matches pay).
    double powerWeight = 0.01;
    // A league team is played when the chance to win worked out from the rates its match
    // would show is at least this.
    double leagueWinChance = 0.5;
    // Event matches are played while the club is active, one every this many seconds.
    double eventMatchSeconds = 60;
    // How often (game seconds) the bot looks at the shop, the quests, the gifts and the pass.
    double thinkSeconds = 1;
    // The pause between a move's end and the next press: a person reads the screen first.
    double reactionSeconds = 0.3;
    // How long a tutorial panel is read before its button is pressed.
    double readSeconds = 2;
    // When not empty, the bot plays this plan and nothing else: no shopping, matches, claims
    // or gems of its own.
    std::vector<PlannedAction> plan;
};

// The chance that a club wins a match whose buttons show these rates (percent) at kick-off,
// as a player would reckon it: an attack scores with the shot's chance, a defence holds with
// the better of press and grab, possessions alternate, and the first to three goals wins.
double EstimatedWinChance(double shootRate, double pressRate, double grabRate);

// A player that plays the running main scene through its components, as a person does: taps
// the pitch with touches through the input layer, buys the purchase that pays back soonest
// (player levels, club house levels, fan levels), fields the best eleven, plays league
// matches it reckons it can win and event matches move by move, claims quests, pass rewards,
// the offline earnings, the sponsor's and the inbox's gifts, starts the next pass season,
// spends gems on gold doublings (buying gems with gold when it has plenty) and dismisses the
// tutorial. A purchase's worth is measured: the bot remembers what the income and the power
// rose by the last time it bought that thing, and tries anything it has not bought yet.
class EconomyBot {
  public:
    explicit EconomyBot(BotStrategy strategy);
    ~EconomyBot();
    EconomyBot(const EconomyBot&) = delete;
    EconomyBot& operator=(const EconomyBot&) = delete;

    // Plays one frame of dt seconds on the scene; call before the scene's step.
    void Play(engine::Scene& scene, double dt);
    // The scene is about to close: the finger is lifted.
    void Leave(engine::Scene& scene);

    // The income a second the club makes from players and from tapping at the bot's rate.
    double IncomePerSecond() const;
    // True when something the bot may buy costs no more than the gold in hand.
    bool CanAffordSomething() const;
    // The best payback (seconds of the club's income) among the purchases on offer, affordable
    // or not; none when nothing on offer raises the income or the power.
    std::optional<double> BestPaybackSeconds() const;
    int PlayersBought() const { return playersBought; }
    int QuestsClaimed() const { return questsClaimed; }
    int LeagueWins() const { return leagueWins; }
    int Purchases() const { return purchases; }
    // How many times the bot spent gems on each use (GemUse order).
    const std::array<int, kGemUseCount>& GemUses() const { return gemUses; }
    bool InMatch() const;

  private:
    struct Offer {
        std::string what;  // "player:<index>", "clubhouse", "fans"
        double price = 0;
    };
    std::vector<Offer> Offers() const;
    // What the offer raises the income a second by, the power counted at powerWeight: the
    // measured worth of its last purchase, else what the catalogue says.
    std::optional<double> Worth(const Offer& offer) const;
    // What the next fan campaign adds to the income a second, as the fans panel states it.
    double FanLevelWorth() const;
    bool Buy(const Offer& offer);
    void Shop(double dt);
    void Tap(engine::Scene& scene, double dt);
    // Lifts the fingers put down last frame.
    void LiftFingers(engine::Scene& scene);
    void PlayPlan(engine::Scene& scene);
    void WorkOnQuests(engine::Scene& scene);
    void PlayMove(MatchEngine* engine, double dt);
    void StartMatches(engine::Scene& scene, double dt);
    void ClaimRewards(engine::Scene& scene);
    void UseGems();
    // Whether the gold-for-gems exchange is a small part of the purse (a tenth at most).
    bool AffordsGemExchange() const;
    bool TutorialShown() const;
    void DismissTutorial();

    BotStrategy strategy;
    EventMatch* eventMatch = nullptr;  // the running scene's, looked up every frame
    double tapDebt = 0;
    int nextTouchId = 1;
    std::vector<int> fingersDown;
    engine::Vec2 tapPoint{};
    std::optional<engine::Vec2> pitchPoint;
    double purchaseAllowance = 0;
    long long planFrame = 0;
    double reactionLeft = 0;
    double thinkClock = 0;
    double tutorialClock = 0;
    double eventClock = 0;
    // The measured worth of each thing's last purchase (income a second plus weighted power).
    std::map<std::string, double> measuredWorth;
    int playersBought = 0;
    int questsClaimed = 0;
    int leagueWins = 0;
    int purchases = 0;
    std::array<int, kGemUseCount> gemUses{};
    engine::Connection questPaid;
    engine::Connection offlineDoubled;
    engine::Connection leagueWon;
};

}  // namespace game
