/*
 * Checks the rules of the match engine: success rates, moves, phase changes, the commentary feed
 * and leaving. A test starts a match, makes a move with a chosen draw and lets about a second
 * pass; the outcome then shows in the rates, the move counts, the score and the feed. The draw is
 * passed in, usually 0 to succeed or 99 to fail, so the outcome does not depend on chance. The
 * scene's Move covers a whole move, while StartMove with Run is used where the time in between
 * matters.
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

// Line powers in the order in which StartMatch takes them, the club's before the opponent's.
struct Powers {
    float myDef, myMid, myFor, oppDef, oppMid, oppFor;
};

}  // namespace

TEST(MatchRates, SetUpGivesTheFiveRatesAndTheirLabels) {
    struct Case {
        const char* what;
        Powers powers;
        std::array<float, 5> rates;  // pass, dribble, shoot, press, grab
        const char* passLabel;
    };
    // A rate is 10 plus the club's percentage of the power compared, or 60 when both sides are
    // zero. Equal teams give 10 + 50 = 60, and 90 against 30 gives 10 + 75 = 85. Pass and press
    // compare the totals, the dribble sets the club's midfield and attack against the opponent's
    // defence and midfield, and the shot sets the club's forwards against the opponent's defence.
    const Case cases[] = {
        {"equal teams", {10, 10, 10, 10, 10, 10}, {60, 60, 60, 60, 60}, "60"},
        {"three times the power", {30, 30, 30, 10, 10, 10}, {85, 85, 85, 85, 85}, "85"},
        {"no power on either side", {0, 0, 0, 0, 0, 0}, {60, 60, 60, 60, 60}, "60"},
        // No forwards against no defenders: the shot and the grab compare nothing.
        {"zero shot denominator",
         {20, 20, 0, 0, 10, 10},
         {10 + 100.0f * 40 / 60, 10 + 100.0f * 20 / 30, 60, 10 + 100.0f * 40 / 60, 60},
         "77"},
        // The club has nothing in midfield and attack, the opponent nothing in defence and
        // midfield: the dribble compares nothing.
        {"zero dribble denominator", {30, 0, 0, 0, 0, 30}, {60, 60, 60, 60, 60}, "60"},
        {"a weak club",
         {0, 10, 0, 30, 30, 30},
         {10 + 100.0f * 10 / 100, 10 + 100.0f * 10 / 70, 10, 10 + 100.0f * 10 / 100, 10},
         "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchScene m;
        m.StartMatch(c.powers.myDef, c.powers.myMid, c.powers.myFor, c.powers.oppDef,
                     c.powers.oppMid, c.powers.oppFor);
        const std::array<float, 5> got{m.engine->pass, m.engine->dribble, m.engine->shoot,
                                       m.engine->press, m.engine->grab};
        const std::array<float, 5> first{m.engine->firstPassRate, m.engine->firstDribbleRate,
                                         m.engine->firstShootRate, m.engine->firstPressRate,
                                         m.engine->firstGrabRate};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(got[i], c.rates[i], 1e-4) << "rate " << i;
            EXPECT_EQ(first[i], got[i]) << "set-up copy " << i;
            EXPECT_TRUE(std::isfinite(got[i]));
        }
        EXPECT_EQ(m.Text("PassRate"), c.passLabel);
        // Press shares the label of the pass because both compare the total powers.
        EXPECT_EQ(m.Text("PressRate"), c.passLabel);
    }
}

TEST(MatchRates, ARateAbove100ShowsRoundedAtSetUpAndIsCappedFromTheNextFrame) {
    MatchScene m;
    // 946 against 54: 94.6 + 10.
    m.StartMatch(300, 300, 346, 18, 18, 18);
    EXPECT_NEAR(m.engine->pass, 104.6f, 1e-3);
    EXPECT_EQ(m.Text("PassRate"), "105");
    m.Frame();
    EXPECT_EQ(m.engine->pass, 100);
    EXPECT_EQ(m.Text("PassRate"), "100");
    EXPECT_NEAR(m.engine->firstPassRate, 104.6f, 1e-3) << "the set-up copy is not capped";
}

TEST(MatchRates, RateTextRoundsHalvesAwayFromZeroAndNeverShowsNonsense) {
    // A half goes away from zero, so -2.5 shows as -3. NaN and infinity show as 0, so a label
    // holds a number whatever the rate.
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
    EXPECT_EQ(MatchEngine::Rate(0, 0), 60);
    // The sum of the two largest floats overflows to infinity. Dividing by it would give a share
    // of 0 and a rate of 10, but equal powers must still come out at 60.
    EXPECT_EQ(
        MatchEngine::Rate(std::numeric_limits<float>::max(), std::numeric_limits<float>::max()),
        60);
}

TEST(MatchMoves, ADrawBelowTheRateSucceedsAndOneAtOrAboveItFails) {
    struct Case {
        float rate;
        int draw;
        bool succeeds;
    };
    // A move succeeds when the draw is below the rate: at 60, a draw of 59 succeeds and 60 does
    // not. With draws from 0 to 99, a rate of 100 or more cannot fail, and a rate of 0 or less
    // cannot succeed.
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
        // Slightly more than the second a move takes to resolve.
        m.Run(1.05);
        EXPECT_EQ(m.engine->matchState, c.succeeds ? MatchState::attack : MatchState::defence);
        // A good pass uses one of the three attack moves. A failed one uses none: the ball changes
        // hands and the count stays at 3.
        EXPECT_EQ(m.engine->attackMove, c.succeeds ? 2 : 3);
    }
}

TEST(MatchMoves, PassThenDribbleRaiseTheAttackRates) {
    MatchScene m;
    m.StartEvenMatch();
    m.engine->pass = 60;
    m.engine->dribble = 55;
    m.engine->shoot = 40;
    // A good pass adds 10 to pass, 10 to dribble and 8 to shoot.
    m.Move(MatchMove::pass, 0);
    EXPECT_EQ(m.engine->pass, 70);
    EXPECT_EQ(m.engine->dribble, 65);
    EXPECT_EQ(m.engine->shoot, 48);
    EXPECT_EQ(m.engine->attackMove, 2);
    EXPECT_EQ(m.Text("AttackMoves"), "2");
    EXPECT_EQ(m.engine->moveAttackSlider->Value(), 2);
    // A good dribble adds 5, 10 and 10 in the same order: 70 + 5, 65 + 10 and 48 + 10.
    m.Move(MatchMove::dribble, 0);
    EXPECT_EQ(m.engine->pass, 75);
    EXPECT_EQ(m.engine->dribble, 75);
    EXPECT_EQ(m.engine->shoot, 58);
    EXPECT_EQ(m.engine->attackMove, 1);
    EXPECT_EQ(m.Text("ShootRate"), "58");
    ASSERT_EQ(m.Feed().size(), 2u);
    // Only the key at the start is compared, so the test holds whichever line of that kind the
    // engine picks.
    EXPECT_TRUE(m.Feed()[0].starts_with("passSuccessful ")) << m.Feed()[0];
    EXPECT_TRUE(m.Feed()[1].starts_with("dribbleSuccessful ")) << m.Feed()[1];
}

TEST(MatchMoves, EachFailureLowersTheRatesAndHandsTheBallOver) {
    struct Case {
        MatchMove move;
        std::array<float, 3> attackRates;  // from 60 each
    };
    // In the order pass, dribble, shoot, a failed pass costs 5, 3 and 2, a failed dribble 5 each
    // and a failed shot 2 each.
    const Case cases[] = {
        {MatchMove::pass, {55, 57, 58}},
        {MatchMove::dribble, {55, 55, 55}},
        {MatchMove::shoot, {58, 58, 58}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.move));
        MatchScene m;
        m.StartEvenMatch();
        m.Move(c.move, 99);
        EXPECT_EQ((std::array<float, 3>{m.engine->pass, m.engine->dribble, m.engine->shoot}),
                  c.attackRates);
        EXPECT_EQ(m.engine->matchState, MatchState::defence);
        EXPECT_EQ(m.engine->defenceMove, 3);
        EXPECT_TRUE(m.engine->DefenceTimePanel->ActiveSelf());
        EXPECT_TRUE(m.engine->defenceButtonPanel->ActiveSelf());
        EXPECT_FALSE(m.engine->attackButtonPanel->ActiveSelf());
        EXPECT_EQ(m.engine->myScore, 0);
        m.Run(2);
        EXPECT_FALSE(m.engine->DefenceTimePanel->ActiveSelf()) << "the banner shows 2 seconds";
    }
}

TEST(MatchMoves, AGoalRestoresTheAttackRatesAndKeepsTheDefenceRates) {
    MatchScene m;
    m.StartEvenMatch();
    // Differs from the set-up rate of 60, so a restored press rate would show.
    m.engine->press = 77;
    m.Move(MatchMove::pass, 0);
    m.Move(MatchMove::dribble, 0);
    // 60, plus 8 from the pass and 10 from the dribble.
    ASSERT_EQ(m.engine->shoot, 78);
    m.Move(MatchMove::shoot, 0);
    EXPECT_EQ(m.engine->myScore, 1);
    EXPECT_EQ(m.Text("MyScore"), "1");
    EXPECT_EQ((std::array<float, 3>{m.engine->pass, m.engine->dribble, m.engine->shoot}),
              (std::array<float, 3>{60, 60, 60}));
    EXPECT_EQ(m.engine->press, 77);
    EXPECT_EQ(m.engine->matchState, MatchState::defence);
    EXPECT_EQ(m.engine->attackMove, 1) << "a shot uses no attack move";
}

TEST(MatchMoves, APressFailureCostsAMoveAndTheLastOneConcedesAGoal) {
    MatchScene m;
    m.StartEvenMatch();
    m.Move(MatchMove::pass, 99);  // the ball is lost: defence with 3 moves
    m.Move(MatchMove::press, 0);  // success: 2 left
    ASSERT_EQ(m.engine->defenceMove, 2);
    // A good press adds 10 to press and 5 to grab.
    EXPECT_EQ(m.engine->press, 70);
    EXPECT_EQ(m.engine->grab, 65);
    m.Move(MatchMove::press, 99);  // failure with 2 left
    EXPECT_EQ(m.engine->defenceMove, 1);
    // A failed press takes 5 from press and 2 from grab, so 70 becomes 65 and 65 becomes 63. One
    // move is still left, so no goal is conceded yet.
    EXPECT_EQ(m.engine->press, 65);
    EXPECT_EQ(m.engine->grab, 63);
    EXPECT_EQ(m.engine->opponentScore, 0);
    EXPECT_EQ(m.Feed().back(), "pressUnsuccessful 1 en");
    m.Move(MatchMove::press, 99);  // failure with 1 left: the defence is broken
    EXPECT_EQ(m.engine->opponentScore, 1);
    EXPECT_EQ(m.Text("OpponentScore"), "1");
    EXPECT_EQ(m.engine->matchState, MatchState::attack);
    // The goal against puts both rates back to 60. Another plain failure would also have brought
    // press from 65 to 60, but grab from 63 to 61, so it is grab that proves the reset.
    EXPECT_EQ(m.engine->press, 60);
    EXPECT_EQ(m.engine->grab, 60);
    EXPECT_TRUE(m.engine->AttackTimePanel->ActiveSelf());
    EXPECT_TRUE(m.engine->attackButtonPanel->ActiveSelf());
    EXPECT_FALSE(m.engine->defenceButtonPanel->ActiveSelf());
    EXPECT_TRUE(m.Feed().back().starts_with("grabUnsuccessful")) << "the concede-a-goal line";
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
        // 50 differs from the set-up rate of 60, so the check below can tell whether press was
        // restored.
        m.engine->press = 50;
        m.engine->StartMove(MatchMove::grab, c.draw);
        m.Run(1.05);
        EXPECT_EQ(m.engine->matchState, MatchState::attack);
        EXPECT_TRUE(m.engine->AttackTimePanel->ActiveSelf());
        EXPECT_EQ(m.engine->opponentScore, c.opponentScore);
        EXPECT_EQ(m.engine->press, c.draw == 0 ? 50 : 60) << "a goal against restores press";
        // The banner has been up for about 0.05 seconds already, so this looks at it shortly
        // before its end and the next run goes past it. For a banner of 1.2 seconds the two looks
        // come at about 1.15 and 1.35.
        m.Run(c.bannerSeconds - 0.1);
        EXPECT_TRUE(m.engine->AttackTimePanel->ActiveSelf());
        m.Run(0.2);
        EXPECT_FALSE(m.engine->AttackTimePanel->ActiveSelf());
        EXPECT_FALSE(m.engine->MoveRunning());
        EXPECT_TRUE(m.engine->attackButtonPanel->ActiveSelf());
    }
}

TEST(MatchPhases, MovesRunningOutChangeThePhaseOnTheNextFrameWithTheBannerAndTheLine) {
    MatchScene m;
    m.StartEvenMatch();
    for (int i = 0; i < 3; ++i) m.Move(MatchMove::pass, 0);
    // The third pass left no attack move; the frame after its outcome changed the phase.
    EXPECT_EQ(m.engine->matchState, MatchState::defence);
    EXPECT_EQ(m.engine->defenceMove, 3);
    EXPECT_TRUE(m.engine->DefenceTimePanel->ActiveSelf());
    EXPECT_EQ(m.Text("State"), "DEFENCE");
    EXPECT_TRUE(m.Feed().back().starts_with("move 1")) << "announcerMove[0]";
    EXPECT_TRUE(m.engine->defenceButtonPanel->ActiveSelf());
    // Waits out the 2-second defence banner before the presses begin.
    m.Run(2.1);
    EXPECT_FALSE(m.engine->DefenceTimePanel->ActiveSelf());

    // Three held-up presses win the ball back.
    for (int i = 0; i < 3; ++i) m.Move(MatchMove::press, 0);
    // Good presses use up the three defence moves as well, and running out this way gives the club
    // the ball with a full set of three attack moves.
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
    // The refusal shows in the return value and on the panel. The move is dropped and not queued,
    // as the single feed line below confirms.
    EXPECT_FALSE(m.engine->StartMove(MatchMove::dribble, 0));
    EXPECT_TRUE(m.engine->moveRefusedPanel->ActiveSelf());
    m.Run(1.05);
    EXPECT_EQ(m.engine->pass, 70);
    // 60 plus 10 from the pass; had the dribble counted too, it would be 80.
    EXPECT_EQ(m.engine->dribble, 70) << "only the pass raised it";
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
    // The five lines go in without a frame between them, so none has been removed yet.
    for (int i = 0; i < 5; ++i) m.engine->AnnouncerText("line " + std::to_string(i));
    ASSERT_EQ(m.feed->ChildCount(), 5u);
    EXPECT_EQ(m.feed->Child(4)->Rotation(), 180) << "each line is turned like its container";
    // The newest line keeps the template's colour; the older ones fade.
    const engine::Color fresh = m.engine->announcerTemplate->Get<engine::Text>()->color;
    EXPECT_EQ(m.feed->Child(4)->Get<engine::Text>()->color, fresh);
    EXPECT_EQ(m.feed->Child(3)->Get<engine::Text>()->color, m.engine->announcerOldColor);
    EXPECT_FALSE(fresh == m.engine->announcerOldColor);
    m.Frame();
    EXPECT_EQ(m.Feed(), (std::vector<std::string>{"line 1", "line 2", "line 3", "line 4"}));
    m.Frame();
    EXPECT_EQ(m.Feed(), (std::vector<std::string>{"line 2", "line 3", "line 4"}));
    // A third frame removes nothing, since three lines may stay.
    m.Frame();
    EXPECT_EQ(m.feed->ChildCount(), 3u);
}

TEST(MatchFeed, LinesFollowTheLanguageAndAnyOtherLanguageAddsNone) {
    MatchScene m;
    m.StartEvenMatch();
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
    // The Turkish pass used one of the three attack moves. These two use the rest, so the phase
    // change comes in the language without commentary too.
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
    // Uses one attack move, so the count of 2 at the end shows that leaving did not reset it.
    m.Move(MatchMove::pass, 0);
    m.engine->StartMove(MatchMove::shoot, 0);
    // About half of the shot's wait, so the match is left while the move is still running.
    m.Run(0.5);
    m.engine->LeaveTheMatch();
    // Long enough for the shot to have gone in, had it still been waiting.
    m.Run(1.5);
    EXPECT_EQ(m.engine->myScore, 0) << "the shot was cancelled with the match";
    EXPECT_EQ(m.engine->opponentScore, 0);
    EXPECT_FALSE(m.engine->MoveRunning());
    EXPECT_TRUE(m.feed->ChildCount() == 0);
    EXPECT_TRUE(m.engine->attackButtonPanel->ActiveSelf()) << "the next match can be played";
    EXPECT_EQ(m.engine->attackMove, 2) << "leaving keeps the phase and the move counts";
}
