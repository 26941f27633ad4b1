/*
 * Checks the commentary lines of the game's own match sheet as the engine holds them once the
 * scene has started. The English and Turkish arrays are compared in pairs: enough lines, equal
 * counts, no blanks and no line the same in both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/league/MatchScene.h"

namespace {

// The game's own commentary sheet, on an engine in a test scene.
struct GameCommentary : gametest::MatchScene {
    GameCommentary() {
        // Loaded before Start(), so the engine starts with the sheet in place.
        localisation.LoadSheet(std::string(PT_CONTENT_DIR) + "/localisation/match.csv");
        scene->Start();
    }
};

}  // namespace

TEST(MatchCommentary, EveryArrayHasItsLinesInBothLanguages) {
    GameCommentary c;
    const game::MatchEngine& e = *c.engine;
    struct Array {
        const char* name;
        // References into the engine, so the fixture must outlive the table.
        const std::vector<std::string>& en;
        const std::vector<std::string>& tr;
        // The fewest lines accepted: 4 for the outcome of a move, 2 for the phase changes, one for
        // each direction.
        size_t atLeast;
    };
    const Array arrays[] = {
        {"press ok", e.announcerPressSuccessfulEN, e.announcerPressSuccessfulTR, 4},
        {"press fail", e.announcerPressUnsuccessfulEN, e.announcerPressUnsuccessfulTR, 4},
        {"grab ok", e.announcerGrabSuccessfulEN, e.announcerGrabSuccessfulTR, 4},
        {"grab fail", e.announcerGrabUnsuccessfulEN, e.announcerGrabUnsuccessfulTR, 4},
        {"pass ok", e.announcerPassSuccessfulEN, e.announcerPassSuccessfulTR, 4},
        {"pass fail", e.announcerPassUnsuccessfulEN, e.announcerPassUnsuccessfulTR, 4},
        {"dribble ok", e.announcerDribbleSuccessfulEN, e.announcerDribbleSuccessfulTR, 4},
        {"dribble fail", e.announcerDribbleUnsuccessfulEN, e.announcerDribbleUnsuccessfulTR, 4},
        {"shoot ok", e.announcerShootSuccessfulEN, e.announcerShootSuccessfulTR, 4},
        {"shoot fail", e.announcerShootUnsuccessfulEN, e.announcerShootUnsuccessfulTR, 4},
        {"phase changes", e.announcerMoveEN, e.announcerMoveTR, 2},
    };
    for (const Array& a : arrays) {
        SCOPED_TRACE(a.name);
        EXPECT_GE(a.en.size(), a.atLeast);
        // A mismatch ends the test here, because the loop uses one index for both arrays.
        ASSERT_EQ(a.en.size(), a.tr.size()) << "the languages go line for line";
        for (size_t i = 0; i < a.en.size(); ++i) {
            EXPECT_FALSE(a.en[i].empty());
            EXPECT_FALSE(a.tr[i].empty());
            EXPECT_NE(a.en[i], a.tr[i]) << "line " << i << " is not translated";
        }
    }
}
