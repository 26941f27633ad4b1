/*
 * Checks the wording of a time away against a table, in English and Turkish, on one scene whose
 * language is switched before each call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Localisation.h"
#include "game/GameTestScene.h"
#include "game/offline/OfflineEarningsUI.h"

using game::OfflineEarningsUI;

// How long the club was away, in at most two units, largest first, in both languages.
TEST(AwayLine, TimeAwayReadsInAtMostTwoUnits) {
    struct Case {
        long long seconds;
        const char* english;
        const char* turkish;
    };
    // Smaller units are dropped, not rounded: 3725 s is 1 h, 2 min and 5 s, and the 5 s go. Only
    // the unit next to the largest may follow it, so three days and 120 s read "3 days", without
    // the minutes. Negative times read as zero.
    const std::vector<Case> cases = {
        {0, "0 s", "0 sn"},
        {45, "45 s", "45 sn"},
        {60, "1 min", "1 dk"},
        {125, "2 min 5 s", "2 dk 5 sn"},
        {3725, "1 h 2 min", "1 sa 2 dk"},
        {7200, "2 h", "2 sa"},
        {7500, "2 h 5 min", "2 sa 5 dk"},
        {86400, "1 day", "1 gün"},
        {93600 + 59, "1 day 2 h", "1 gün 2 sa"},
        {3 * 86400 + 120, "3 days", "3 gün"},
        {-5, "0 s", "0 sn"},
    };
    gametest::GameTestScene s;
    for (const Case& c : cases) {
        s.localisation.SetLanguage("English");
        EXPECT_EQ(OfflineEarningsUI::DurationText(c.seconds, s.localisation), c.english)
            << c.seconds;
        s.localisation.SetLanguage("Türkçe");
        EXPECT_EQ(OfflineEarningsUI::DurationText(c.seconds, s.localisation), c.turkish)
            << c.seconds;
    }
}
