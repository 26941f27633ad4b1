#include "game/simulation/EconomyBot.h"

#include <algorithm>
#include <array>
#include <climits>
#include <limits>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Collider2D.h"
#include "engine/input/UiPointer.h"
#include "engine/ui/Button.h"
#include "game/battlepass/BattlePassSystem.h"
#include "game/battlepass/RewardContainer.h"
#include "game/economy/DataManager.h"
#include "game/economy/Pitch.h"
#include "game/economy/SupporterManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/UpgradeSO.h"
#include "game/league/EventMatch.h"
#include "game/league/LeagueManager.h"
#include "game/league/MatchEngine.h"
#include "game/league/MatchManager.h"
#include "game/league/TeamSO.h"
#include "game/offline/OfflineEarningsPopup.h"
#include "game/offline/OfflineEarningsUI.h"
#include "game/onboarding/TutorialManager.h"
#include "game/quests/QuestManager.h"
#include "game/shell/UIManager.h"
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

// These keys serve twice: Buy chooses its action by them and measuredWorth is indexed by them.
// Player keys carry the shop index, as in "player:3", and Buy parses whatever is not one of the
// two fixed keys as a player key.
constexpr const char* kClubHouse = "clubhouse";
constexpr const char* kFans = "fans";
const std::string kPlayerPrefix = "player:";

// A point of the pitch a finger can tap: on the pitch's picture and under no part of the UI.
// Tried from the middle outwards, as a thumb would move off a panel in the way.
// A panel over the pitch (a pass reward's card, a message) closes with its own OK or close
// button, which a person presses to get back to the pitch. False when the cover has none.
bool CloseCover(engine::SceneObject& cover) {
    for (engine::SceneObject* panel = &cover; panel; panel = panel->Parent()) {
        for (const char* name : {"OkButton", "CloseButton", "Close"}) {
            engine::SceneObject* found = panel->FindDeep(name);
            engine::Button* button = found && Shown(found) ? found->Get<engine::Button>() : nullptr;
            if (button && button->interactable) {
                button->Click();
                return true;
            }
        }
        if (panel->Name().find("Panel") != std::string::npos) return false;
    }
    return false;
}

std::optional<engine::Vec2> TappablePitchPoint(engine::Scene& scene) {
    bool closed = false;
    const Pitch* pitch = First<Pitch>(scene);
    if (!pitch || !Shown(pitch->pitchRenderer)) return std::nullopt;
    const engine::Vec3 centre = pitch->pitchRenderer->WorldPosition();
    static constexpr std::array<engine::Vec2, 7> kOffsets = {
        {{0, 0}, {0, -2}, {0, 2}, {-2, 0}, {2, 0}, {0, -3.5f}, {0, 3.5f}}};
    for (const engine::Vec2 offset : kOffsets) {
        const engine::Vec2 world{centre.x + offset.x, centre.y + offset.y};
        const engine::Vec2 screen = scene.MainCamera().WorldToScreen(world);
        if (engine::SceneObject* cover = engine::UiRaycast(scene, screen)) {
            if (!closed) closed = CloseCover(*cover);
            continue;
        }
        const auto hit = engine::OverlapPoint2D(scene, scene.MainCamera().ScreenToWorld(screen));
        if (hit && hit->collider->Object().CompareTag("Stadium")) return screen;
    }
    return std::nullopt;
}

}  // namespace

double EstimatedWinChance(double shootRate, double pressRate, double grabRate) {
    const double score = std::clamp(shootRate / 100, 0.0, 1.0);
    const double hold = std::clamp(std::max(pressRate, grabRate) / 100, 0.0, 1.0);
    // win[m][o][a]: the chance to win from m goals to o, attacking when a is 1.
    constexpr int kGoals = MatchEngine::kGoalsToWin;
    double win[kGoals + 1][kGoals + 1][2] = {};
    for (int m = kGoals; m >= 0; --m)
        for (int o = kGoals; o >= 0; --o) {
            if (m == kGoals || o == kGoals) {
                win[m][o][0] = win[m][o][1] = m == kGoals ? 1 : 0;
                continue;
            }
            // The two possessions of a round, solved together, since a round that scores nothing
            // comes back to the same score. With a = the chance after scoring (defending next)
            // and d = after conceding (attacking next), the chances x attacking and y defending
            // are x = score * a + (1 - score) * y and y = hold * x + (1 - hold) * d.
            const double a = win[m + 1][o][0];
            const double d = win[m][o + 1][1];
            const double denominator = 1 - (1 - score) * hold;
            const double x =
                denominator > 0 ? (score * a + (1 - score) * (1 - hold) * d) / denominator : 0.5;
            win[m][o][1] = x;
            win[m][o][0] = hold * x + (1 - hold) * d;
        }
    // The club kicks off attacking.
    return win[0][0][1];
}

EconomyBot::EconomyBot(BotStrategy s) : strategy(s) {
    strategy.tapsPerSecond =
        std::clamp(strategy.tapsPerSecond, 0.0, BotStrategy::kMaxTapsPerSecond);
    questPaid = QuestManager::onQuestRewardPaid.Add([this](int, int) { ++questsClaimed; });
    leagueWon = MatchManager::onLeagueWin.Add([this] { ++leagueWins; });
    offlineDoubled = OfflineEarningsUI::onDoubled.Add(
        [this] { ++gemUses[static_cast<size_t>(GemUse::OfflineDoubling)]; });
}

EconomyBot::~EconomyBot() {
    questPaid.Disconnect();
    leagueWon.Disconnect();
    offlineDoubled.Disconnect();
}

double EconomyBot::IncomePerSecond() const {
    const DataManager* dm = DataManager::instance;
    const UpgradeManager* um = UpgradeManager::instance;
    const double cps = um ? um->GetCarrotsPerSecond() : 0;
    return cps + (dm ? strategy.tapsPerSecond * dm->TapIncome() : 0);
}

// The event half relies on the pointer Play looked up last, so before the first Play only a league
// match can be seen.
bool EconomyBot::InMatch() const {
    const MatchManager* mm = MatchManager::instance;
    return (mm && Shown(mm->matchScene)) || (eventMatch && eventMatch->isEventMatch);
}

std::vector<EconomyBot::Offer> EconomyBot::Offers() const {
    std::vector<Offer> offers;
    DataManager* dm = DataManager::instance;
    if (!dm) return offers;
    if (const ShopManager* shop = ShopManager::instance) {
        for (int i = 0; i < static_cast<int>(shop->GetUpgrades().size()); ++i) {
            if (shop->GetUpgradeLevel(i) == INT_MAX) continue;
            offers.push_back({kPlayerPrefix + std::to_string(i), shop->GetUpgradePrice(i)});
        }
    }
    if (!dm->GoldDoublingRunning() && dm->ClubHouseLevel() < std::numeric_limits<int>::max())
        offers.push_back({kClubHouse, dm->ClubHouseUpgradePrice()});
    if (const SupporterManager* fans = SupporterManager::instance)
        offers.push_back({kFans, fans->FanLevelPrice()});
    return offers;
}

std::optional<double> EconomyBot::Worth(const Offer& offer) const {
    if (offer.what == kFans) return FanLevelWorth();
    if (const auto measured = measuredWorth.find(offer.what); measured != measuredWorth.end())
        return measured->second;
    if (offer.what.rfind(kPlayerPrefix, 0) == 0 && ShopManager::instance) {
        const int index = std::stoi(offer.what.substr(kPlayerPrefix.size()));
        const auto& upgrades = ShopManager::instance->GetUpgrades();
        if (index < 0 || index >= static_cast<int>(upgrades.size()) || !upgrades[index])
            return std::nullopt;
        // A level adds its income, and a point of power where the player is fielded.
        return upgrades[index]->cpsPerLevel + strategy.powerWeight * IncomePerSecond();
    }
    return std::nullopt;
}

double EconomyBot::FanLevelWorth() const {
    const SupporterManager* fans = SupporterManager::instance;
    const UpgradeManager* um = UpgradeManager::instance;
    if (!fans || !um || fans->fansLevels >= SupporterManager::kMaxIncomeFanLevels) return 0;
    // The panel says what a campaign adds: a share of the players' own income, which grows
    // with the squad; a measured worth would be stale by the next purchase of a player.
    return um->GetCarrotsPerSecond() / fans->IncomeMultiplier() * fans->incomePerFanLevel;
}

std::optional<double> EconomyBot::BestPaybackSeconds() const {
    std::optional<double> best;
    for (const Offer& o : Offers()) {
        const std::optional<double> worth = Worth(o);
        if (!worth || !(*worth > 0)) continue;
        const double payback = o.price / *worth;
        if (!best || payback < *best) best = payback;
    }
    return best;
}

bool EconomyBot::CanAffordSomething() const {
    const DataManager* dm = DataManager::instance;
    if (!dm) return false;
    for (const Offer& o : Offers())
        if (o.price <= dm->totalGoldText) return true;
    return false;
}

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
        const bool signing = ShopManager::instance->GetUpgradeLevel(index) == 0;
        ShopManager::instance->UpgradeButtonClickedCallback(index, nullptr, nullptr);
        if (dm->totalGoldText < goldBefore && signing) ++playersBought;
        // A level fields the player in its position, perhaps over a stronger one: the bot
        // fields the best eleven again after every purchase.
        ShopManager::instance->AutoAssignBestPlayers();
    }
    if (!(dm->totalGoldText < goldBefore)) return false;
    ++purchases;
    measuredWorth[offer.what] =
        (IncomePerSecond() - incomeBefore) +
        strategy.powerWeight * incomeBefore * (dm->totalTeamGen - powerBefore);
    return true;
}

void EconomyBot::Shop(double dt) {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    // A hand buys at most twice a second: the allowance fills at that pace, up to one
    // second's worth.
    purchaseAllowance = std::min(BotStrategy::kMaxPurchasesPerSecond,
                                 purchaseAllowance + BotStrategy::kMaxPurchasesPerSecond * dt);
    // Buys, one at a time, the affordable offer that pays back soonest by its measured worth;
    // an offer never bought yet is worth trying first. Stops when the best offer cannot be
    // afforded: the bot saves for it rather than spending on something that pays back later.
    while (purchaseAllowance >= 1) {
        const std::vector<Offer> offers = Offers();
        const Offer* best = nullptr;
        double bestPayback = std::numeric_limits<double>::infinity();
        for (const Offer& o : offers) {
            const auto worth = measuredWorth.find(o.what);
            const bool known = o.what == kFans || worth != measuredWorth.end();
            const double value = o.what == kFans ? FanLevelWorth() : known ? worth->second : 0;
            // Untried things first, the cheapest of them.
            const double payback = !known      ? -1.0 / (1 + o.price)
                                   : value > 0 ? o.price / value
                                               : std::numeric_limits<double>::infinity();
            if (payback < bestPayback) {
                bestPayback = payback;
                best = &o;
            }
        }
        if (!best || best->price > dm->totalGoldText) return;
        if (!Buy(*best)) return;
        purchaseAllowance -= 1;
    }
}

void EconomyBot::WorkOnQuests(engine::Scene& scene) {
    DataManager* dm = DataManager::instance;
    QuestManager* quests = First<QuestManager>(scene);
    if (!dm || !quests) return;
    // A shown quest that asks for a club house upgrade gets one, however little it pays, once
    // it costs no more than a tenth of the purse: a person works on the quests in view.
    for (const auto& [index, quest] : quests->uncompletedQuestDictionnary) {
        if (purchaseAllowance < 1) return;
        if (quest.Type != QuestType::ClubHoseUpgrade || dm->GoldDoublingRunning()) continue;
        if (dm->ClubHouseUpgradePrice() * 10 > dm->totalGoldText) continue;
        const double before = dm->totalGoldText;
        dm->UpgradeClubHouse();
        if (dm->totalGoldText < before) {
            ++purchases;
            purchaseAllowance -= 1;
        }
    }
}

void EconomyBot::LiftFingers(engine::Scene& scene) {
    for (const int id : fingersDown)
        scene.Input().touches.push_back(engine::Touch{id, engine::TouchPhase::Ended, tapPoint});
    fingersDown.clear();
}

void EconomyBot::Tap(engine::Scene& scene, double dt) {
    std::vector<engine::Touch>& touches = scene.Input().touches;
    // The fingers put down last frame lift in this one.
    LiftFingers(scene);
    tapDebt = std::min(tapDebt + strategy.tapsPerSecond * dt, 1.0 + strategy.tapsPerSecond * dt);
    if (!pitchPoint) return;
    tapPoint = *pitchPoint;
    // A frame longer than a tap's gap holds more than one tap.
    for (; tapDebt >= 1; tapDebt -= 1) {
        const int id = nextTouchId++;
        touches.push_back(engine::Touch{id, engine::TouchPhase::Began, tapPoint});
        fingersDown.push_back(id);
    }
}

void EconomyBot::Leave(engine::Scene& scene) {
    LiftFingers(scene);
    planFrame = 0;
    pitchPoint.reset();
    tapDebt = 0;
    // Back in the game, the player first looks at the screen.
    thinkClock = 0;
}

void EconomyBot::PlayMove(MatchEngine* engine, double dt) {
    if (!engine) return;
    if (engine->MoveRunning()) {
        reactionLeft = strategy.reactionSeconds;
        return;
    }
    reactionLeft -= dt;
    if (reactionLeft > 0) return;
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

void EconomyBot::StartMatches(engine::Scene& scene, double dt) {
    DataManager* dm = DataManager::instance;
    LeagueManager* lm = LeagueManager::instance;
    MatchManager* mm = MatchManager::instance;
    if (!dm || dm->totalTeamGen < 1) return;
    if (lm && mm && !lm->IsChampion()) {
        const auto& teams = lm->GetTeams();
        const int next = lm->GetLevel();
        if (next >= 0 && next < static_cast<int>(teams.size())) {
            const TeamSO& team = *teams[static_cast<size_t>(next)];
            // The chances the match's buttons would show at kick-off, and from them the
            // chance of scoring from an attack and of holding a defence, played well.
            const MatchRules rules = mm->matchEngine ? mm->matchEngine->rules : MatchRules{};
            const MatchRules::Chances c = rules.SetUp(
                static_cast<float>(dm->GetDefGen()), static_cast<float>(dm->GetMidGen()),
                static_cast<float>(dm->GetForGen()), static_cast<float>(team.teamDefGen),
                static_cast<float>(team.teamMidGen), static_cast<float>(team.teamForGen));
            const double score =
                100.0 * rules.AttackValue(c.pass, c.dribble, c.shoot, MatchRules::kMovesPerPhase);
            const double hold =
                100.0 * rules.DefenceValue(c.press, c.grab, MatchRules::kMovesPerPhase);
            if (EstimatedWinChance(score, hold, hold) >= strategy.leagueWinChance &&
                dm->totalGoldText >= team.teamPrice) {
                lm->TeamButtonCallback(next);
                mm->StartButton(next);
                if (InMatch()) return;
            }
        }
    }
    eventClock += dt;
    if (eventClock < strategy.eventMatchSeconds) return;
    if (EventMatch* em = First<EventMatch>(scene)) {
        eventClock = 0;
        em->OpenMatchPanel();
        em->EventMatchPlay();
    }
}

void EconomyBot::ClaimRewards(engine::Scene& scene) {
    // The offline earnings' pop-up, back from a stretch away: claimed twice over when the
    // gems are there (bought with gold when the exchange is a small part of the purse).
    if (OfflineEarningsUI* offline = First<OfflineEarningsUI>(scene);
        offline && offline->Armed() && offline->popup) {
        DataManager* dm = DataManager::instance;
        engine::Button* twice = offline->popup->GetDoubleButton();
        if (dm && twice && Shown(&twice->Object())) {
            if (dm->gem < offline->doublePriceGems && AffordsGemExchange()) dm->EnergyBuy20();
            if (dm->gem >= offline->doublePriceGems) twice->Click();
        }
        if (offline->Armed())
            if (engine::Button* claim = offline->popup->GetClaimButton()) claim->Click();
    }
    if (QuestManager* quests = First<QuestManager>(scene)) {
        // A quest is complete when its saved progress, a fraction of its target, reaches 1:
        // its row's claim button is then live.
        std::vector<int> done;
        for (const auto& entry : quests->uncompletedQuestDictionnary)
            if (quests->GetQuestProgress(entry) >= 1) done.push_back(entry.first);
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
    if (UIManager* ui = UIManager::instance) {
        // The sponsor pays again once its wait is over; the inbox's update gift once.
        if (ui->GoldRewardSecondsLeft() <= 0) ui->GoldRewards();
        if (ui->updateGiftButton && ui->updateGiftButton->interactable) ui->UpdateBugGift();
    }
}

bool EconomyBot::AffordsGemExchange() const {
    const DataManager* dm = DataManager::instance;
    return dm && dm->totalGoldText >= 10 * DataManager::kGemExchangeGold;
}

void EconomyBot::UseGems() {
    DataManager* dm = DataManager::instance;
    if (!dm || strategy.tapsPerSecond <= 0 || dm->GoldDoublingRunning()) return;
    // Short of gems for a doubling: buys some with gold once the exchange is a small part of
    // the purse.
    if (dm->gem < dm->goldDoublePriceGems && AffordsGemExchange() && purchaseAllowance >= 1) {
        dm->EnergyBuy20();
        purchaseAllowance -= 1;
    }
    // A doubling doubles the taps: worth it while tapping.
    if (dm->gem >= dm->goldDoublePriceGems) {
        dm->GoldIncrementDouble();
        if (dm->GoldDoublingRunning()) ++gemUses[static_cast<size_t>(GemUse::TapDoubling)];
    }
}

bool EconomyBot::TutorialShown() const {
    const TutorialManager* t = TutorialManager::instance;
    return t && (Shown(t->tutorialPanel1) || Shown(t->tutorialPanel2) || Shown(t->tutorialPanel3) ||
                 Shown(t->tutorialPanel4) || Shown(t->tutorialPanel5));
}

void EconomyBot::DismissTutorial() {
    TutorialManager* t = TutorialManager::instance;
    if (!t) return;
    // One panel a press, the way its button goes.
    if (Shown(t->tutorialPanel1))
        t->TutorailPanel2();
    else if (Shown(t->tutorialPanel2))
        t->TutorailPanel3();
    else if (Shown(t->tutorialPanel3))
        t->TutorailPanel4();
    else if (Shown(t->tutorialPanel4))
        t->TutorailPanelOff();
    else if (Shown(t->tutorialPanel5))
        t->TutorailPanel5();
}

void EconomyBot::PlayPlan(engine::Scene& scene) {
    ++planFrame;
    LiftFingers(scene);
    for (const PlannedAction& action : strategy.plan) {
        if (action.frame != planFrame) continue;
        switch (action.kind) {
            case PlannedAction::Kind::Tap:
                // The touch goes where a finger finds the pitch, as the bot's own taps do.
                if (const std::optional<engine::Vec2> point = TappablePitchPoint(scene)) {
                    tapPoint = *point;
                    const int id = nextTouchId++;
                    scene.Input().touches.push_back(
                        engine::Touch{id, engine::TouchPhase::Began, tapPoint});
                    fingersDown.push_back(id);
                }
                break;
            case PlannedAction::Kind::BuyPlayer:
                if (ShopManager::instance)
                    Buy({kPlayerPrefix + std::to_string(action.player),
                         ShopManager::instance->GetUpgradePrice(action.player)});
                break;
            case PlannedAction::Kind::UpgradeClubHouse:
                if (DataManager::instance)
                    Buy({kClubHouse, DataManager::instance->ClubHouseUpgradePrice()});
                break;
            case PlannedAction::Kind::NextTutorial:
                // The button of the panel the plan names: a closing panel is still on screen
                // for a moment, so the one shown is not the one to press.
                if (TutorialManager* t = TutorialManager::instance) {
                    if (action.player == 1) t->TutorailPanel2();
                    if (action.player == 2) t->TutorailPanel3();
                    if (action.player == 3) t->TutorailPanel4();
                    if (action.player == 4) t->TutorailPanelOff();
                }
                break;
            case PlannedAction::Kind::Nothing:
                break;
        }
    }
}

void EconomyBot::Play(engine::Scene& scene, double dt) {
    if (!strategy.plan.empty()) {
        PlayPlan(scene);
        return;
    }
    eventMatch = First<EventMatch>(scene);
    // A tutorial panel is read before it is dismissed, and nothing else is done meanwhile;
    // the wait also lets a panel's close run its course before the next press.
    if (TutorialShown()) {
        tutorialClock += dt;
        if (tutorialClock >= strategy.readSeconds) {
            tutorialClock = 0;
            DismissTutorial();
        }
        return;
    }
    tutorialClock = 0;
    if (eventMatch && eventMatch->isEventMatch) {
        PlayMove(eventMatch->matchEngine, dt);
        return;
    }
    if (InMatch()) {
        PlayMove(MatchManager::instance->matchEngine, dt);
        return;
    }
    // A finger finds the pitch at once; the rest waits for the next look round.
    if (!pitchPoint) pitchPoint = TappablePitchPoint(scene);
    thinkClock += dt;
    if (thinkClock >= strategy.thinkSeconds) {
        const double thought = thinkClock;
        thinkClock = 0;
        // The panels may have moved: the finger looks for the pitch again.
        pitchPoint = TappablePitchPoint(scene);
        ClaimRewards(scene);
        Shop(thought);
        WorkOnQuests(scene);
        UseGems();
        StartMatches(scene, thought);
    }
    Tap(scene, dt);
}

}  // namespace game
