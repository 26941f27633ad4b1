/*
 * Turns the two teams' line powers into chances, picks the move most likely to win a phase, and
 * steps the match clock. SetUp makes the starting chances as percentages, each passed through
 * Clamp. AttackValue and DefenceValue look ahead through the moves left and return probabilities
 * from 0 to 1, which BestAttack and BestDefence compare. Nothing here is random or stored, so the
 * same rules and inputs give the same answer.
 */
#include "game/league/MatchRules.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

void MatchRules::Describe(engine::Fields<MatchRules>& f) {
    f.Value("passBase", &MatchRules::passBase);
    f.Value("dribbleBase", &MatchRules::dribbleBase);
    f.Value("shootBase", &MatchRules::shootBase);
    f.Value("pressBase", &MatchRules::pressBase);
    f.Value("grabBase", &MatchRules::grabBase);
    f.Value("slope", &MatchRules::slope);
    f.Value("passShootFactor", &MatchRules::passShootFactor);
    f.Value("dribbleShootFactor", &MatchRules::dribbleShootFactor);
    f.Value("pressSuccessPress", &MatchRules::pressSuccessPress);
    f.Value("pressSuccessGrab", &MatchRules::pressSuccessGrab);
    f.Value("pressFailureGrab", &MatchRules::pressFailureGrab);
    f.Value("minutesPerMove", &MatchRules::minutesPerMove);
    f.Value("fullTime", &MatchRules::fullTime);
    f.Value("maxStoppage", &MatchRules::maxStoppage);
}

float MatchRules::Clamp(float chance) {
    // std::clamp would let NaN through, because both of its comparisons are false.
    if (std::isnan(chance)) return kMinChance;
    return std::clamp(chance, kMinChance, kMaxChance);
}

float MatchRules::Share(float mine, float theirs) {
    const float sum = mine + theirs;
    // Two powerless teams, a negative sum, NaN or an overflow to infinity all count as an even
    // match. The negated test is what catches NaN.
    if (!(sum > 0) || !std::isfinite(sum)) return 0.5f;
    const float share = mine / sum;
    // A negative power can push the share out of range: -1 against 3 gives -0.5, which becomes 0.
    return std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.5f;
}

float MatchRules::Chance(float base, float mine, float theirs) const {
    // Even teams get the base chance. With base 50 and slope 40, 15 against 10 is a share of 0.6
    // and gives 54.
    return Clamp(base + slope * (Share(mine, theirs) - 0.5f));
}

// All six powers are floats, so swapped arguments still compile; keep the order defence, midfield,
// attack, the club first.
MatchRules::Chances MatchRules::SetUp(float myDef, float myMid, float myFor, float oppDef,
                                      float oppMid, float oppFor) const {
    Chances c;
    c.pass = Chance(passBase, myDef + myMid + myFor, oppDef + oppMid + oppFor);
    c.dribble = Chance(dribbleBase, myMid + myFor, oppMid + oppDef);
    c.shoot = Chance(shootBase, myFor, oppDef);
    c.press = Chance(pressBase, myDef + myMid, oppMid + oppFor);
    c.grab = Chance(grabBase, myDef, oppFor);
    return c;
}

float MatchRules::ShootAfter(MatchMove buildUp, float shoot) const {
    // Factors compound over a phase: at 1.5, a shot of 20 becomes 30 after one pass and 45 after
    // two, unless clamped.
    const float factor = buildUp == MatchMove::dribble ? dribbleShootFactor : passShootFactor;
    return Clamp(shoot * factor);
}

// The probability that the attack scores with best play; a failed build-up counts as zero. With
// pass 80, shoot 30, a pass factor of 1.5 and two moves left, passing first is worth 0.8 * 0.45 =
// 0.36, against 0.30 for shooting now.
float MatchRules::AttackValue(float pass, float dribble, float shoot, int movesLeft) const {
    float best = shoot / 100;
    // A build-up move needs a move left after it: completing the phase's last move loses the
    // ball before the shot.
    if (movesLeft >= 2) {
        for (const MatchMove m : {MatchMove::pass, MatchMove::dribble}) {
            const float chance = (m == MatchMove::pass ? pass : dribble) / 100;
            best = std::max(
                best, chance * AttackValue(pass, dribble, ShootAfter(m, shoot), movesLeft - 1));
        }
    }
    return best;
}

MatchMove MatchRules::BestAttack(float pass, float dribble, float shoot, int movesLeft) const {
    MatchMove best = MatchMove::shoot;
    float value = shoot / 100;
    if (movesLeft >= 2) {
        for (const MatchMove m : {MatchMove::pass, MatchMove::dribble}) {
            const float chance = (m == MatchMove::pass ? pass : dribble) / 100;
            const float v =
                chance * AttackValue(pass, dribble, ShootAfter(m, shoot), movesLeft - 1);
            // The margin keeps rounding noise from changing the choice; ties go to the shot, then
            // to the pass.
            if (v > value + 1e-6f) {
                value = v;
                best = m;
            }
        }
    }
    return best;
}

namespace {

// A beaten press does not end the phase unless it is the last; it only changes the tackle chance.
// With press 60, grab 50, two moves left and changes of +10, +10 and -20, held leads to 0.7 and
// beaten to 0.6, so the press is worth 0.6 * 0.7 + 0.4 * 0.6 = 0.66, if nothing is clamped.
float PressValue(const MatchRules& r, float press, float grab, int movesLeft) {
    const float held = press / 100;
    // The last press decides: held, the ball is won back; beaten, the rivals score.
    if (movesLeft <= 1) return held;
    return held * r.DefenceValue(MatchRules::Clamp(press + r.pressSuccessPress),
                                 MatchRules::Clamp(grab + r.pressSuccessGrab), movesLeft - 1) +
           (1 - held) *
               r.DefenceValue(press, MatchRules::Clamp(grab + r.pressFailureGrab), movesLeft - 1);
}

}  // namespace

float MatchRules::DefenceValue(float press, float grab, int movesLeft) const {
    // Calls itself through PressValue with one move fewer each time; with none left, only the
    // tackle remains.
    if (movesLeft <= 0) return grab / 100;
    return std::max(grab / 100, PressValue(*this, press, grab, movesLeft));
}

MatchMove MatchRules::BestDefence(float press, float grab, int movesLeft) const {
    if (movesLeft <= 0) return MatchMove::grab;
    // On a tie the tackle is chosen.
    return PressValue(*this, press, grab, movesLeft) > grab / 100 + 1e-6f ? MatchMove::press
                                                                          : MatchMove::grab;
}

int MatchRules::NextMinute(int minute) const {
    // At least one minute passes even if minutesPerMove is zero or negative; loops over the clock
    // rely on this.
    const int next = minute + std::max(1, minutesPerMove);
    // The clock stops at full time once before stoppage: with full time 90 and 5 minutes a move,
    // 87 goes to 90, then to 95.
    return minute < fullTime && next > fullTime ? fullTime : next;
}

std::string MatchRules::ClockText(int minute) const {
    // With full time 90, minute 90 reads "90'" and minute 93 reads "90+3'".
    if (minute > fullTime)
        return std::to_string(fullTime) + "+" + std::to_string(minute - fullTime) + "'";
    return std::to_string(minute) + "'";
}

}  // namespace game
