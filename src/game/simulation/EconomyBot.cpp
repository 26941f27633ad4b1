/*
 * Plays the game from code, with one call to Play standing for a player's input during one frame.
 * A running match comes first: Play makes a move and returns, so tapping and shopping pause until
 * the match ends. Otherwise it taps the pitch every frame and, on a slower clock, claims rewards,
 * shops and tries to start a match, in that order. Shop ranks what Offers lists by payback time,
 * using the worths that Buy measures from income and team power before and after a purchase. The
 * club's state stays in the game's managers; the bot keeps its clocks, counters and measured
 * worths.
 */
#include "game/simulation/EconomyBot.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/battlepass/BattlePassSystem.h"
#include "game/battlepass/RewardContainer.h"
#include "game/economy/DataManager.h"
#include "game/economy/Pitch.h"
#include "game/economy/SupporterManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/league/EventMatch.h"
#include "game/league/LeagueManager.h"
#include "game/league/MatchEngine.h"
#include "game/league/MatchManager.h"
#include "game/league/TeamSO.h"
#include "game/offline/OfflineEarningsPopup.h"
#include "game/offline/OfflineEarningsUI.h"
#include "game/onboarding/TutorialManager.h"
#include "game/quests/QuestManager.h"
#include "game/squad/ShopManager.h"

namespace game {

namespace {

template <typename T>
T* First(engine::Scene& scene) {
    const auto& all = scene.ComponentsOfType<T>();
    return all.empty() ? nullptr : static_cast<T*>(all.front());
}

// A panel that is active itself but sits under a hidden parent counts as not shown.
bool Shown(const engine::SceneObject* o) {
    return o && o->ActiveInHierarchy();
}

EventMatch* eventMatchOf(engine::Scene& scene) {
    return First<EventMatch>(scene);
}

// These keys serve twice: Buy chooses its action by them and measuredWorth is indexed by them.
// Player keys carry the shop index, as in "player:3", and Buy parses whatever is not one of the
// two fixed keys as a player key.
constexpr const char* kClubHouse = "clubhouse";
constexpr const char* kFans = "fans";
const std::string kPlayerPrefix = "player:";

}  // namespace

// The counters follow the game's events rather than the bot's own calls, so a claim that pays
// nothing is not counted.
EconomyBot::EconomyBot(BotStrategy s) : strategy(s) {
    questPaid = QuestManager::onQuestRewardPaid.Add([this](int, int) { ++questsClaimed; });
    leagueWon = MatchManager::onLeagueWin.Add([this] { ++leagueWins; });
}

// The callbacks capture this and the events are static, so they must be disconnected before the
// bot goes away.
EconomyBot::~EconomyBot() {
    questPaid.Disconnect();
    leagueWon.Disconnect();
}

// With 12 a second from players, 5 taps a second and 4 gold a tap, the result is 12 + 5 * 4 = 32.
// A missing manager adds 0.
double EconomyBot::IncomePerSecond() const {
    const DataManager* dm = DataManager::instance;
    const UpgradeManager* um = UpgradeManager::instance;
    const double cps = um ? um->GetCarrotsPerSecond() : 0;
    return cps + (dm ? strategy.tapsPerSecond * dm->goldIncrement : 0);
}

// The event half relies on the pointer Play looked up last, so before the first Play only a league
// match can be seen.
bool EconomyBot::InMatch() const {
    const MatchManager* mm = MatchManager::instance;
    return (mm && Shown(mm->matchScene)) || (eventMatch && eventMatch->isEventMatch);
}

// Lists offers whether or not they can be afforded; Shop needs the dear ones too, to know what to
// save for.
std::vector<EconomyBot::Offer> EconomyBot::Offers() const {
    std::vector<Offer> offers;
    DataManager* dm = DataManager::instance;
    if (!dm) return offers;
    if (const ShopManager* shop = ShopManager::instance) {
        for (int i = 0; i < static_cast<int>(shop->GetUpgrades().size()); ++i) {
            // A level of INT_MAX has no next level that an int can hold, so it is not offered.
            if (shop->GetUpgradeLevel(i) == INT_MAX) continue;
            offers.push_back({kPlayerPrefix + std::to_string(i), shop->GetUpgradePrice(i)});
        }
    }
    if (!dm->GoldDoublingRunning() && dm->ClubHouseLevel() < std::numeric_limits<int>::max())
        offers.push_back({kClubHouse, dm->ClubHouseUpgradePrice()});
    if (SupporterManager::instance) offers.push_back({kFans, SupporterManager::kFanLevelPrice});
    return offers;
}

bool EconomyBot::CanAffordSomething() const {
    const DataManager* dm = DataManager::instance;
    if (!dm) return false;
    for (const Offer& o : Offers())
        if (o.price <= dm->totalGoldText) return true;
    return false;
}

// Expects an offer from a fresh Offers call: that guarantees the managers used here exist and that
// a player key holds a valid index.
bool EconomyBot::Buy(const Offer& offer) {
    DataManager* dm = DataManager::instance;
    const double goldBefore = dm->totalGoldText;
    const double incomeBefore = IncomePerSecond();
    const int powerBefore = dm->totalTeamGen;
    if (offer.what == kClubHouse) {
        dm->UpgradeClubHouse();
    } else if (offer.what == kFans) {
        SupporterManager::instance->FansUpgrade();
    } else {
        const int index = std::stoi(offer.what.substr(kPlayerPrefix.size()));
        // Read before the callback, which may raise the level; level 0 means this purchase signs
        // the player rather than improving him.
        const bool signing = ShopManager::instance->GetUpgradeLevel(index) == 0;
        ShopManager::instance->UpgradeButtonClickedCallback(index, nullptr, nullptr);
        if (dm->totalGoldText < goldBefore && signing) ++playersBought;
        // A level fields the player in its position, perhaps over a stronger one: the bot
        // fields the best eleven again after every purchase.
        ShopManager::instance->AutoAssignBestPlayers();
    }
    // Gold that went down is the sign of a purchase. If it did not, no worth is stored and Shop
    // ends its round.
    if (!(dm->totalGoldText < goldBefore)) return false;
    // If income goes from 100 to 104 and power from 50 to 53 with a weight of 0.01, the worth is 4
    // + 0.01 * 100 * 3 = 7. It replaces the last measurement, so the ranking follows the club as
    // it grows.
    measuredWorth[offer.what] =
        (IncomePerSecond() - incomeBefore) +
        strategy.powerWeight * incomeBefore * (dm->totalTeamGen - powerBefore);
    return true;
}

void EconomyBot::Shop() {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    // Buys, one at a time, the affordable offer that pays back soonest by its measured worth;
    // an offer never bought yet is worth trying first. Stops when the best offer cannot be
    // afforded: the bot saves for it rather than spending on something that pays back later.
    for (int bought = 0; bought < 50; ++bought) {
        // Listed again on each pass because a purchase changes prices and levels. best points into
        // this vector, so it must live until Buy returns.
        const std::vector<Offer> offers = Offers();
        const Offer* best = nullptr;
        double bestPayback = std::numeric_limits<double>::infinity();
        for (const Offer& o : offers) {
            // Something tried, costing 200 and worth 4 a second, pays back in 50 seconds. Untried
            // offers get a negative value and so come first: a price of 9 gives -0.1 and a price
            // of 99 gives -0.01, so the cheaper one wins. A worth of zero or less gives infinity,
            // which is never below bestPayback, so that offer is not picked again.
            const auto worth = measuredWorth.find(o.what);
            // Untried things first, the cheapest of them.
            const double payback = worth == measuredWorth.end() ? -1.0 / (1 + o.price)
                                   : worth->second > 0          ? o.price / worth->second
                                                       : std::numeric_limits<double>::infinity();
            if (payback < bestPayback) {
                bestPayback = payback;
                best = &o;
            }
        }
        if (!best || best->price > dm->totalGoldText) return;
        if (!Buy(*best)) return;
    }
}

// Makes at most one move a call and waits while the previous one runs, so it can be called every
// frame. With two or more moves left, pass 40, dribble 55 and shoot 50, it dribbles; equal pass
// and dribble go to the pass.
void EconomyBot::PlayMove(MatchEngine* engine) {
    if (!engine || engine->MoveRunning()) return;
    if (engine->matchState == MatchState::attack) {
        // Builds up with the surer of pass and dribble, and shoots on the last move or when the
        // shot is the surest move.
        if (engine->attackMove <= 1 || engine->shoot >= std::max(engine->pass, engine->dribble))
            engine->ShootButtonn();
        else if (engine->pass >= engine->dribble)
            engine->PassButtonn();
        else
            engine->DribbleButtonn();
    } else {
        if (engine->press >= engine->grab)
            engine->PressButtonn();
        else
            engine->GrabButtonn();
    }
}

// dt is the time since the last call, not one frame. A league match is tried first, and an event
// match only when no league match started.
void EconomyBot::StartMatches(engine::Scene& scene, double dt) {
    DataManager* dm = DataManager::instance;
    LeagueManager* lm = LeagueManager::instance;
    MatchManager* mm = MatchManager::instance;
    if (!dm || dm->totalTeamGen < 1) return;
    if (lm && mm && !lm->IsChampion()) {
        const auto& teams = lm->GetTeams();
        const int next = lm->GetLevel();
        if (next >= 0 && next < static_cast<int>(teams.size())) {
            // With a leaguePowerShare of 0.8, a team of power 50 is challenged from power 40 on,
            // provided the gold in hand covers the team's price.
            const TeamSO& team = *teams[static_cast<size_t>(next)];
            if (dm->totalTeamGen >= strategy.leaguePowerShare * team.TotalGen() &&
                dm->totalGoldText >= team.teamPrice) {
                lm->TeamButtonCallback(next);
                mm->StartButton(next);
                // Neither call reports whether the match began, so the scene is asked; if it did
                // not, the event match gets its turn.
                if (InMatch()) return;
            }
        }
    }
    // The clock stands still during matches, since Play returns before reaching this method, and
    // also when the club has no team power.
    eventClock += dt;
    if (eventClock < strategy.eventMatchSeconds) return;
    if (EventMatch* em = eventMatchOf(scene)) {
        eventClock = 0;
        em->OpenMatchPanel();
        em->EventMatchPlay();
    }
}

void EconomyBot::ClaimRewards(engine::Scene& scene) {
    // The offline earnings' pop-up, back from a stretch away.
    if (OfflineEarningsUI* offline = First<OfflineEarningsUI>(scene); offline && offline->Armed())
        if (engine::Button* claim = offline->popup ? offline->popup->GetClaimButton() : nullptr)
            claim->Click();
    if (QuestManager* quests = First<QuestManager>(scene)) {
        // Finished quests are collected first, so a claim that changes the map cannot disturb the
        // loop over it.
        std::vector<int> done;
        for (const auto& [index, quest] : quests->uncompletedQuestDictionnary)
            if (quest.progress >= static_cast<float>(quest.target)) done.push_back(index);
        for (int index : done) quests->QuestRewardClaimedCallback(index);
    }
    if (BattlePassSystem* pass = BattlePassSystem::instance) {
        if (pass->IsBuilt()) {
            for (engine::Component* c : scene.ComponentsOfType<RewardContainer>()) {
                auto& reward = *static_cast<RewardContainer*>(c);
                if (reward.system && reward.IsClaimable()) pass->ClaimReward(reward);
            }
        }
    }
}

// Separate tests rather than an else chain: if closing one panel shows the next at once, the same
// call moves on to that one.
void EconomyBot::DismissTutorial() {
    TutorialManager* t = TutorialManager::instance;
    if (!t) return;
    if (Shown(t->tutorialPanel1)) t->TutorailPanel2();
    if (Shown(t->tutorialPanel2)) t->TutorailPanel3();
    if (Shown(t->tutorialPanel3)) t->TutorailPanel4();
    if (Shown(t->tutorialPanel4)) t->TutorailPanelOff();
    if (Shown(t->tutorialPanel5)) t->TutorailPanel5();
}

void EconomyBot::Play(engine::Scene& scene, double dt) {
    // Looked up again every frame because the bot outlives a scene, and a pointer from the last
    // session would dangle.
    eventMatch = eventMatchOf(scene);
    DismissTutorial();
    if (eventMatch && eventMatch->isEventMatch) {
        PlayMove(eventMatch->matchEngine);
        return;
    }
    if (InMatch()) {
        // The instance cannot be null here: the event match was ruled out above, so InMatch was
        // true through the MatchManager.
        PlayMove(MatchManager::instance->matchEngine);
        return;
    }
    // Fractions of a tap carry over. At 5 taps a second and 60 frames a second each frame adds
    // about 0.083, giving a tap roughly every twelfth frame.
    tapDebt += strategy.tapsPerSecond * dt;
    if (Pitch* pitch = First<Pitch>(scene)) {
        for (; tapDebt >= 1; tapDebt -= 1) pitch->OnPitchClicked();
    }
    thinkClock += dt;
    if (thinkClock < strategy.thinkSeconds) return;
    thinkClock = 0;
    // Rewards come before shopping so that any gold they bring can be spent in the same round, and
    // matches come last so that they use the improved team.
    ClaimRewards(scene);
    Shop();
    StartMatches(scene, strategy.thinkSeconds);
}

}  // namespace game
