// A match the game ends in (killed, or closed) counts as left at the next start: an event match
// as the defeat leaving is (-2 trophies, once), a league match as a defeat whose entry stays
// paid. What a kill leaves is the save's files as they are on the disk at that moment.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/SavedGame.h"
#include "engine/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A club past its first run, with its three gifted players fielded and 10 trophies.
const std::vector<std::pair<std::string, std::string>> kClub = {
    {"Carrots", "100000"}, {"Tutorial", "1"}, {"TutorialMatch", "1"}, {"FreePlayer", "1"},
    {"Upgrade0", "1"},     {"Upgrade1", "1"}, {"Upgrade2", "1"},      {"Eleven0", "0"},
    {"Eleven7", "1"},      {"Eleven10", "2"}, {"trophy", "10"}};

// The files a kill leaves: copied while the game runs, with its write-ahead log.
void CopyAsKilled(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const char* name : {"save.db", "save.db-wal"})
        if (fs::exists(from / name)) fs::copy_file(from / name, to / name);
}

enum class Ending { Kill, Close };

struct Case {
    const char* what;
    const char* openPanel;
    const char* openMatch;
    const char* start;
    Ending ending;
    int trophiesAfter;
};

}  // namespace

TEST(KilledMatch, AMatchTheGameEndedInCountsAsLeftOnce) {
    const Case cases[] = {
        {"an event match killed", "Canvas/BottomBar/EventsButton",
         "Canvas/Panels/EventsPanel/PlayButton",
         "Canvas/Panels/EventsPanel/MatchPanel/Card/StartButton", Ending::Kill, 8},
        {"an event match closed", "Canvas/BottomBar/EventsButton",
         "Canvas/Panels/EventsPanel/PlayButton",
         "Canvas/Panels/EventsPanel/MatchPanel/Card/StartButton", Ending::Close, 8},
        {"a league match killed", "Canvas/BottomBar/LeagueButton",
         "Canvas/Panels/LeaguePanel/Teams/Content/Slot0/TeamRow",
         "Canvas/Panels/LeaguePanel/MatchPanel/Card/StartButton", Ending::Kill, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gametest::SavedGame g(kClub);
        g.Seconds(0.1);
        g.Click(c.openPanel);
        g.Seconds(0.5);
        g.Click(c.openMatch);
        g.Seconds(0.6);
        g.Click(c.start);
        g.Seconds(1.5);
        ASSERT_TRUE(g.ActiveAt("Canvas/MatchScreen")) << "the match is being played";
        const std::string goldInMatch = g.TextAt("Canvas/TopBar/GoldCounter/GoldText");

        run_test::TempDir killed;
        if (c.ending == Ending::Kill) {
            CopyAsKilled(g.dir.path, killed.path);
            g.runner.reset();
            fs::remove_all(g.dir.path);
            fs::copy(killed.path, g.dir.path, fs::copy_options::recursive);
        }
        g.Start("English");
        g.Seconds(0.2);
        EXPECT_FALSE(g.ActiveAt("Canvas/MatchScreen"));
        EXPECT_EQ(g.TextAt("Canvas/Panels/EventsPanel/Trophies/TrophyText"),
                  std::to_string(c.trophiesAfter));
        EXPECT_EQ(g.TextAt("Canvas/TopBar/GoldCounter/GoldText"), goldInMatch)
            << "the entry stays paid, and nothing is paid back";
        EXPECT_FALSE(g.runner->Prefs().HasKey("MatchUnderway"));

        // Counted once: a later start takes nothing more.
        g.Start("English");
        g.Seconds(0.2);
        EXPECT_EQ(g.TextAt("Canvas/Panels/EventsPanel/Trophies/TrophyText"),
                  std::to_string(c.trophiesAfter));
    }
}
