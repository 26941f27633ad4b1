/*
 * Runs the bot through simulated hours of the game without a display and reports when the club met
 * its milestones and how its economy grew. RunSimulation alternates active sessions, each with a
 * new GameRunner, with time away in which only the clock moves; the shared save file carries the
 * club from one session to the next. In each frame the bot acts, the runner steps, and then the
 * Recorder checks milestones and takes samples when due. Times are game seconds since the start of
 * the run. On failure the result holds an error text beside whatever was gathered until then.
 */
#include "game/simulation/Simulation.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <system_error>

#include "engine/core/Scene.h"
#include "engine/run/GameRunner.h"
#include "game/GameRegistration.h"
#include "game/battlepass/BattlePassSystem.h"
#include "game/economy/DataManager.h"
#include "game/league/EventMatch.h"
#include "game/league/LeagueManager.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// The milestones in the order a club meets them; the trophy leagues follow.
const char* const kFirstPlayer = "First player bought";
// The text of a milestone is also its key: Reach and FindMilestone compare it, so the names must
// stay distinct.
const char* const kFirstClubHouse = "First club house upgrade";
const char* const kFirstLeagueWin = "First league win";
const char* const kSilverReached = "Silver League reached";
const char* const kSilverCompleted = "Silver League completed";
const char* const kFirstPassSeason = "First pass season completed";
// Bounds both the milestones listed at the start and those tested in Check, so the two stay in
// step.
constexpr int kTrophyLeagues = 6;

// Builds the same text when the milestone is listed and when it is reached; without that, Reach
// would find no match.
std::string TrophyLeagueMilestone(int league) {
    return fmt::format("Trophy league {} completed", league);
}

EventMatch* SceneEventMatch(engine::Scene& scene) {
    const auto& all = scene.ComponentsOfType<EventMatch>();
    return all.empty() ? nullptr : static_cast<EventMatch*>(all.front());
}

// Watches the running scene for the milestones and the club's state.
class Recorder {
  public:
    // Lists every milestone up front without a time, which fixes the order of the table and lets
    // unmet ones appear as not reached. The result is held by reference and must outlive the
    // recorder.
    Recorder(SimulationResult& result, const EconomyBot& bot) : result(result), bot(bot) {
        for (const char* name : {kFirstPlayer, kFirstClubHouse, kFirstLeagueWin, kSilverReached,
                                 kSilverCompleted, kFirstPassSeason})
            result.milestones.push_back({name, std::nullopt});
        for (int league = 1; league <= kTrophyLeagues; ++league)
            result.milestones.push_back({TrophyLeagueMilestone(league), std::nullopt});
        clubHouse = DataManager::onUpgradeClubHouse.Add([this] { ++clubHouseUpgrades; });
    }
    // The callback captures this, so it has to be disconnected here, and copying is disabled for
    // the same reason.
    ~Recorder() { clubHouse.Disconnect(); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Called after every frame, so a milestone's time is the end of the frame in which its
    // condition was first seen to hold.
    void Check(engine::Scene& scene, double seconds) {
        Reach(kFirstPlayer, seconds, bot.PlayersBought() > 0);
        Reach(kFirstClubHouse, seconds, clubHouseUpgrades > 0);
        Reach(kFirstLeagueWin, seconds, bot.LeagueWins() > 0);
        if (LeagueManager* lm = LeagueManager::instance) {
            Reach(kSilverReached, seconds, lm->GetLeagueLevel() >= 2);
            // Being champion is not enough by itself: LeagueCount must also be at least 2.
            Reach(kSilverCompleted, seconds, lm->LeagueCount() >= 2 && lm->IsChampion());
        }
        if (BattlePassSystem* pass = BattlePassSystem::instance)
            Reach(kFirstPassSeason, seconds, pass->IsBuilt() && pass->HasCompletedSeason());
        if (EventMatch* em = SceneEventMatch(scene)) {
            // Marks every league up to the current one, so a value of 3 seen for the first time
            // gives milestones 1, 2 and 3 the same time unless they already have one.
            const int league = EventMatch::TrophyLeagueOf(em->trophy);
            for (int l = 1; l <= kTrophyLeagues; ++l)
                Reach(TrophyLeagueMilestone(l), seconds, league >= l);
        }
    }

    // Values whose manager or event match is absent keep the defaults of SimulationSample.
    SimulationSample Sample(engine::Scene& scene, double seconds, bool active) const {
        SimulationSample s;
        s.seconds = seconds;
        s.active = active;
        s.inMatch = bot.InMatch();
        if (const DataManager* dm = DataManager::instance) {
            s.gold = dm->totalGoldText;
            s.tapIncome = dm->goldIncrement;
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
        return s;
    }

  private:
    // Only the first time is kept, so a condition that stays true or comes back later changes
    // nothing. A name not in the list is ignored.
    void Reach(const std::string& name, double seconds, bool reached) {
        if (!reached) return;
        for (Milestone& m : result.milestones)
            if (m.name == name && !m.seconds) m.seconds = seconds;
    }

    SimulationResult& result;
    const EconomyBot& bot;
    int clubHouseUpgrades = 0;
    engine::Connection clubHouse;
};

// Rounds to whole seconds first, so 59.6 becomes 0:01:00 and 3725.4 becomes 1:02:05. Hours are not
// wrapped into days: 100 hours print as 100:00:00.
std::string GameTime(double seconds) {
    const auto total = static_cast<long long>(std::llround(seconds));
    return fmt::format("{}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

}  // namespace

SimulationResult RunSimulation(const SimulationOptions& options) {
    SimulationResult result;
    std::error_code ec;
    // Deletes the folder with everything in it, so that the run starts without an earlier save;
    // saveDir must not hold anything worth keeping. create_directories sets ec anew, so the test
    // below reports only its own outcome.
    fs::remove_all(options.saveDir, ec);
    fs::create_directories(options.saveDir, ec);
    if (ec) {
        result.error = fmt::format("the save folder {} cannot be made: {}",
                                   options.saveDir.string(), ec.message());
        return result;
    }
    RegisterGameComponents();
    // The bot and the recorder live across all sessions, so measured worths, counters and
    // milestones carry over while scenes come and go.
    EconomyBot bot(options.strategy);
    Recorder recorder(result, bot);

    const double total = options.hours * 3600;
    // A session lasts at least one second, even when activeMinutes is zero or negative.
    const double sessionSeconds = std::max(1.0, options.activeMinutes * 60);
    double t = 0;
    double nextSample = 0;
    double unaffordable = 0;
    while (t < total) {
        engine::RunOptions run;
        run.contentDir = options.contentDir;
        run.saveFile = options.saveDir / "save.db";
        run.headless = true;
        run.culture = "en-US";
        run.language = "English";
        // Each session gets its own seed, yet the same options give the same seeds again: a seed
        // of 100 gives 100, 101, 102 and so on.
        run.seed = options.seed + static_cast<uint64_t>(result.sessions);
        // The game's clock starts at the simulated moment, so the new session sees the time spent
        // away. At t = 90.5 it is 90,500,000 microseconds after options.start.
        run.clockStart = options.start + std::chrono::microseconds(std::llround(t * 1e6));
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
        const double sessionStart = t;
        // Five minutes at 60 frames a second make 300 * 60 = 18000 frames. The min cuts the last
        // session short at the end of the run: with 10 seconds left at 30 frames a second, 300
        // frames remain.
        const long long frames =
            std::llround((std::min(total, t + sessionSeconds) - t) * scene.targetFrameRate);
        // A remainder of less than half a frame rounds to 0. Without this exit and with no time
        // away, t would stop advancing and the loop would not end.
        if (frames <= 0) break;
        for (long long frame = 1; frame <= frames; ++frame) {
            // The bot acts before the step, so the frame that follows already works with its input
            // and the checks below see the outcome.
            bot.Play(scene, dt);
            if (!runner.Frame()) {
                result.error = "the game stopped during a session";
                return result;
            }
            t = sessionStart + static_cast<double>(frame) / scene.targetFrameRate;
            ++result.frames;
            recorder.Check(scene, t);
            // Grows by one frame while nothing can be bought and returns to 0 during a match or
            // once something is affordable. It is not reset between sessions, so a stretch can
            // span a break, with only the active time counted.
            unaffordable = bot.InMatch() || bot.CanAffordSomething() ? 0 : unaffordable + dt;
            result.longestUnaffordableSeconds =
                std::max(result.longestUnaffordableSeconds, unaffordable);
            // The next sample is counted from this one, so samples lie at least sampleSeconds
            // apart, rounded up to a whole frame. Starting at 0 makes the first frame a sample.
            if (t >= nextSample) {
                result.samples.push_back(recorder.Sample(scene, t, true));
                nextSample = t + options.sampleSeconds;
            }
        }
        // Closes the session with a row marked inactive, taken while the scene still exists; it
        // can share its time with the last active row.
        result.samples.push_back(recorder.Sample(scene, t, false));
        // The player leaves: the runner saves and closes the scene; the time away passes with
        // no frames at all.
        t += options.awayMinutes * 60;
        // Makes the first frame after the break a sample, however recently the last one was taken.
        nextSample = t;
    }
    return result;
}

// The values must follow the order of the header's 13 columns. Flags are written as 1 or 0, and
// 5400 seconds appear as 5400.0 and 1.5000 hours.
void WriteSamplesCsv(const SimulationResult& result, std::ostream& out) {
    out << "seconds,hours,active,in_match,gold,income_per_second,tap_income,team_power,league,"
           "ladder_position,trophies,quests_claimed,pass_level\n";
    for (const SimulationSample& s : result.samples) {
        out << fmt::format("{:.1f},{:.4f},{},{},{:.0f},{:.2f},{},{},{},{},{},{},{}\n", s.seconds,
                           s.seconds / 3600, s.active ? 1 : 0, s.inMatch ? 1 : 0, s.gold,
                           s.incomePerSecond, s.tapIncome, s.teamPower, s.league, s.ladderPosition,
                           s.trophies, s.questsClaimed, s.passLevel);
    }
}

std::string MilestoneTable(const SimulationResult& result) {
    std::string out = "| Milestone | Game time (h:mm:ss) |\n|---|---|\n";
    for (const Milestone& m : result.milestones)
        out += fmt::format("| {} | {} |\n", m.name,
                           m.seconds ? GameTime(*m.seconds) : std::string("not reached"));
    // This last row is a duration, unlike the rows above it, which give moments since the start of
    // the run.
    out += fmt::format("| Longest active stretch with nothing affordable | {} |\n",
                       GameTime(result.longestUnaffordableSeconds));
    return out;
}

// Matches the whole name exactly and returns null when there is none. The pointer leads into the
// result's own vector, so it is valid only while that vector lives and is not changed.
const Milestone* FindMilestone(const SimulationResult& result, const std::string& name) {
    for (const Milestone& m : result.milestones)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace game
