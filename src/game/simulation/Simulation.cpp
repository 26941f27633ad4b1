/*
 * Plays the game headless, with a bot at the controls, through a schedule of sessions that share
 * one save, and measures how the economy is paced. For each session RunSimulation opens a fresh
 * runner on the save, lets the bot act before each frame, then passes the scene to a recorder that
 * dates milestones and takes samples; ledger snapshots between frames show which rewards were
 * paid. CheckTargets reduces the finished result to rows of value against wanted range. Those rows
 * can be written as CSV, read back, merged across runs by their median and printed as a table.
 * Milestone names are the keys joining recorder and checks, so both sides must build them from the
 * same constants and helpers.
 */
#include "game/simulation/Simulation.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <istream>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/core/Scene.h"
#include "engine/run/GameRunner.h"
#include "game/GameRegistration.h"
#include "game/battlepass/BattlePassSystem.h"
#include "game/economy/DataManager.h"
#include "game/league/EventMatch.h"
#include "game/league/LeagueManager.h"
#include "game/quests/QuestManager.h"

namespace game {

namespace {

namespace fs = std::filesystem;

constexpr double kDay = 24 * 3600;
constexpr double kHour = 3600;

// The milestones in the order a club meets them; the trophy leagues follow.
const char* const kFirstPurchase = "First purchase";
const char* const kFirstPlayer = "First player bought";
const char* const kFirstClubHouse = "First club house upgrade";
const char* const kFirstLeagueWin = "First league win";
// The leagues by number, for their milestones; the first is entered at the start.
const char* const kLeagueNames[] = {"Bronze", "Silver", "Gold", "Platinum", "Diamond", "Master"};
// Follows the array, so a name added there brings its own reached and completed milestones and the
// check rows that go with them.
constexpr int kLeagueMilestones = static_cast<int>(std::size(kLeagueNames));
const char* const kPassLastLevel = "A pass season's last level";
const char* const kLastQuest = "Last authored quest claimed";
constexpr int kTrophyLeagues = 6;
// A purchase is worth making when it pays back within this much of the club's income.
constexpr double kGoodPaybackSeconds = 30 * 60;
// Rewards in the first hour of play are the first-run gifts, allowed to be large.
constexpr double kFirstRunSeconds = kHour;
// Any absence at least this long counts as a night, whatever the hour of day.
constexpr double kNightSeconds = 8 * kHour;

std::string TrophyLeagueMilestone(int league) {
    return fmt::format("Trophy league {} completed", league);
}

// Leagues count from 1 while the array counts from 0, so 2 gives "Silver League reached". The
// league must lie between 1 and kLeagueMilestones; nothing here checks it.
std::string LeagueReached(int league) {
    return fmt::format("{} League reached", kLeagueNames[league - 1]);
}

std::string LeagueCompleted(int league) {
    return fmt::format("{} League completed", kLeagueNames[league - 1]);
}

// Whether the club has completed league n: it plays a later one, or is the champion of n.
bool Completed(LeagueManager& lm, int league) {
    // The champion test covers a club that has won league n but not yet entered a later one, where
    // the level alone would still say n is being played.
    return lm.GetLeagueLevel() > league || (lm.PlayedLeague() == league && lm.IsChampion());
}

// Takes the first component of the type, or null when the scene has none, so callers test the
// pointer.
EventMatch* SceneEventMatch(engine::Scene& scene) {
    const auto& all = scene.ComponentsOfType<EventMatch>();
    return all.empty() ? nullptr : static_cast<EventMatch*>(all.front());
}

QuestManager* SceneQuests(engine::Scene& scene) {
    const auto& all = scene.ComponentsOfType<QuestManager>();
    return all.empty() ? nullptr : static_cast<QuestManager*>(all.front());
}

// Sources not listed, such as taps and offline earnings, are left out of the largest-reward
// measure. A new source falls to the default and is no reward until it is added here.
bool IsReward(GoldSource source) {
    switch (source) {
        case GoldSource::League:
        case GoldSource::Events:
        case GoldSource::Quests:
        case GoldSource::PassGold:
        case GoldSource::PassEnergy:
        case GoldSource::Gifts:
            return true;
        default:
            return false;
    }
}

// A snapshot of the gold earned so far by source, indexed by the enum's value. The totals are
// running ones, so callers subtract two snapshots to learn what was paid in between. Without a
// DataManager every entry is zero.
std::array<double, kGoldSourceCount> LedgerNow() {
    std::array<double, kGoldSourceCount> earned{};
    if (const DataManager* dm = DataManager::instance)
        for (GoldSource source : kGoldSources)
            earned[static_cast<size_t>(source)] = dm->Ledger().Earned(source);
    return earned;
}

// Watches the running scene for the milestones and the club's state.
class Recorder {
  public:
    // Each milestone is entered up front with no time, so those never reached still get their row
    // in the table, and in this order. Reach only fills in entries that exist here.
    Recorder(SimulationResult& result, const EconomyBot& bot) : result(result), bot(bot) {
        for (const char* name : {kFirstPurchase, kFirstPlayer, kFirstClubHouse, kFirstLeagueWin})
            result.milestones.push_back({name, std::nullopt, std::nullopt});
        for (int league = 2; league <= kLeagueMilestones; ++league) {
            result.milestones.push_back({LeagueReached(league), std::nullopt, std::nullopt});
            result.milestones.push_back({LeagueCompleted(league), std::nullopt, std::nullopt});
        }
        for (const char* name : {kPassLastLevel, kLastQuest})
            result.milestones.push_back({name, std::nullopt, std::nullopt});
        for (int league = 1; league <= kTrophyLeagues; ++league)
            result.milestones.push_back(
                {TrophyLeagueMilestone(league), std::nullopt, std::nullopt});
        // The handler holds this object's address, which is why the destructor disconnects it and
        // copying is deleted.
        clubHouse = DataManager::onUpgradeClubHouse.Add([this] { ++clubHouseUpgrades; });
    }
    ~Recorder() { clubHouse.Disconnect(); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Runs after each frame's step. The conditions are plain states rather than changes, because
    // Reach keeps the first time and ignores later calls; a state that turns false again erases
    // nothing.
    void Check(engine::Scene& scene, double seconds, double play) {
        Reach(kFirstPurchase, seconds, play, bot.Purchases() > 0);
        Reach(kFirstPlayer, seconds, play, bot.PlayersBought() > 0);
        Reach(kFirstClubHouse, seconds, play, clubHouseUpgrades > 0);
        Reach(kFirstLeagueWin, seconds, play, bot.LeagueWins() > 0);
        if (LeagueManager* lm = LeagueManager::instance) {
            // Bounded by the leagues the game really has; milestones of leagues beyond that stay
            // unreached.
            for (int league = 2; league <= std::min(kLeagueMilestones, lm->LeagueCount());
                 ++league) {
                Reach(LeagueReached(league), seconds, play, lm->GetLeagueLevel() >= league);
                Reach(LeagueCompleted(league), seconds, play, Completed(*lm, league));
            }
        }
        if (BattlePassSystem* pass = BattlePassSystem::instance; pass && pass->IsBuilt()) {
            const int levels = pass->DayCount();
            // Both figures are kept as maxima, so a new season that starts again from a low level
            // does not lower the best one.
            result.passLevels = std::max(result.passLevels, levels);
            result.bestPassLevel = std::max(result.bestPassLevel, pass->GetLevel());
            // Without the test for levels above zero, a pass with no days would count as finished
            // at once, since 0 >= 0.
            Reach(kPassLastLevel, seconds, play, levels > 0 && pass->GetLevel() >= levels);
        }
        // The last quest is the one at the highest index; the emptiness test keeps that index from
        // becoming -1.
        if (QuestManager* quests = SceneQuests(scene); quests && !quests->quests.empty())
            Reach(kLastQuest, seconds, play,
                  quests->IsQuestComplete(static_cast<int>(quests->quests.size()) - 1));
        // Stays 0 when the scene has no event match, which can never exceed the best seen and so
        // never counts as a goal.
        int trophyLeague = 0;
        if (EventMatch* em = SceneEventMatch(scene)) {
            trophyLeague = EventMatch::TrophyLeagueOf(em->trophy);
            for (int l = 1; l <= kTrophyLeagues; ++l)
                Reach(TrophyLeagueMilestone(l), seconds, play, trophyLeague >= l);
        }
        // A new goal: a team beaten for the first time, a quest claimed or a trophy league
        // passed for the first time.
        const int goals = bot.LeagueWins() + bot.QuestsClaimed();
        // One entry a frame at most, even if a win and a claim fall together. Times are added as
        // the run advances, so the list is in rising order, which the wait calculation in
        // CheckTargets depends on.
        if (goals > goalsSeen || trophyLeague > bestTrophyLeague)
            result.goalSeconds.push_back(seconds);
        // Keeping the maximum means that trophies lost and won back do not count as a second goal.
        goalsSeen = std::max(goalsSeen, goals);
        bestTrophyLeague = std::max(bestTrophyLeague, trophyLeague);
    }

    // Only reads state. Fields whose manager is absent keep their defaults. The active flag is the
    // caller's: true during play, false for the sample that closes a session.
    SimulationSample Sample(engine::Scene& scene, double seconds, double play, bool active) const {
        SimulationSample s;
        s.seconds = seconds;
        s.playSeconds = play;
        s.active = active;
        s.inMatch = bot.InMatch();
        if (const DataManager* dm = DataManager::instance) {
            s.gold = dm->totalGoldText;
            s.tapIncome = dm->TapIncome();
            s.teamPower = dm->totalTeamGen;
        }
        s.incomePerSecond = bot.IncomePerSecond();
        if (LeagueManager* lm = LeagueManager::instance) {
            s.league = lm->GetLeagueLevel();
            s.ladderPosition = lm->GetLevel();
        }
        if (const EventMatch* em = SceneEventMatch(scene)) s.trophies = em->trophy;
        s.questsClaimed = bot.QuestsClaimed();
        if (const BattlePassSystem* pass = BattlePassSystem::instance)
            s.passLevel = pass->GetLevel();
        s.earned = LedgerNow();
        s.bestPaybackSeconds = bot.BestPaybackSeconds();
        s.gemUses = bot.GemUses();
        return s;
    }

  private:
    // An empty time marks a milestone as still open. Both clocks are set together and once, so
    // later calls with the same name change nothing.
    void Reach(const std::string& name, double seconds, double play, bool reached) {
        if (!reached) return;
        for (Milestone& m : result.milestones)
            if (m.name == name && !m.seconds) {
                m.seconds = seconds;
                m.playSeconds = play;
            }
    }

    SimulationResult& result;
    const EconomyBot& bot;
    int clubHouseUpgrades = 0;
    int goalsSeen = 0;
    int bestTrophyLeague = 0;
    engine::Connection clubHouse;
};

std::string GameTime(double seconds) {
    const auto total = static_cast<long long>(std::llround(seconds));
    return fmt::format("{}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

// The start counts in seconds from the beginning of the run, time away included; the second field
// is the session's length.
struct Session {
    double start = 0;
    double seconds = 0;
};

// The sessions of play in order, and the end of the run.
std::vector<Session> Schedule(const SimulationOptions& options, double& total) {
    std::vector<Session> sessions;
    // A profile takes precedence: with one set, the hours, activeMinutes and awayMinutes options
    // are not read.
    if (options.profile) {
        const PlayProfile& p = *options.profile;
        total = options.days * kDay;
        const int n = std::max(1, p.sessionsPerDay);
        // Spread from 08:00 to 22:00 of each day; the run starts at 08:00 of the first.
        const double spread = 14 * kHour;
        for (int day = 0; day * kDay < total; ++day)
            for (int k = 0; k < n; ++k) {
                // The first session falls at the start of the spread and the last at its end:
                // three a day start 0, 7 and 14 hours into the day. A single session is handled
                // apart, because n - 1 would divide by zero.
                const double start = day * kDay + (n == 1 ? 0 : spread * k / (n - 1));
                if (start >= total) break;
                // A session that would run past the end of the run is cut there.
                sessions.push_back({start, std::min(p.sessionMinutes * 60, total - start)});
            }
        return sessions;
    }
    total = options.hours * kHour;
    // At least a second long, so that the loop below still moves forward when both the active and
    // the away minutes are zero.
    const double length = std::max(1.0, options.activeMinutes * 60);
    // Play and absence alternate: 2 hours with 10 minutes active and 50 away gives sessions at 0
    // and 3600 seconds, each 600 long.
    for (double t = 0; t < total; t += length + options.awayMinutes * 60)
        sessions.push_back({t, std::min(length, total - t)});
    return sessions;
}

}  // namespace

// Names match exactly, case included. CheckTargets compares "casual" and "devoted" again to pick
// its limits, so a renamed profile must be renamed there too.
std::optional<PlayProfile> ProfileNamed(std::string_view name) {
    if (name == "casual") return PlayProfile{"casual", 2, 5};
    if (name == "regular") return PlayProfile{"regular", 3, 20};
    if (name == "devoted") return PlayProfile{"devoted", 4, 60};
    return std::nullopt;
}

// On failure the result comes back early with its error set, holding whatever the sessions before
// it had gathered.
SimulationResult RunSimulation(const SimulationOptions& options) {
    SimulationResult result;
    std::error_code ec;
    // Deletes everything under the save folder, not just save.db, so that an earlier run's
    // progress cannot carry over into the first session.
    fs::remove_all(options.saveDir, ec);
    fs::create_directories(options.saveDir, ec);
    if (ec) {
        result.error = fmt::format("the save folder {} cannot be made: {}",
                                   options.saveDir.string(), ec.message());
        return result;
    }
    RegisterGameComponents();
    EconomyBot bot(options.strategy);
    Recorder recorder(result, bot);

    double total = 0;
    const std::vector<Session> sessions = Schedule(options, total);
    // Two clocks run side by side: play counts only the seconds of frames played, while t also
    // includes the time away. They and the counters below live outside the session loop, so a
    // stretch begun in one session goes on in the next.
    double play = 0;
    double t = 0;
    double unaffordable = 0;
    double withoutGoodBuy = 0;
    double lastSamplePlay = 0;
    double incomeAtLeaving = 0;
    double leftAt = 0;
    bool everLeft = false;
    for (const Session& session : sessions) {
        engine::RunOptions run;
        run.contentDir = options.contentDir;
        run.saveFile = options.saveDir / "save.db";
        run.headless = true;
        run.culture = "en-US";
        run.language = "English";
        // Each session gets its own seed, the first the given one, the second that plus 1, so
        // sessions differ from each other while the seeds of a whole run follow from one number.
        run.seed = options.seed + static_cast<uint64_t>(result.sessions);
        // The game's clock begins at the session's place in the schedule. The time away exists
        // only as this jump between one session's end and the next one's start.
        run.clockStart =
            options.start + std::chrono::microseconds(std::llround(session.start * 1e6));
        // Lives for one pass of the loop, so it is gone before the next session opens the same
        // save.db.
        engine::GameRunner runner(run);
        if (std::string error = runner.Load(); !error.empty()) {
            result.error = error;
            return result;
        }
        if (std::string error = runner.Begin(); !error.empty()) {
            result.error = error;
            return result;
        }
        ++result.sessions;
        engine::Scene& scene = runner.GetScene();
        // Set after the scene's start, which sets the frame rate the game is drawn at.
        scene.targetFrameRate = std::max(1, options.frameRate);
        const double dt = 1.0 / scene.targetFrameRate;
        // Whole frames, counted rather than summed, so that a session ends on its minute.
        const long long frames = std::llround(session.seconds * scene.targetFrameRate);
        // The gap runs from the last frame played to this start. With three 20-minute sessions a
        // day, the gaps within a day are 6 h 40 min and do not count; the one to the next morning
        // is 9 h 40 min and does.
        const bool night = everLeft && session.start - leftAt >= kNightSeconds;
        const double offlineBefore = LedgerNow()[static_cast<size_t>(GoldSource::Offline)];
        // Taken after Begin, so gold entered in the ledger while loading and starting is not
        // mistaken for a reward of the first frame.
        std::array<double, kGoldSourceCount> before = LedgerNow();
        double nextCheck = 0;
        const double playAtStart = play;
        for (long long frame = 1; frame <= frames; ++frame) {
            // Must come before the runner's frame: the step then handles this frame's touches, and
            // the recorder sees their outcome.
            bot.Play(scene, dt);
            if (!runner.Frame()) {
                result.error = "the game stopped during a session";
                return result;
            }
            t = session.start + static_cast<double>(frame) / scene.targetFrameRate;
            play = playAtStart + static_cast<double>(frame) / scene.targetFrameRate;
            ++result.frames;
            recorder.Check(scene, t, play);
            // Every reward paid this frame, against the club's income as it is paid.
            const std::array<double, kGoldSourceCount> now = LedgerNow();
            {
                // The floor keeps the division finite for a club with no income; a reward paid at
                // that moment then counts as an enormous one.
                const double income = std::max(bot.IncomePerSecond(), 1e-9);
                for (GoldSource source : kGoldSources) {
                    const auto i = static_cast<size_t>(source);
                    // The first-run gifts of the first hour may be large.
                    const bool firstRunGift =
                        source == GoldSource::Gifts && play <= kFirstRunSeconds;
                    // Each source is judged by itself, so payments from two sources in one frame
                    // are not added up, while two from the same source are. 600 gold at an income
                    // of 2 a second makes 300, which CheckTargets shows as 5 minutes.
                    if (IsReward(source) && !firstRunGift && now[i] > before[i])
                        result.largestRewardIncomeSeconds = std::max(
                            result.largestRewardIncomeSeconds, (now[i] - before[i]) / income);
                }
            }
            before = now;
            if (play >= nextCheck) {
                // Once a second of play: shopping is looked at no more often than that.
                unaffordable = bot.InMatch() || bot.CanAffordSomething() ? 0 : unaffordable + 1;
                // Each check adds one to the count, which makes it roughly seconds of play. A
                // match sets it back to zero just as an affordable offer does.
                result.longestUnaffordableSeconds =
                    std::max(result.longestUnaffordableSeconds, unaffordable);
                nextCheck = play + 1;
            }
            // The empty test takes the first sample on the very first frame. The interval is
            // measured in play time and runs on across sessions.
            if (play >= lastSamplePlay + options.sampleSeconds || result.samples.empty()) {
                const SimulationSample s = recorder.Sample(scene, t, play, true);
                const bool good =
                    s.bestPaybackSeconds && *s.bestPaybackSeconds <= kGoodPaybackSeconds;
                // A poor sample charges all the play since the previous periodic one, so the
                // stretch is only as fine as the sampling interval.
                withoutGoodBuy = good ? 0 : withoutGoodBuy + (play - lastSamplePlay);
                result.longestWithoutGoodBuySeconds =
                    std::max(result.longestWithoutGoodBuySeconds, withoutGoodBuy);
                result.samples.push_back(s);
                lastSamplePlay = play;
            }
        }
        if (night && incomeAtLeaving > 0) {
            const double paid =
                LedgerNow()[static_cast<size_t>(GoldSource::Offline)] - offlineBefore;
            // Expressed as hours of the income at leaving: 72000 gold paid to a club that made 10
            // a second is 2 hours. It counts all offline gold entered during this session.
            result.nightPayHours.push_back(paid / incomeAtLeaving / kHour);
        }
        // Closes each session with its final state. It does not move lastSamplePlay, so the
        // spacing of the periodic samples is unaffected.
        result.samples.push_back(recorder.Sample(scene, t, play, false));
        // The yardstick for the next night's pay, read while the scene is still open.
        incomeAtLeaving = bot.IncomePerSecond();
        // The player leaves: the finger lifts, the runner saves and closes the scene; the time
        // away passes with no frames at all.
        bot.Leave(scene);
        leftAt = t;
        everLeft = true;
    }
    return result;
}

void WriteSamplesCsv(const SimulationResult& result, std::ostream& out) {
    out << "seconds,hours,active,in_match,gold,income_per_second,tap_income,team_power,league,"
           "ladder_position,trophies,quests_claimed,pass_level,play_seconds";
    for (GoldSource source : kGoldSources) out << ",from_" << GoldSourceName(source);
    out << ",best_payback_seconds,gem_tap_doublings,gem_offline_doublings\n";
    for (const SimulationSample& s : result.samples) {
        out << fmt::format("{:.1f},{:.4f},{},{},{:.0f},{:.2f},{:.2f},{},{},{},{},{},{},{:.1f}",
                           s.seconds, s.seconds / 3600, s.active ? 1 : 0, s.inMatch ? 1 : 0, s.gold,
                           s.incomePerSecond, s.tapIncome, s.teamPower, s.league, s.ladderPosition,
                           s.trophies, s.questsClaimed, s.passLevel, s.playSeconds);
        // Written in array order under headings written in kGoldSources order, so that list must
        // follow the enum's values or the columns get the wrong names.
        for (double earned : s.earned) out << fmt::format(",{:.0f}", earned);
        // An empty cell where nothing on offer raises the income.
        out << (s.bestPaybackSeconds ? fmt::format(",{:.1f}", *s.bestPaybackSeconds) : ",");
        // Follows GemUse order, as the two gem headings above do; a further use needs its own
        // heading there.
        for (int uses : s.gemUses) out << ',' << uses;
        out << '\n';
    }
}

std::string MilestoneTable(const SimulationResult& result) {
    std::string out = "| Milestone | Game time (h:mm:ss) | Play time (h:mm:ss) |\n|---|---|---|\n";
    for (const Milestone& m : result.milestones)
        out += fmt::format("| {} | {} | {} |\n", m.name,
                           m.seconds ? GameTime(*m.seconds) : std::string("not reached"),
                           m.playSeconds ? GameTime(*m.playSeconds) : std::string("—"));
    out += fmt::format("| Longest active stretch with nothing affordable | {} | |\n",
                       GameTime(result.longestUnaffordableSeconds));
    return out;
}

// The pointer leads into the result and holds only while its milestone list is unchanged. An
// unknown name gives null.
const Milestone* FindMilestone(const SimulationResult& result, const std::string& name) {
    for (const Milestone& m : result.milestones)
        if (m.name == name) return &m;
    return nullptr;
}

// The number and order of the rows are the same for each result and profile; only values and
// limits vary. MedianTargets matches runs by row position, so a row must never be added
// conditionally.
std::vector<TargetCheck> CheckTargets(const SimulationResult& result,
                                      const SimulationOptions& options) {
    std::vector<TargetCheck> checks;
    // Looks up a milestone on the play clock or the game clock and converts it: 129600 seconds
    // with kDay as the unit is 1.5. Unreached or unknown milestones give no value.
    auto at = [&](const std::string& name, bool play, double unit) -> std::optional<double> {
        const Milestone* m = FindMilestone(result, name);
        const std::optional<double> s = m ? (play ? m->playSeconds : m->seconds) : std::nullopt;
        return s ? std::optional<double>(*s / unit) : std::nullopt;
    };
    const bool casual = options.profile && options.profile->name == "casual";
    checks.push_back({"first purchase (play)", at(kFirstPurchase, true, 1), "s", 5, 60});
    checks.push_back({"first league win (play)", at(kFirstLeagueWin, true, 60), "min", 2, 15});
    checks.push_back({"Silver League reached", at(LeagueReached(2), false, kDay), "day", 2, 5});
    checks.push_back(
        {"Silver League completed", at(LeagueCompleted(2), false, kDay), "day", 10, 25});
    for (int league = 3; league <= kLeagueMilestones; ++league) {
        checks.push_back({LeagueReached(league), at(LeagueReached(league), false, kDay), "day",
                          std::nullopt, std::nullopt});
        checks.push_back({LeagueCompleted(league), at(LeagueCompleted(league), false, kDay), "day",
                          std::nullopt, std::nullopt});
    }
    // A casual player has no target for finishing the season; the next row asks for a third of its
    // levels instead.
    checks.push_back({"pass season's last level", at(kPassLastLevel, false, kDay), "day",
                      casual ? std::nullopt : std::optional<double>(20),
                      casual ? std::nullopt : std::optional<double>(30)});
    checks.push_back({"pass levels reached",
                      result.passLevels > 0
                          ? std::optional<double>(100.0 * result.bestPassLevel / result.passLevels)
                          : std::nullopt,
                      "%", casual ? std::optional<double>(100.0 / 3) : std::nullopt, std::nullopt});
    checks.push_back(
        {"last authored quest claimed", at(kLastQuest, false, kDay), "day", 7, std::nullopt});

    // The taps' share of the gold: of all gold in the first 10 minutes of play, and of the
    // gold of active play (all but the offline earnings) in each week.
    auto share = [](const std::array<double, kGoldSourceCount>& from,
                    const std::array<double, kGoldSourceCount>& to, bool active) {
        // Works on the difference of two snapshots: if taps rose by 300 while all sources together
        // rose by 1000, the share is 30 percent. A span that earned nothing has no share.
        double taps = 0, all = 0;
        for (GoldSource source : kGoldSources) {
            const auto i = static_cast<size_t>(source);
            if (active && source == GoldSource::Offline) continue;
            all += to[i] - from[i];
            if (source == GoldSource::Taps) taps += to[i] - from[i];
        }
        return all > 0 ? std::optional<double>(100 * taps / all) : std::nullopt;
    };
    const std::array<double, kGoldSourceCount> zero{};
    std::optional<double> firstTen;
    // Samples are in time order and each match overwrites the one before, so the last sample
    // within 600 seconds of play decides.
    for (const SimulationSample& s : result.samples)
        if (s.playSeconds <= 600) firstTen = share(zero, s.earned, false);
    checks.push_back({"taps' share of gold in the first 10 min", firstTen, "%", 25, std::nullopt});
    std::optional<double> weakestWeek;
    std::array<double, kGoldSourceCount> weekStart{};
    double nextWeek = 7 * kDay;
    for (const SimulationSample& s : result.samples) {
        // A week is closed by the first sample at or past its end, and that sample starts the next
        // one. A week that no sample reaches the end of is not counted.
        if (s.seconds < nextWeek) continue;
        if (auto w = share(weekStart, s.earned, true))
            weakestWeek = weakestWeek ? std::min(*weakestWeek, *w) : *w;
        weekStart = s.earned;
        nextWeek += 7 * kDay;
    }
    checks.push_back(
        {"taps' share of active gold in the weakest week", weakestWeek, "%", 5, std::nullopt});
    // The limit is one sampling interval, because the stretch grows in steps of about that size.
    checks.push_back({"longest play without a buy paying back in 30 min",
                      result.longestWithoutGoodBuySeconds / 60, "min", std::nullopt,
                      options.sampleSeconds / 60});
    checks.push_back({"largest reward (but first-hour gifts)",
                      result.largestRewardIncomeSeconds / 60, "min of income", std::nullopt, 30});
    // Gems: on every calendar day played, how many of their uses were made (a doubling of the
    // taps, the offline earnings twice over), and how often gems were spent.
    {
        // Later samples overwrite earlier ones, leaving each day's closing counts. Days are
        // 24-hour spans from the start of the run, and days without a sample have no entry.
        std::map<long long, std::array<int, kGemUseCount>> lastOfDay;
        for (const SimulationSample& s : result.samples)
            lastOfDay[static_cast<long long>(std::floor(s.seconds / kDay))] = s.gemUses;
        std::optional<double> leastKinds;
        std::vector<double> usesADay;
        std::array<int, kGemUseCount> before{};
        // The map runs in day order, so before holds the counts of the previous day played. Going
        // from {1, 0} to {3, 1} means two kinds and three uses that day.
        for (const auto& [day, uses] : lastOfDay) {
            int kinds = 0, all = 0;
            for (size_t i = 0; i < kGemUseCount; ++i) {
                kinds += uses[i] > before[i] ? 1 : 0;
                all += uses[i] - before[i];
            }
            leastKinds = leastKinds ? std::min(*leastKinds, double(kinds)) : kinds;
            usesADay.push_back(all);
            before = uses;
        }
        std::optional<double> medianUses;
        if (!usesADay.empty()) {
            std::sort(usesADay.begin(), usesADay.end());
            // For an even number of days this takes the upper of the two middle values: 2 and 4
            // give 4.
            medianUses = usesADay[usesADay.size() / 2];
        }
        checks.push_back(
            {"gem uses of different kinds on the least day", leastKinds, "uses", 2, std::nullopt});
        checks.push_back(
            {"gems spent a day (median day)", medianUses, "times", std::nullopt, std::nullopt});
    }
    std::optional<double> leastNight, mostNight;
    for (double h : result.nightPayHours) {
        leastNight = leastNight ? std::min(*leastNight, h) : h;
        mostNight = mostNight ? std::max(*mostNight, h) : h;
    }
    checks.push_back({"least night's pay", leastNight, "h of income", 1, 4});
    checks.push_back({"most night's pay", mostNight, "h of income", 1, 4});

    // How long the club waits for something new to achieve, up to the end of the run, and
    // when it last found one; the devoted player is to find one at least every 2 days.
    const bool devoted = options.profile && options.profile->name == "devoted";
    const double end = result.samples.empty() ? 0 : result.samples.back().seconds;
    double longestWait = 0;
    double previous = 0;
    for (double goal : result.goalSeconds) {
        // The first wait is measured from the start of the run. Goals on days 1 and 4 of a 5-day
        // run give waits of 1, 3 and, after the loop, 1, so the longest is 3; with no goals it is
        // the whole run.
        longestWait = std::max(longestWait, goal - previous);
        previous = goal;
    }
    longestWait = std::max(longestWait, end - previous);
    checks.push_back({"longest wait for a new goal", longestWait / kDay, "day", std::nullopt,
                      devoted ? std::optional<double>(2) : std::nullopt});
    // For the devoted profile the last goal may lie at most 2 days before the end: a run ending at
    // day 28 needs one at day 26 or later.
    checks.push_back(
        {"last new goal",
         result.goalSeconds.empty() ? std::nullopt
                                    : std::optional<double>(result.goalSeconds.back() / kDay),
         "day", devoted ? std::optional<double>(end / kDay - 2) : std::nullopt, std::nullopt});
    return checks;
}

// Writes no heading line and quotes nothing, so names and units must contain no comma. A missing
// value or limit becomes an empty cell, which ReadTargetsCsv turns back into none.
void WriteTargetsCsv(const std::vector<TargetCheck>& checks, std::ostream& out) {
    auto cell = [](const std::optional<double>& v) {
        return v ? fmt::format("{}", *v) : std::string();
    };
    for (const TargetCheck& c : checks)
        out << c.name << ',' << cell(c.value) << ',' << c.unit << ',' << cell(c.low) << ','
            << cell(c.high) << '\n';
}

std::vector<TargetCheck> ReadTargetsCsv(std::istream& in) {
    std::vector<TargetCheck> checks;
    std::string line;
    // Text that is empty or cannot be parsed as a number counts as missing instead of stopping the
    // read.
    auto number = [](const std::string& text) -> std::optional<double> {
        if (text.empty()) return std::nullopt;
        try {
            return std::stod(text);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        // Splitting yields no cell after a trailing comma, so a row without an upper limit comes
        // out one short. Padding to five keeps the fixed indexes below valid.
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        while (cells.size() < 5) cells.emplace_back();
        checks.push_back(
            {cells[0], number(cells[1]), cells[2], number(cells[3]), number(cells[4])});
    }
    return checks;
}

std::vector<TargetCheck> MedianTargets(const std::vector<std::vector<TargetCheck>>& runs) {
    std::vector<TargetCheck> median;
    if (runs.empty()) return median;
    for (size_t i = 0; i < runs.front().size(); ++i) {
        // The name, unit and limits come from the first run; the others contribute only their
        // value at the same position, so all runs should share one profile and set of options.
        TargetCheck c = runs.front()[i];
        // A run that never reached the milestone counts as the latest of all.
        std::vector<double> values;
        for (const auto& run : runs)
            values.push_back(i < run.size() && run[i].value
                                 ? *run[i].value
                                 : std::numeric_limits<double>::infinity());
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        // Infinity carries through the average: 3, 5, 9 and a missing value give 7, but 3, 5 and
        // two missing ones give infinity, which the next line turns back into no value.
        const double m = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
        c.value = std::isfinite(m) ? std::optional<double>(m) : std::nullopt;
        median.push_back(c);
    }
    return median;
}

std::string TargetTable(const std::vector<TargetCheck>& checks) {
    std::string out = "| Measure | Value | Target | Met |\n|---|---|---|---|\n";
    for (const TargetCheck& c : checks) {
        std::string target;
        if (c.low && c.high)
            target = fmt::format("{:g}–{:g} {}", *c.low, *c.high, c.unit);
        else if (c.low)
            target = fmt::format("≥ {:g} {}", *c.low, c.unit);
        else if (c.high)
            target = fmt::format("≤ {:g} {}", *c.high, c.unit);
        else
            target = "—";
        std::string met = "—";
        // A missing value fails a row that has a target and leaves a dash in one that has none.
        if (!c.value) {
            met = c.low || c.high ? "not met (not reached)" : "—";
        } else if (c.low && *c.value < *c.low) {
            // Both limits are inclusive, and the text gives the distance to the one missed: 1.5
            // against 2–5 days reads "not met (0.5 day early/short)".
            met = fmt::format("not met ({:.3g} {} early/short)", *c.low - *c.value, c.unit);
        } else if (c.high && *c.value > *c.high) {
            met = fmt::format("not met ({:.3g} {} late/over)", *c.value - *c.high, c.unit);
        } else if (c.low || c.high) {
            met = "met";
        }
        out += fmt::format(
            "| {} | {} | {} | {} |\n", c.name,
            c.value ? fmt::format("{:.3g} {}", *c.value, c.unit) : std::string("not reached"),
            target, met);
    }
    return out;
}

}  // namespace game
