/*
 * Checks the commentary that the game ships with. One test compares the English and Turkish arrays
 * line by line; the other plays many moves and reads the spoken lines from the feed, looking for
 * names, leftover marks and early repeats. Both use an engine whose scene has loaded the real
 * sheet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/league/MatchScene.h"

namespace {

// The game's own commentary sheet, on an engine in a test scene.
struct GameCommentary : gametest::MatchScene {
    // The sheet is loaded before Start(), so no component starts without its lines.
    GameCommentary() {
        localisation.LoadSheet(std::string(PT_CONTENT_DIR) + "/localisation/match.csv");
        scene->Start();
    }
};

}  // namespace

TEST(MatchCommentary, EveryArrayHasItsLinesInBothLanguages) {
    GameCommentary c;
    const game::MatchEngine& e = *c.engine;
    // The references bind to the engine's own arrays, so the table must not outlive the scene.
    struct Array {
        const char* name;
        const std::vector<std::string>& en;
        const std::vector<std::string>& tr;
        size_t atLeast;
    };
    const Array arrays[] = {
        {"press ok", e.announcerPressSuccessfulEN, e.announcerPressSuccessfulTR, 8},
        {"press fail", e.announcerPressUnsuccessfulEN, e.announcerPressUnsuccessfulTR, 8},
        {"grab ok", e.announcerGrabSuccessfulEN, e.announcerGrabSuccessfulTR, 8},
        {"grab fail", e.announcerGrabUnsuccessfulEN, e.announcerGrabUnsuccessfulTR, 8},
        {"pass ok", e.announcerPassSuccessfulEN, e.announcerPassSuccessfulTR, 8},
        {"pass fail", e.announcerPassUnsuccessfulEN, e.announcerPassUnsuccessfulTR, 8},
        {"dribble ok", e.announcerDribbleSuccessfulEN, e.announcerDribbleSuccessfulTR, 8},
        {"dribble fail", e.announcerDribbleUnsuccessfulEN, e.announcerDribbleUnsuccessfulTR, 8},
        {"shoot ok", e.announcerShootSuccessfulEN, e.announcerShootSuccessfulTR, 8},
        {"shoot fail", e.announcerShootUnsuccessfulEN, e.announcerShootUnsuccessfulTR, 8},
        {"phase changes", e.announcerMoveEN, e.announcerMoveTR, 2},
    };
    for (const Array& a : arrays) {
        SCOPED_TRACE(a.name);
        EXPECT_GE(a.en.size(), a.atLeast);
        // This has to stop the test, since the loop uses one index for both arrays and would run
        // past the shorter one.
        ASSERT_EQ(a.en.size(), a.tr.size()) << "the languages go line for line";
        for (size_t i = 0; i < a.en.size(); ++i) {
            EXPECT_FALSE(a.en[i].empty());
            EXPECT_FALSE(a.tr[i].empty());
            EXPECT_NE(a.en[i], a.tr[i]) << "line " << i << " is not translated";
            // A name in one language is a name in the other, and only known names are used.
            for (const char* mark : {"{player}", "{mate}", "{rival}"})
                EXPECT_EQ(a.en[i].find(mark) == std::string::npos,
                          a.tr[i].find(mark) == std::string::npos)
                    << mark << " in line " << i;
            // Empty names replace the known marks with nothing, so a brace still there belongs to
            // a mark that WithNames() does not know.
            const std::string rest = game::MatchEngine::WithNames(a.en[i], {0, 0, "", "", ""});
            EXPECT_EQ(rest.find('{'), std::string::npos) << a.en[i];
        }
    }
}

TEST(MatchCommentary, LinesNameTheClubsPlayersAndTheRivalsAndNoneComesTwiceWithinFive) {
    GameCommentary c;
    c.engine->OpponentTeamConfig(10, 10, 10);
    c.engine->MyTeamConfig(10, 10, 10);
    c.engine->CalculateRate();
    c.engine->rivalFirstNames = {"Goran"};
    c.engine->rivalSurnames = {"Brandt"};
    game::LineNames mine{{{"Def One"}, {"Mid One", "Mid Two"}, {"Striker"}}};
    c.engine->PlayerNames(mine, 5);
    std::vector<std::string> said;
    // Long enough for every array to be drawn from many times.
    for (int i = 0; i < 120; ++i) {
        const game::MatchMove move = c.engine->AutoMove();
        // The draw alternates between 99 and 0, the high and low ends, so lines for failed and for
        // successful moves both come up.
        c.engine->StartMove(move, i % 2 ? 0 : 99);
        c.Run(1.05);
        // The newest line is the feed's last child. A turn that added none would read the previous
        // line again and fail the repeat check below.
        if (c.feed->ChildCount() > 0)
            said.push_back(c.feed->Child(c.feed->ChildCount() - 1)->Get<engine::Text>()->text);
        // A third goal would end the match and empty the feed, so the scores go back to 0 at two.
        if (c.engine->myScore >= 2 || c.engine->opponentScore >= 2) {
            c.engine->myScore = c.engine->opponentScore = 0;
        }
    }
    ASSERT_GT(said.size(), 60u);
    int named = 0, rivals = 0;
    for (size_t i = 0; i < said.size(); ++i) {
        const std::string& line = said[i];
        EXPECT_EQ(line.find('{'), std::string::npos) << line;
        // Mentions are counted, not lines: one that names both Mid One and Striker adds 2.
        for (const char* who : {"Def One", "Mid One", "Mid Two", "Striker"})
            if (line.find(who) != std::string::npos) ++named;
        if (line.find("G. Brandt") != std::string::npos) ++rivals;
        for (size_t back = 1; back < game::MatchEngine::kNoRepeatLines && back <= i; ++back)
            EXPECT_NE(line, said[i - back]) << "said again " << back << " lines later";
    }
    EXPECT_GT(named, static_cast<int>(said.size()) / 2) << "most lines name the club's players";
    EXPECT_GT(rivals, 10) << "generated rivals are named";
}
