/*
 * Drives a MatchEngine through a MatchScene and checks the chances, moves, phases, clock, feed,
 * speed and end of a match. Most tests start from the powers of both sides and then make moves
 * with a chosen draw, so that success or failure is fixed beforehand. Move plays a move to its
 * outcome, while StartMove only begins one and Run lets the time pass, which is how waits and
 * banners are measured. Chances, move counts and phase carry over from one move to the next, and
 * tests also write these fields directly, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "game/league/MatchScene.h"

using game::MatchEngine;
using game::MatchMove;
using game::MatchState;
using gametest::MatchScene;

namespace {

// The fields stand in the order of StartMatch's arguments, the club's three lines before the
// opponent's.
struct Powers {
    float myDef, myMid, myFor, oppDef, oppMid, oppFor;
};

}  // namespace

TEST(MatchRates, SetUpGivesTheFiveChancesWithinTheirBoundsAndTheirLabels) {
    struct Case {
        const char* what;
        Powers powers;
        std::array<float, 5> rates;  // pass, dribble, shoot, press, grab
        const char* passLabel;
    };
    // Each chance is its base plus 115 x (share - 1/2), held between 5 and 95. Equal teams have
    // shares of 1/2 and so show the bare bases 72, 60, 34, 50 and 60. With three times the power
    // the pass comes to 72 + 28.75 = 100.75 and is cut to 95, while the dribble stays at 88.75.
    // With no power on either side the share counts as 1/2, not as 0 / 0.
    const Case cases[] = {
        {"equal teams", {10, 10, 10, 10, 10, 10}, {72, 60, 34, 50, 60}, "72"},
        // Shares of 3/4: every chance 115 x 1/4 above its base, the pass held at 95.
        {"three times the power",
         {30, 30, 30, 10, 10, 10},
         {95, 88.75f, 62.75f, 78.75f, 88.75f},
         "95"},
        {"no power on either side", {0, 0, 0, 0, 0, 0}, {72, 60, 34, 50, 60}, "72"},
        // Shares of 1/10, 1/7, 0, 1/7 and 0: the shot and the tackle would fall below 5.
        {"a weak club",
         {0, 10, 0, 30, 30, 30},
         {72 - 115 * 0.4f, 60 - 115 * (0.5f - 1.0f / 7), 5, 50 - 115 * (0.5f - 1.0f / 7), 5},
         "26"},
        // The shot's base plus 115 x 1/2 stays under 95.
        {"a club far too strong", {1e6f, 1e6f, 1e6f, 1, 1, 1}, {95, 95, 91.5f, 95, 95}, "95"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchScene m;
        m.StartMatch(c.powers.myDef, c.powers.myMid, c.powers.myFor, c.powers.oppDef,
                     c.powers.oppMid, c.powers.oppFor);
        const std::array<float, 5> got{m.engine->pass, m.engine->dribble, m.engine->shoot,
                                       m.engine->press, m.engine->grab};
        // The set-up copies are what a later attack or defence starts from again once moves have
        // changed the live chances, so they must already hold the bounded values.
        const std::array<float, 5> first{m.engine->firstPassRate, m.engine->firstDribbleRate,
                                         m.engine->firstShootRate, m.engine->firstPressRate,
                                         m.engine->firstGrabRate};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(got[i], c.rates[i], 1e-3) << "rate " << i;
            EXPECT_EQ(first[i], got[i]) << "set-up copy " << i;
        }
        EXPECT_EQ(m.Text("PassRate"), c.passLabel);
    }
}

TEST(MatchRates, TheTackleFollowsTheOpponentsAttackAndTheShotTheirDefence) {
    // The same club against rivals that differ only in their forwards, then only in their
    // defenders.
    MatchScene weakForwards, strongForwards, strongDefence;
    // The tackle sets the club's defenders against the rival forwards: 20 of 30 gives 60 + 115 x
    // 1/6, about 79, and 20 of 60 gives about 41. The shot sets the club's forwards against the
    // rival defenders: 20 of 40 gives 34, and 20 of 80 gives 5.25, just above the lower bound.
    // Both gaps clear the margin of 20 with no bound cutting into them.
    weakForwards.StartMatch(20, 20, 20, 20, 20, 10);
    strongForwards.StartMatch(20, 20, 20, 20, 20, 40);
    strongDefence.StartMatch(20, 20, 20, 60, 20, 10);
    EXPECT_GT(weakForwards.engine->grab, strongForwards.engine->grab + 20);
    EXPECT_EQ(weakForwards.engine->shoot, strongForwards.engine->shoot);
    EXPECT_GT(weakForwards.engine->shoot, strongDefence.engine->shoot + 20);
    EXPECT_EQ(weakForwards.engine->grab, strongDefence.engine->grab);
}

TEST(MatchRates, AChanceSetOutsideItsBoundsIsBroughtBackOnTheNextFrame) {
    MatchScene m;
    m.StartEvenMatch();
    m.engine->pass = 104.6f;
    m.engine->shoot = -5;
    // RateTextUpdate writes the labels without bounding anything, so 104.6 first shows as 105.
    // Bringing the fields back inside 5 to 95 and renewing the labels is left to the frame.
    m.engine->RateTextUpdate();
    EXPECT_EQ(m.Text("PassRate"), "105");
    m.Frame();
    EXPECT_EQ(m.engine->pass, 95);
    EXPECT_EQ(m.engine->shoot, 5);
    EXPECT_EQ(m.Text("PassRate"), "95");
    EXPECT_EQ(m.Text("ShootRate"), "5");
}

TEST(MatchRates, RateTextRoundsHalvesAwayFromZeroAndNeverShowsNonsense) {
    // NaN and infinity have no whole number to round to, and converting them to an integer is
    // undefined in C++, so they need a text of their own.
    const std::pair<float, const char*> cases[] = {
        {60, "60"},
        {59.5f, "60"},
        {59.49f, "59"},
        {-2.5f, "-3"},
        {0, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "0"},
    };
    for (const auto& [rate, text] : cases) EXPECT_EQ(MatchEngine::RateText(rate), text) << rate;
}

TEST(MatchMoves, ADrawBelowTheRateSucceedsAndOneAtOrAboveItFails) {
    struct Case {
        float rate;
        int draw;
        bool succeeds;
    };
    // A move succeeds when draw < rate, so a rate of 60 wins on 0 to 59. The rates outside the
    // bounds work here because StartMove reads the field before a frame can bring it back: held at
    // 95, the rate of 150 would lose to a draw of 99, and held at 5, the rate of 0 would win on a
    // draw of 0.
    const Case cases[] = {
        {60, 59, true}, {60, 60, false}, {100, 99, true}, {150, 99, true},
        {0, 0, false},  {-10, 0, false}, {0.5f, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " draw " << c.draw);
        MatchScene m;
        m.StartEvenMatch();
        m.engine->pass = c.rate;
        m.engine->StartMove(MatchMove::pass, c.draw);
        // Whatever the rate does during the wait, the outcome was fixed by the draw.
        m.engine->pass = c.succeeds ? -50 : 200;
        // A move takes one second at normal speed; the extra 0.05 leaves room for the frame that
        // resolves it.
        m.Run(1.05);
        EXPECT_EQ(m.engine->matchState, c.succeeds ? MatchState::attack : MatchState::defence);
        // A completed pass spends one of the three attack moves, while a lost ball leaves the
        // count at a full three.
        EXPECT_EQ(m.engine->attackMove, c.succeeds ? 2 : 3);
    }
}

TEST(MatchMoves, ACompletedPassOrDribbleMakesTheShotLikelierAndUsesAMove) {
    MatchScene m;
    m.StartEvenMatch();
    m.Move(MatchMove::pass, 0);
    // A pass multiplies the shot by 1.5 and a dribble by 1.8, each time from the current value: 34
    // becomes 51 and then 91.8, which the label rounds to 92.
    EXPECT_EQ(m.engine->shoot, 34 * 1.5f);
    EXPECT_EQ(m.engine->pass, 72) << "the pass itself is no likelier";
    EXPECT_EQ(m.engine->attackMove, 2);
    EXPECT_EQ(m.Text("AttackMoves"), "2");
    EXPECT_EQ(m.engine->moveAttackSlider->Value(), 2);
    m.Move(MatchMove::dribble, 0);
    EXPECT_FLOAT_EQ(m.engine->shoot, 51 * 1.8f);
    EXPECT_EQ(m.engine->attackMove, 1);
    EXPECT_EQ(m.Text("ShootRate"), "92");
    ASSERT_EQ(m.Feed().size(), 2u);
    EXPECT_TRUE(m.Feed()[0].starts_with("passSuccessful ")) << m.Feed()[0];
    EXPECT_TRUE(m.Feed()[1].starts_with("dribbleSuccessful ")) << m.Feed()[1];
    // Another build-up cannot take the shot past its bound.
    m.engine->attackMove = 2;
    // Only one move was left, and spending it would end the attack before the bound could be seen.
    // With the count put back to 2 the attack goes on, and 91.8 x 1.5 = 137.7 is cut to 95.
    m.Move(MatchMove::pass, 0);
    EXPECT_EQ(m.engine->shoot, 95);
}

TEST(MatchMoves, ALostBallOrAShotHandsTheBallOverAndTheNextAttackStartsAfresh) {
    struct Case {
        const char* what;
        MatchMove move;
        int draw;
        int myScore;
    };
    // A draw of 99 fails at any bounded chance, since none goes above 95, and a draw of 0
    // succeeds, since none goes below 5. A shot gives the ball away whether it scores or not, so
    // only the score tells the last two cases apart.
    const Case cases[] = {
        {"a pass intercepted", MatchMove::pass, 99, 0},
        {"a dribble tackled", MatchMove::dribble, 99, 0},
        {"a shot saved", MatchMove::shoot, 99, 0},
        {"a goal", MatchMove::shoot, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchScene m;
        m.StartEvenMatch();
        m.Move(MatchMove::pass, 0);  // the shot is likelier now
        m.Move(c.move, c.draw);
        EXPECT_EQ(m.engine->matchState, MatchState::defence);
        EXPECT_EQ(m.engine->defenceMove, 3);
        EXPECT_EQ(m.engine->myScore, c.myScore);
        EXPECT_TRUE(m.engine->DefenceTimePanel->ActiveSelf());
        EXPECT_TRUE(m.engine->defenceButtonPanel->ActiveSelf());
        EXPECT_FALSE(m.engine->attackButtonPanel->ActiveSelf());
        m.Run(2);
        EXPECT_FALSE(m.engine->DefenceTimePanel->ActiveSelf()) << "the banner shows 2 seconds";
        // The ball won back: the attack starts from the set-up chances, with three moves.
        m.Move(MatchMove::grab, 0);
        EXPECT_EQ(m.engine->matchState, MatchState::attack);
        // The first pass had raised the shot to 51, so finding 34 here shows that the live chances
        // went back to their set-up values and were not merely left alone.
        EXPECT_EQ((std::array<float, 3>{m.engine->pass, m.engine->dribble, m.engine->shoot}),
                  (std::array<float, 3>{72, 60, 34}));
        EXPECT_EQ(m.engine->attackMove, 3);
    }
}

TEST(MatchMoves, APressThatHoldsHelpsTheTackleAndTheLastBeatenPressConcedes) {
    MatchScene m;
    m.StartEvenMatch();
    m.Move(MatchMove::pass, 99);  // the ball is lost: defence with 3 moves
    // A press that holds raises the press from 50 to 60 and the tackle from 60 to 68. A beaten one
    // leaves the press as it is and takes 10 off the tackle, down to 58. Either way one defence
    // move is spent.
    m.Move(MatchMove::press, 0);  // held: 2 left
    ASSERT_EQ(m.engine->defenceMove, 2);
    EXPECT_EQ(m.engine->press, 60);
    EXPECT_EQ(m.engine->grab, 68);
    m.Move(MatchMove::press, 99);  // beaten with 2 left
    EXPECT_EQ(m.engine->defenceMove, 1);
    EXPECT_EQ(m.engine->press, 60);
    EXPECT_EQ(m.engine->grab, 58);
    EXPECT_EQ(m.engine->opponentScore, 0);
    EXPECT_EQ(m.Feed().back(), "pressUnsuccessful 1 en");
    // The move and the draw are the same as before, but this one falls on the last defence move.
    // It therefore costs a goal, as a failed tackle does, and the club has the ball again.
    m.Move(MatchMove::press, 99);  // beaten with 1 left: the defence is broken
    EXPECT_EQ(m.engine->opponentScore, 1);
    EXPECT_EQ(m.Text("OpponentScore"), "1");
    EXPECT_EQ(m.engine->matchState, MatchState::attack);
    EXPECT_TRUE(m.engine->AttackTimePanel->ActiveSelf());
    EXPECT_TRUE(m.engine->attackButtonPanel->ActiveSelf());
    EXPECT_FALSE(m.engine->defenceButtonPanel->ActiveSelf());
    EXPECT_TRUE(m.Feed().back().starts_with("grabUnsuccessful")) << "the concede-a-goal line";
    // The next defence starts afresh.
    m.Move(MatchMove::pass, 99);
    EXPECT_EQ(m.engine->press, 50);
    EXPECT_EQ(m.engine->grab, 60);
}

TEST(MatchMoves, AGrabSuccessShowsTheAttackBannerForAShorterTimeThanAGrabFailure) {
    struct Case {
        int draw;
        double bannerSeconds;
        int opponentScore;
    };
    for (const Case& c : {Case{0, 1.2, 0}, Case{99, 2.0, 1}}) {
        SCOPED_TRACE(c.draw);
        MatchScene m;
        m.StartEvenMatch();
        m.Move(MatchMove::pass, 99);
        m.Run(2.1);  // the defence banner has gone
        m.engine->StartMove(MatchMove::grab, c.draw);
        m.Run(1.05);
        EXPECT_EQ(m.engine->matchState, MatchState::attack);
        EXPECT_TRUE(m.engine->AttackTimePanel->ActiveSelf());
        EXPECT_EQ(m.engine->opponentScore, c.opponentScore);
        // The tackle took one second of the 1.05, so the banner has been up for about 0.05
        // seconds. The two checks fall at about 1.15 and 1.35 seconds for the short banner and at
        // 1.95 and 2.15 for the long one, on either side of its end.
        m.Run(c.bannerSeconds - 0.1);
        EXPECT_TRUE(m.engine->AttackTimePanel->ActiveSelf());
        m.Run(0.2);
        EXPECT_FALSE(m.engine->AttackTimePanel->ActiveSelf());
        EXPECT_FALSE(m.engine->MoveRunning());
        EXPECT_TRUE(m.engine->attackButtonPanel->ActiveSelf());
    }
}

TEST(MatchPhases, APhasesBannerGoesAtOnceWhenTheOtherPhaseBegins) {
    MatchScene m;
    m.StartEvenMatch();
    m.Move(MatchMove::pass, 99);  // the ball is lost: the defence banner for 2 seconds
    ASSERT_TRUE(m.engine->DefenceTimePanel->ActiveSelf());
    m.Move(MatchMove::grab, 0);  // won back within them
    EXPECT_TRUE(m.engine->AttackTimePanel->ActiveSelf());
    EXPECT_FALSE(m.engine->DefenceTimePanel->ActiveSelf()) << "DEFEND! over the attack";
    m.Move(MatchMove::shoot, 99);  // lost again while the attack banner shows
    EXPECT_TRUE(m.engine->DefenceTimePanel->ActiveSelf());
    EXPECT_FALSE(m.engine->AttackTimePanel->ActiveSelf());
    // The checks at 1.2 and 2.2 seconds after the second loss show that this banner ran for its
    // own two seconds and that the end of an earlier banner's time did not cut it short.
    m.Run(1.2);
    EXPECT_TRUE(m.engine->DefenceTimePanel->ActiveSelf()) << "a whole banner time again";
    m.Run(1.0);
    EXPECT_FALSE(m.engine->DefenceTimePanel->ActiveSelf());
}

TEST(MatchPhases, EveryMatchKicksOffWithTheClubInAttackAndTheClockAt1) {
    MatchScene m;
    m.StartEvenMatch();
    EXPECT_EQ(m.Text("Clock"), "1'");
    m.Move(MatchMove::pass, 0);
    m.Move(MatchMove::shoot, 99);  // the ball is lost: the match is in defence
    ASSERT_EQ(m.engine->matchState, MatchState::defence);
    EXPECT_EQ(m.Text("Clock"), "5'");
    // Leaving does not touch the phase, so the match is still in defence here. The values checked
    // below therefore come from the next set-up, which has to put back phase, move counts, clock,
    // panels and banner.
    m.engine->LeaveTheMatch();
    // The next match's set-up kicks off.
    m.engine->OpponentTeamConfig(10, 10, 10);
    m.engine->MyTeamConfig(10, 10, 10);
    // The chances weigh both sides' powers against each other, so both teams must be configured
    // before this call.
    m.engine->CalculateRate();
    m.Frame();
    EXPECT_EQ(m.engine->matchState, MatchState::attack);
    EXPECT_EQ(m.engine->attackMove, 3);
    EXPECT_EQ(m.engine->defenceMove, 3);
    EXPECT_EQ(m.Text("State"), "ATTACK");
    EXPECT_EQ(m.Text("Clock"), "1'");
    EXPECT_TRUE(m.engine->attackButtonPanel->ActiveSelf());
    EXPECT_FALSE(m.engine->defenceButtonPanel->ActiveSelf());
    EXPECT_FALSE(m.engine->DefenceTimePanel->ActiveSelf());
}

TEST(MatchClock, TheClockStopsAtFullTimeThenShowsStoppageAndEndsAMatchWithALeader) {
    struct Case {
        const char* what;
        int minute;  // before one more move
        int myScore, opponentScore;
        bool ends;
        const char* clock;
    };
    // A move adds two minutes, but a step across 90 stops there: 87 gives 89, 89 gives 90 and 94
    // gives 96, shown as 90+6'. A 1-0 lead does not yet end the match at 89', but it does at 90',
    // while a level score plays on into stoppage.
    const Case cases[] = {
        {"before full time", 87, 1, 0, false, "89'"},
        {"reaching full time ahead", 89, 1, 0, true, "90'"},
        {"reaching full time level", 89, 1, 1, false, "90'"},
        {"in stoppage, level", 92, 2, 2, false, "90+4'"},
        {"in stoppage, behind", 94, 0, 1, true, "90+6'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchScene m;
        m.StartEvenMatch();
        int finals = 0;
        // The event belongs to the class, not to one engine, and the handler writes to a local of
        // this loop pass, so it must not stay connected beyond the pass.
        engine::Connection whistle = MatchEngine::onFinalWhistle.Add([&](int, int) { ++finals; });
        m.engine->minute = c.minute;
        m.engine->myScore = c.myScore;
        m.engine->opponentScore = c.opponentScore;
        // The pass moves the clock without touching the score. In the last case the club is
        // already behind at minute 94, yet the clock still reaches 90+6', so a narrow lead is
        // acted on when a move completes and not while it waits.
        m.Move(MatchMove::pass, 0);
        EXPECT_EQ(m.Text("Clock"), c.clock);
        EXPECT_EQ(finals, c.ends ? 1 : 0);
    }
}

TEST(MatchClock, AMatchStillLevelWhenStoppageTimeIsOverIsSettledByAShootOut) {
    MatchScene m;
    m.StartEvenMatch();
    // No score can be -1, so the value marks a whistle that has not gone. It is set again further
    // down to catch a second one.
    int mine = -1, theirs = -1;
    engine::Connection whistle = MatchEngine::onFinalWhistle.Add([&](int a, int b) {
        mine = a;
        theirs = b;
    });
    m.engine->minute = 100;
    m.engine->myScore = 1;
    m.engine->opponentScore = 1;
    // 100 + 2 = 102 is the last minute of stoppage, 90 + 12. The shoot-out adds one goal, so 1-1
    // ends as 2-1 or 1-2, and the checks accept either winner.
    m.Move(MatchMove::pass, 0);
    EXPECT_EQ(m.Text("Clock"), "90+12'");
    ASSERT_GE(mine, 0) << "the match ended";
    EXPECT_EQ(mine + theirs, 3) << "the shoot-out's winner has the deciding goal";
    EXPECT_NE(mine, theirs);
    // An ended match stays ended until the next kick-off.
    mine = -1;
    m.Run(0.5);
    EXPECT_EQ(mine, -1);
}

TEST(MatchPhases, MovesRunningOutChangeThePhaseOnTheNextFrameWithTheBannerAndTheLine) {
    MatchScene m;
    m.StartEvenMatch();
    // A draw of 0 keeps the ball each time, so the attack ends because its three moves are spent
    // and not because the ball was lost.
    for (int i = 0; i < 3; ++i) m.Move(MatchMove::pass, 0);
    // The third pass left no attack move; the frame after its outcome changed the phase.
    EXPECT_EQ(m.engine->matchState, MatchState::defence);
    EXPECT_EQ(m.engine->defenceMove, 3);
    EXPECT_TRUE(m.engine->DefenceTimePanel->ActiveSelf());
    EXPECT_EQ(m.Text("State"), "DEFENCE");
    EXPECT_TRUE(m.Feed().back().starts_with("move 1")) << "announcerMove[0]";
    EXPECT_TRUE(m.engine->defenceButtonPanel->ActiveSelf());
    m.Run(2.1);
    EXPECT_FALSE(m.engine->DefenceTimePanel->ActiveSelf());

    // Three held-up presses win the ball back.
    for (int i = 0; i < 3; ++i) m.Move(MatchMove::press, 0);
    // The last press held, so the count reaching 0 gives the ball back without a goal; a last
    // press that is beaten concedes one.
    EXPECT_EQ(m.engine->matchState, MatchState::attack);
    EXPECT_EQ(m.engine->attackMove, 3);
    EXPECT_EQ(m.Text("State"), "ATTACK");
    EXPECT_TRUE(m.Feed().back().starts_with("move 2")) << "announcerMove[1]";
    EXPECT_TRUE(m.engine->AttackTimePanel->ActiveSelf());
    EXPECT_TRUE(m.engine->attackButtonPanel->ActiveSelf());
    EXPECT_FALSE(m.engine->defenceButtonPanel->ActiveSelf());
}

TEST(MatchMoves, OnlyOneMoveResolvesAtATime) {
    MatchScene m;
    m.StartEvenMatch();
    // Two fingers in one frame: the pass starts, the dribble is refused and said so.
    EXPECT_TRUE(m.engine->StartMove(MatchMove::pass, 0));
    // Both draws are 0, so a dribble let through would have succeeded. It would show below as a
    // shot of 91.8 and two moves spent, instead of 51 and one.
    EXPECT_FALSE(m.engine->StartMove(MatchMove::dribble, 0));
    EXPECT_TRUE(m.engine->moveRefusedPanel->ActiveSelf());
    m.Run(1.05);
    EXPECT_EQ(m.engine->shoot, 51) << "only the pass raised it";
    EXPECT_EQ(m.engine->attackMove, 2);
    EXPECT_EQ(m.Feed().size(), 1u);
    // Once it has resolved, the next move goes through.
    EXPECT_TRUE(m.engine->StartMove(MatchMove::dribble, 0));
    m.Run(1.05);
    EXPECT_EQ(m.engine->attackMove, 1);
    EXPECT_FALSE(m.engine->moveRefusedPanel->ActiveSelf()) << "the note went after a second";
}

TEST(MatchFeed, TheFeedLosesOneOldLineAFrameDownToThree) {
    MatchScene m;
    m.StartEvenMatch();
    // All five lines go in before a frame runs, so the trimming has not begun. After that a frame
    // removes at most the oldest line, giving 4, then 3, then 3 again.
    for (int i = 0; i < 5; ++i) m.engine->AnnouncerText("line " + std::to_string(i));
    ASSERT_EQ(m.feed->ChildCount(), 5u);
    EXPECT_EQ(m.feed->Child(4)->Rotation(), 180) << "each line is turned like its container";
    // The newest line keeps the template's colour; the older ones fade.
    const engine::Color fresh = m.engine->announcerTemplate->Get<engine::Text>()->color;
    EXPECT_EQ(m.feed->Child(4)->Get<engine::Text>()->color, fresh);
    EXPECT_EQ(m.feed->Child(3)->Get<engine::Text>()->color, m.engine->announcerOldColor);
    // With two equal colours the checks above would pass even if no line faded.
    EXPECT_FALSE(fresh == m.engine->announcerOldColor);
    m.Frame();
    EXPECT_EQ(m.Feed(), (std::vector<std::string>{"line 1", "line 2", "line 3", "line 4"}));
    m.Frame();
    EXPECT_EQ(m.Feed(), (std::vector<std::string>{"line 2", "line 3", "line 4"}));
    m.Frame();
    EXPECT_EQ(m.feed->ChildCount(), 3u);
}

TEST(MatchFeed, LinesFollowTheLanguageAndAnyOtherLanguageAddsNone) {
    MatchScene m;
    m.StartEvenMatch();
    // The language changes before the move, so the line is Turkish from the start. The later
    // switch to English has to alter this same line, which means that a line must stay tied to its
    // entry and not become fixed text.
    m.localisation.SetLanguage("Türkçe");
    m.Move(MatchMove::pass, 0);
    ASSERT_EQ(m.Feed().size(), 1u);
    EXPECT_TRUE(m.Feed()[0].starts_with("passSuccessful") && m.Feed()[0].ends_with(" tr"));
    EXPECT_EQ(m.Text("State"), "HÜCUM");
    // Switching during the match switches the lines already shown.
    m.localisation.SetLanguage("English");
    EXPECT_TRUE(m.Feed()[0].ends_with(" en")) << m.Feed()[0];
    EXPECT_EQ(m.Text("State"), "ATTACK");

    // A language the match has no commentary for: moves and phase changes resolve, silently.
    m.localisation.SetLanguage("Deutsch");
    const size_t before = m.Feed().size();
    // The first pass had used one of the three moves, so these two finish the attack. The passes,
    // the phase change and the beaten press would each add a line in English; here the feed must
    // keep its size.
    m.Move(MatchMove::pass, 0);
    m.Move(MatchMove::pass, 0);
    m.Frame();
    EXPECT_EQ(m.engine->matchState, MatchState::defence);
    m.Move(MatchMove::press, 99);
    EXPECT_EQ(m.engine->defenceMove, 2);
    EXPECT_EQ(m.Feed().size(), before);
}

TEST(MatchEnd, LeavingCancelsAWaitingMoveSoThatItNeverReachesTheNextMatch) {
    MatchScene m;
    m.StartEvenMatch();
    m.Move(MatchMove::pass, 0);
    m.engine->StartMove(MatchMove::shoot, 0);
    // Half of the shot's one-second wait has passed. The 1.5 seconds after leaving reach well
    // beyond the other half, so a shot that was still waiting would have scored by then, as its
    // draw is 0.
    m.Run(0.5);
    m.engine->LeaveTheMatch();
    m.Run(1.5);
    EXPECT_EQ(m.engine->myScore, 0) << "the shot was cancelled with the match";
    EXPECT_EQ(m.engine->opponentScore, 0);
    EXPECT_FALSE(m.engine->MoveRunning());
    EXPECT_TRUE(m.feed->ChildCount() == 0);
    EXPECT_TRUE(m.engine->attackButtonPanel->ActiveSelf()) << "the next match can be played";
    EXPECT_EQ(m.engine->attackMove, 2) << "leaving keeps the phase and the move counts";
}

TEST(MatchSpeed, FasterSpeedsShortenEveryWaitAndTheChoiceIsKeptForTheNextMatch) {
    struct Case {
        int chosen;
        int kept;
        double moveSeconds;
    };
    // The speeds 1, 2 and 4 divide the one-second wait into 1, 0.5 and 0.25 seconds. A speed of 3
    // is not offered and falls back to 1, which is also the value that gets saved.
    for (const Case& c : {Case{1, 1, 1.0}, Case{2, 2, 0.5}, Case{4, 4, 0.25}, Case{3, 1, 1.0}}) {
        SCOPED_TRACE(c.chosen);
        MatchScene m;
        m.StartEvenMatch();
        m.engine->SetSpeed(c.chosen);
        EXPECT_EQ(m.engine->speed, c.kept);
        m.engine->StartMove(MatchMove::pass, 0);
        // The two checks fall 0.05 seconds before and after the expected end, so a wait that is
        // too short fails as well as one that is too long.
        m.Run(c.moveSeconds - 0.05);
        EXPECT_TRUE(m.engine->MoveRunning());
        m.Run(0.1);
        EXPECT_FALSE(m.engine->MoveRunning());
        EXPECT_EQ(m.prefs->GetInt("MatchSpeed", 0), c.kept);
    }
    // A new start of the game reads the saved speed and AUTO.
    MatchScene m;
    // Both keys go in before the match starts, so that the engine finds them when it sets itself
    // up.
    m.prefs->SetInt("MatchSpeed", 4);
    m.prefs->SetInt("MatchAuto", 1);
    m.StartEvenMatch();
    EXPECT_EQ(m.engine->speed, 4);
    EXPECT_TRUE(m.engine->autoPlay);
}

TEST(MatchSpeed, AutoPlaysTheClubsMovesUntilTheFinalWhistle) {
    MatchScene m;
    m.StartEvenMatch();
    int finals = 0;
    engine::Connection whistle = MatchEngine::onFinalWhistle.Add([&](int, int) { ++finals; });
    m.engine->SetSpeed(4);
    m.engine->ToggleAuto();
    // The default given here is the opposite of the expected value, as in the last check of the
    // test, so a key that was never saved cannot pass for a saved one.
    EXPECT_EQ(m.prefs->GetInt("MatchAuto", 0), 1);
    m.Run(1);
    EXPECT_GT(m.engine->minute, 1) << "moves were played without a press";
    // At most 51 moves of half a second each (the move and AUTO's pause) end any match.
    m.Run(30);
    // The 31 seconds played cover the longest match, 51 x 0.5 = 25.5 seconds. A count of exactly
    // one also shows that AUTO does not play on into a second whistle.
    EXPECT_EQ(finals, 1);
    m.engine->ToggleAuto();
    EXPECT_EQ(m.prefs->GetInt("MatchAuto", 1), 0);
}

TEST(MatchSpeed, SkipToResultKeepsTheMoveUnderWayAndEndsTheMatchAtOnce) {
    MatchScene m;
    m.StartEvenMatch();
    int mine = -1, theirs = -1, finals = 0;
    engine::Connection whistle = MatchEngine::onFinalWhistle.Add([&](int a, int b) {
        mine = a;
        theirs = b;
        ++finals;
    });
    m.engine->myScore = 2;
    ASSERT_TRUE(m.engine->StartMove(MatchMove::shoot, 0));  // a goal on its way
    m.Run(0.3);
    // The waiting shot is settled first, with the draw it already has. It turns 2 goals into 3,
    // and a third goal ends the match at once, so nothing is left to chance and the opponent stays
    // at 0.
    m.engine->SkipToResult();
    EXPECT_EQ(finals, 1);
    EXPECT_EQ(mine, 3) << "the shot under way scored, and that was the third goal";
    EXPECT_EQ(theirs, 0);
    EXPECT_TRUE(m.Feed().empty());
    // Together with the 0.3 seconds before the skip this passes the shot's own one-second wait, so
    // a wait that was still running would resolve here.
    m.Run(1.2);
    EXPECT_EQ(finals, 1) << "nothing of the skipped match comes after it";
}
