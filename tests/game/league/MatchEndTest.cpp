#include <gtest/gtest.h>

#include "game/league/LeagueScene.h"

using game::MatchMove;
using gametest::LeagueScene;

namespace {

// A club of 30 in every line against the first bronze team, with gold for its price.
struct EndScene : LeagueScene {
    EndScene() {
        FillLadders();
        SetLines(30, 30, 30);
        SetGold(10000);
        Started();
        Run(0.1);
    }
    // The engine's move with the draw, waited out; then the frame that may end the match.
    void Move(MatchMove move, int draw) {
        ASSERT_TRUE(engine->StartMove(move, draw));
        for (int frame = 0; frame < 240 && engine->MoveRunning(); ++frame) Frame();
        Frame();
    }
    // Three shots that go in, with a lost ball won back between them.
    void ScoreThree() {
        for (int goal = 0; goal < 3; ++goal) {
            if (engine->matchState == game::MatchState::defence) Move(MatchMove::grab, 0);
            Move(MatchMove::shoot, 0);
        }
    }
    // Three goals against: tackles that cannot succeed.
    void ConcedeThree() {
        for (int goal = 0; goal < 3; ++goal) {
            if (engine->matchState == game::MatchState::attack) {
                engine->pass = 0;
                Move(MatchMove::pass, 0);
            }
            ASSERT_EQ(engine->matchState, game::MatchState::defence);
            engine->grab = 0;
            Move(MatchMove::grab, 0);
        }
    }
};

}  // namespace

TEST(MatchEnd, ALeagueMatchEndsInTheFrameOfTheThirdGoalAtTheMatchManager) {
    struct Case {
        const char* what;
        void (EndScene::*play)();
        int my, opponent;
    };
    const Case cases[] = {
        {"won", &EndScene::ScoreThree, 3, 0},
        {"lost", &EndScene::ConcedeThree, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EndScene s;
        s.match->PlayMatch(0);
        s.leagueMatch.start->Get<engine::Button>()->Click();
        ASSERT_TRUE(s.leagueMatch.screen->ActiveSelf());
        (s.*c.play)();
        EXPECT_FALSE(s.leagueMatch.screen->ActiveSelf()) << "the engine hid the match screen";
        EXPECT_EQ(s.match->myGoal, c.my);
        EXPECT_EQ(s.match->opponentGoal, c.opponent);
        EXPECT_EQ(s.engine->myScore, 0);
        EXPECT_EQ(s.engine->opponentScore, 0);
    }
}

TEST(MatchEnd, AnEventMatchEndsAtTheEventMatchAndTheFeedIsEmptied) {
    EndScene s;
    s.events->OpenMatchPanel();
    s.events->EventMatchPlay();
    ASSERT_TRUE(s.events->isEventMatch);
    s.ConcedeThree();
    EXPECT_FALSE(s.events->isEventMatch);
    EXPECT_EQ(s.eventMatch.myGoal->text, "0");
    EXPECT_EQ(s.eventMatch.opponentGoal->text, "3");
    EXPECT_EQ(s.events->trophy, 0) << "a defeat at 0 trophies takes none";
    EXPECT_EQ(s.engine->opponentScore, 0);
    EXPECT_EQ(s.match->myGoal, 0) << "the league heard nothing of it";
}

TEST(MatchEnd, LeavingIsReportedAsANilThreeDefeatToTheControllerOfItsKind) {
    {
        EndScene s;
        s.match->PlayMatch(0);
        s.leagueMatch.start->Get<engine::Button>()->Click();
        s.Move(MatchMove::shoot, 0);
        ASSERT_EQ(s.engine->myScore, 1);
        s.engine->LeaveTheMatch();
        EXPECT_FALSE(s.leagueMatch.screen->ActiveSelf());
        EXPECT_EQ(s.match->myGoal, 0);
        EXPECT_EQ(s.match->opponentGoal, 3);
        EXPECT_EQ(s.engine->myScore, 0);
    }
    {
        EndScene s;
        s.events->OpenMatchPanel();
        s.events->EventMatchPlay();
        s.engine->LeaveTheMatch();
        EXPECT_FALSE(s.events->isEventMatch);
        EXPECT_EQ(s.eventMatch.opponentGoal->text, "3");
        EXPECT_EQ(s.events->trophy, 0);
        EXPECT_EQ(s.match->opponentGoal, 0);
    }
}

TEST(MatchEnd, AMoveWaitingAtTheEndOfAMatchNeverReachesTheNext) {
    EndScene s;
    s.match->PlayMatch(0);
    s.leagueMatch.start->Get<engine::Button>()->Click();
    s.Move(MatchMove::shoot, 0);
    s.Move(MatchMove::grab, 0);
    s.Move(MatchMove::shoot, 0);
    s.Move(MatchMove::grab, 0);
    // The third shot is on its way as a second finger scores the goal that ends the match.
    s.engine->StartMove(MatchMove::shoot, 0);
    s.engine->myScore = 3;
    s.Frame();
    ASSERT_EQ(s.match->myGoal, 3);
    // The next match starts at once; the old shot must not count in it.
    s.match->CloseMatchPanel();
    s.match->PlayMatch(1);
    s.leagueMatch.start->Get<engine::Button>()->Click();
    s.Run(1.5);
    EXPECT_EQ(s.engine->myScore, 0);
    EXPECT_FALSE(s.engine->MoveRunning());
}
