#pragma once

#include <string>

#include "engine/core/Fields.h"

namespace game {

// The five moves of a match: pass, dribble and shoot while attacking, press and grab while
// defending.
enum class MatchMove { pass, dribble, shoot, press, grab };

// The numbers of a match, in one place: the five chances the two teams' line powers give, what
// each move does to them, and the clock. docs/MATCH.md states the rules and the win rates they
// give. Every chance stays within kMinChance and kMaxChance, so that either side can always
// score and no move is ever certain.
//
// A chance is its base (the chance between equal lines) moved by `slope` times the club's share
// of the two compared lines' power, less one half:
//   pass:    the whole teams;
//   dribble: the club's midfield and attack against the opponent's midfield and defence;
//   shoot:   the club's attack against the opponent's defence;
//   press:   the club's defence and midfield against the opponent's midfield and attack;
//   grab (the tackle): the club's defence against the opponent's attack.
struct MatchRules {
    float passBase = 72;
    float dribbleBase = 60;
    float shootBase = 34;
    float pressBase = 50;
    float grabBase = 60;
    float slope = 115;
    // A completed pass or dribble multiplies the shot's chance: building up pays while the
    // build-up move's chance is above 1 / factor (a pass above 67%, a dribble above 56%).
    float passShootFactor = 1.5f;
    float dribbleShootFactor = 1.8f;
    // A press that holds raises the next press and the tackle; one that is beaten lowers the
    // tackle.
    float pressSuccessPress = 10;
    float pressSuccessGrab = 8;
    float pressFailureGrab = -10;
    // The clock: each move takes this many minutes from the kick-off at 1'. The match ends at
    // the third goal, or from `fullTime` on as soon as a side leads; level at full time, the
    // next goal wins, and a match still level `maxStoppage` minutes later is settled by a
    // penalty shoot-out.
    int minutesPerMove = 2;
    int fullTime = 90;
    int maxStoppage = 12;

    static constexpr float kMinChance = 5;
    static constexpr float kMaxChance = 95;
    static constexpr int kMovesPerPhase = 3;
    static constexpr int kKickOffMinute = 1;

    static void Describe(engine::Fields<MatchRules>& f);

    // The chance, in percent, kept within the bounds; not a number counts as the lowest.
    static float Clamp(float chance);
    // The club's share of the power of two compared lines; one half when neither has any.
    static float Share(float mine, float theirs);
    // The chance from a base and the two compared lines' power.
    float Chance(float base, float mine, float theirs) const;

    // The five set-up chances of a match between these line powers.
    struct Chances {
        float pass = 0, dribble = 0, shoot = 0, press = 0, grab = 0;
    };
    Chances SetUp(float myDef, float myMid, float myFor, float oppDef, float oppMid,
                  float oppFor) const;

    // The shot's chance after a completed build-up move.
    float ShootAfter(MatchMove buildUp, float shoot) const;

    // The club's chance (0 to 1) of scoring from this attack, played as well as it can be:
    // the shot now, or a pass or dribble first while a move is left after it.
    float AttackValue(float pass, float dribble, float shoot, int movesLeft) const;
    // The move that gives that chance (shoot on a tie).
    MatchMove BestAttack(float pass, float dribble, float shoot, int movesLeft) const;
    // The club's chance (0 to 1) of winning the ball back without conceding, played as well as
    // it can be: the tackle now, or a press first (the last press decides on its own).
    float DefenceValue(float press, float grab, int movesLeft) const;
    // The move that gives that chance (the tackle on a tie).
    MatchMove BestDefence(float press, float grab, int movesLeft) const;

    // The minute after one more move; the clock stops at full time on its way past it.
    int NextMinute(int minute) const;
    // The minute as the clock shows it: "37'", and "90+3'" in stoppage time.
    std::string ClockText(int minute) const;
};

}  // namespace game
