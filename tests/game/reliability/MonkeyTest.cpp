// The monkey test: the game's real main scene, headless, on a save file, played by a seeded
// monkey: random taps anywhere, clicks on any button that takes a press, keys, focus and pause
// changes, and restarts of the whole game on the same save. After every frame the game's
// invariants are checked: every saved number in its range, the gold an amount of at least 0,
// no label showing a minus amount. Under the sanitizer build (tools/test runs both) any
// memory fault or undefined behaviour fails it too. PT_MONKEY_SEED and PT_MONKEY_FRAMES set
// the seed and the frames of each of the four sessions.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/run/GameRunner.h"
#include "engine/run/RunTestSupport.h"
#include "engine/run/ScriptRunner.h"
#include "engine/text/IsoTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameRegistration.h"
#include "game/battlepass/BattlePassSystem.h"
#include "game/economy/DataManager.h"
#include "game/economy/UpgradeSO.h"
#include "game/quests/QuestContainer.h"

namespace {

long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

void Buttons(engine::SceneObject& object, std::vector<engine::Button*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* button = object.Get<engine::Button>(); button && button->IsInteractable())
        out.push_back(button);
    for (const auto& child : object.Children()) Buttons(*child, out);
}

void Texts(engine::SceneObject& object, std::vector<engine::Text*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* text = object.Get<engine::Text>()) out.push_back(text);
    for (const auto& child : object.Children()) Texts(*child, out);
}

// A script of random input for one session: a command a frame or a few frames apart.
std::string MonkeyScript(std::mt19937& rng, long frames) {
    static const char* const kKeys[] = {"Escape", "Return", "Backspace", "C", "Space"};
    static const char* const kNotices[] = {"focus lost", "focus gained", "pause", "resume"};
    std::string out;
    for (long f = 0; f < frames;) {
        const unsigned pick = rng() % 100;
        if (pick < 70) {
            out +=
                "tap " + std::to_string(rng() % 1080) + " " + std::to_string(rng() % 1920) + "\n";
            f += 2;
        } else if (pick < 80) {
            out += std::string("key ") + kKeys[rng() % std::size(kKeys)] + "\n";
            f += 1;
        } else if (pick < 86) {
            out += std::string(kNotices[rng() % std::size(kNotices)]) + "\n";
        } else {
            const long n = 1 + static_cast<long>(rng() % 90);
            out += "frames " + std::to_string(n) + "\n";
            f += n;
        }
    }
    return out;
}

// What the game must never show or save, as the faults found (empty when none): every counter
// at least 0 (gems, levels, wins, trophies, fan levels, pass level and XP, offline seconds), the
// club house level at least 1, the gold a finite amount of at least 0, the eleven valid (each
// slot an owned player of its position, no player twice), and the pass's claims each paid once:
// as many claim events in a season as boxes marked claimed.
struct Invariants {
    // The catalogue, by upgrade index: each player's position.
    std::vector<int> positions;
    // Claims seen since the season (its start time) began, and quests claimed over the run.
    std::string season;
    int passClaims = 0;
    std::map<int, int> questClaims;

    std::vector<std::string> Faults(const engine::PreferenceStore& prefs,
                                    const game::DataManager* dm) const {
        std::vector<std::string> faults;
        std::map<int, int> owned;   // upgrade index -> level
        std::map<int, int> eleven;  // slot -> upgrade index
        int claimedBoxes = 0;
        for (const auto& e : prefs.Entries()) {
            const auto number = [&] { return std::stoll(e.value); };
            const bool counter =
                e.key.starts_with("Upgrade") || e.key == "Gem" || e.key == "WinNumber" ||
                e.key == "FanLevel" || e.key == "Level" || e.key == "league" || e.key == "trophy" ||
                e.key.starts_with("BattlePass") || e.key == "OfflineUnclaimedSeconds" ||
                e.key.starts_with("QuestProgress");
            if (counter && e.type != engine::ValueType::String && number() < 0)
                faults.push_back(e.key + " = " + e.value);
            if (e.key == "Increment" && number() < 1) faults.push_back("Increment = " + e.value);
            if (e.key == "Carrots") {
                const double gold = std::stod(e.value);
                if (!(std::isfinite(gold) && gold >= 0)) faults.push_back("Carrots = " + e.value);
            }
            if (e.key.starts_with("Upgrade") && e.type == engine::ValueType::Int)
                owned[std::stoi(e.key.substr(7))] = static_cast<int>(number());
            if (e.key.starts_with("Eleven") && e.type == engine::ValueType::Int)
                eleven[std::stoi(e.key.substr(6))] = static_cast<int>(number());
            if ((e.key.starts_with("RewardClaimed") || e.key.starts_with("GoldenRewardClaimed")) &&
                e.value == "1")
                ++claimedBoxes;
        }
        std::map<int, int> fielded;
        for (const auto& [slot, index] : eleven) {
            const std::string where =
                "Eleven" + std::to_string(slot) + " = " + std::to_string(index);
            if (index < 0 || index >= static_cast<int>(positions.size()))
                faults.push_back(where + ": no such player");
            else if (owned[index] < 1)
                faults.push_back(where + ": a player the club does not own");
            else if (positions[static_cast<size_t>(index)] != slot)
                faults.push_back(where + ": a player of another position");
            if (++fielded[index] > 1) faults.push_back(where + ": a player fielded twice");
        }
        if (passClaims > claimedBoxes)
            faults.push_back(std::to_string(passClaims) + " pass rewards paid for " +
                             std::to_string(claimedBoxes) + " boxes claimed");
        for (const auto& [quest, times] : questClaims)
            if (times > 1)
                faults.push_back("quest " + std::to_string(quest) + " paid " +
                                 std::to_string(times) + " times");
        if (dm != nullptr &&
            (!(std::isfinite(dm->totalGoldText) && dm->totalGoldText >= 0) || dm->gem < 0))
            faults.push_back("gold " + std::to_string(dm->totalGoldText) + ", gems " +
                             std::to_string(dm->gem));
        return faults;
    }
};

// The labels' walk: amounts and counts never show below 0 (a purchase floats the amount spent
// as "-N").
void CheckLabels(engine::GameRunner& runner, long frame) {
    std::vector<engine::Text*> texts;
    Texts(runner.GetScene().Root(), texts);
    for (const engine::Text* t : texts) {
        if (t->text.size() > 1 && t->text[0] == '-' && std::isdigit(t->text[1]) &&
            t->Object().Name() != "SpentText")
            ADD_FAILURE() << "frame " << frame << ": " << t->Object().Name() << " shows "
                          << t->text;
    }
}

// Every planted fault of each kind is one the monkey's check finds: a check that cannot fail
// would let the monkey pass over anything.
TEST(MonkeyTest, EachKindOfPlantedFaultIsFound) {
    using Store = engine::PreferenceStore;
    const struct {
        const char* fault;
        std::function<void(Store&, Invariants&)> plant;
    } cases[] = {
        {"negative gold", [](Store& s, Invariants&) { s.SetString("Carrots", "-1"); }},
        {"endless gold", [](Store& s, Invariants&) { s.SetString("Carrots", "inf"); }},
        {"negative gems", [](Store& s, Invariants&) { s.SetInt("Gem", -5); }},
        {"a negative level", [](Store& s, Invariants&) { s.SetInt("Upgrade1", -1); }},
        {"negative trophies", [](Store& s, Invariants&) { s.SetInt("trophy", -2); }},
        {"a negative win count", [](Store& s, Invariants&) { s.SetInt("WinNumber", -1); }},
        {"a negative pass level", [](Store& s, Invariants&) { s.SetInt("BattlePassLevel", -1); }},
        {"a club house below 1", [](Store& s, Invariants&) { s.SetInt("Increment", 0); }},
        {"an unowned player fielded", [](Store& s, Invariants&) { s.SetInt("Eleven7", 2); }},
        {"a player out of his position", [](Store& s, Invariants&) { s.SetInt("Eleven3", 0); }},
        {"a player fielded twice",
         [](Store& s, Invariants& i) {
             i.positions[0] = 3;
             s.SetInt("Eleven3", 0);
         }},
        {"a player that does not exist", [](Store& s, Invariants&) { s.SetInt("Eleven1", 9); }},
        {"a pass reward paid twice", [](Store&, Invariants& i) { i.passClaims = 2; }},
        {"a quest paid twice", [](Store&, Invariants& i) { i.questClaims[4] = 2; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        auto store = Store::InMemory();
        // A sound club: players 0 (GK) and 1 (CM) owned and fielded, one pass box claimed.
        store->SetString("Carrots", "100");
        store->SetInt("Gem", 3);
        store->SetInt("Increment", 2);
        store->SetInt("Upgrade0", 1);
        store->SetInt("Upgrade1", 2);
        store->SetInt("Eleven0", 0);
        store->SetInt("Eleven7", 1);
        store->SetInt("RewardClaimed0", 1);
        Invariants invariants;
        invariants.positions = {0, 7, 10};
        invariants.passClaims = 1;
        invariants.questClaims[4] = 1;
        ASSERT_EQ(invariants.Faults(*store, nullptr), std::vector<std::string>{});
        c.plant(*store, invariants);
        EXPECT_FALSE(invariants.Faults(*store, nullptr).empty());
    }
}

TEST(MonkeyTest, RandomPlayAcrossRestartsKeepsEveryInvariantEveryFrame) {
    game::RegisterGameComponents();
    const long seed = EnvNumber("PT_MONKEY_SEED", 5);
    const long framesPerSession = EnvNumber("PT_MONKEY_FRAMES", 1500);
    std::mt19937 rng(static_cast<unsigned>(seed));
    run_test::TempDir dir;
    long frames = 0, clicks = 0;
    Invariants invariants;
    std::set<std::string> reached;  // panels seen open, and the match screen
    auto questClaimed = game::QuestContainer::onRewardClaimed.Add(
        [&](int quest) { ++invariants.questClaims[quest]; });
    auto passClaimed = game::BattlePassSystem::onRewardClaimed.Add(
        [&](game::BattlePassSystem&, const game::CompoundReward&) { ++invariants.passClaims; });
    auto clock = *engine::ParseIsoUtc("2026-12-23T06:00:00Z");
    engine::Log::SetConsoleEnabled(false);
    for (int session = 0; session < 4; ++session) {
        SCOPED_TRACE("session " + std::to_string(session));
        engine::RunOptions options;
        options.contentDir = PT_CONTENT_DIR;
        options.saveFile = dir / "save/save.db";
        options.headless = true;
        options.seed = static_cast<uint64_t>(seed + session);
        options.language = session % 2 == 0 ? "English" : "Türkçe";
        options.culture = session % 2 == 0 ? "en-US" : "tr-TR";
        // Each restart comes back a random while later, now and then with the clock set back.
        options.clockStart = engine::UtcTime(clock);
        clock += std::chrono::seconds(static_cast<long>(rng() % 20000) - 4000);
        engine::GameRunner runner(options);
        ASSERT_EQ(runner.Load(), "");
        ASSERT_EQ(runner.Begin(), "");
        std::string error;
        auto script =
            engine::ScriptRunner::Parse("monkey", MonkeyScript(rng, framesPerSession), error);
        ASSERT_TRUE(script) << error;
        if (const game::DataManager* dm = game::DataManager::instance) {
            invariants.positions.clear();
            for (const game::UpgradeSO* u : dm->upgrades)
                invariants.positions.push_back(u ? static_cast<int>(u->pos) : -1);
        }
        while (runner.Frame(&*script)) {
            ++frames;
            const std::string season = runner.Prefs().GetString("SeasonStartTime");
            if (season != invariants.season) {
                // A new season starts with no box claimed.
                invariants.season = season;
                invariants.passClaims = 0;
            }
            for (const std::string& fault :
                 invariants.Faults(runner.Prefs(), game::DataManager::instance))
                ADD_FAILURE() << "frame " << frames << ": " << fault;
            if (frames % 30 == 0) {
                CheckLabels(runner, frames);
                if (engine::SceneObject* panels = runner.GetScene().Find("Canvas/Panels"))
                    for (const auto& child : panels->Children())
                        if (child->ActiveInHierarchy()) reached.insert(child->Name());
                if (runner.GetScene().Find("Canvas/MatchScreen") &&
                    runner.GetScene().Find("Canvas/MatchScreen")->ActiveInHierarchy())
                    reached.insert("MatchScreen");
            }
            if (rng() % 25 == 0) {
                // A click on any button that takes one, wherever it is.
                std::vector<engine::Button*> buttons;
                Buttons(runner.GetScene().Root(), buttons);
                if (!buttons.empty()) {
                    buttons[rng() % buttons.size()]->Click();
                    ++clicks;
                }
            }
        }
        EXPECT_EQ(runner.Failure(), "");
    }
    engine::Log::SetConsoleEnabled(true);
    std::string seen;
    for (const std::string& name : reached) seen += " " + name;
    std::printf("monkey test: %ld frames, %ld button clicks, 4 sessions (seed %ld); reached:%s\n",
                frames, clicks, seed, seen.c_str());
    // Past the tutorial, into every panel of the bottom bar and the top bar, and a match.
    for (const char* place : {"MatchScreen", "ShopPanel", "ClubHousePanel", "ElevenPanel",
                              "EventsPanel", "LeaguePanel", "LeaderboardPanel", "QuestPanel",
                              "BattlePassPanel", "SettingsPanel", "ProfilePanel", "InboxPanel"})
        EXPECT_TRUE(reached.contains(place)) << "the monkey never reached " << place;
}

}  // namespace
