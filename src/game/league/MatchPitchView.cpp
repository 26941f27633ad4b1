#include "game/league/MatchPitchView.h"

#include <array>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {
namespace {

using engine::Vec2;

enum Figure { kBall, kMateA, kMateB, kRival };

struct Step {
    Figure who;
    Vec2 to;
};

// One move drawn on the pitch, in points of an 820 points tall pitch from its centre (y down;
// the opponent's goal line at y = -390, the club's at 390), scaled to the picture's height: where
// everyone stands, what moves in the first half of the wait, and what moves in the second half on
// success and on failure.
struct MoveDrawing {
    const char* name;
    Vec2 ball, mateA, mateB, rival;
    std::array<Step, 2> travel;
    std::array<Step, 2> success;
    std::array<Step, 2> failure;
};

constexpr std::array<MoveDrawing, 5> kDrawings = {{
    // The ball goes from one player to the other, or the opponent steps in and takes it.
    {"pass",
     {-150, 130},
     {-150, 150},
     {150, -50},
     {40, 40},
     {{{kBall, {0, 50}}, {kBall, {0, 50}}}},
     {{{kBall, {150, -70}}, {kBall, {150, -70}}}},
     {{{kRival, {0, 60}}, {kBall, {0, 40}}}}},
    // The player runs with the ball past the opponent, or is tackled on the way.
    {"dribble",
     {-60, 60},
     {-60, 80},
     {160, -200},
     {-10, -70},
     {{{kMateA, {-60, -20}}, {kBall, {-60, -40}}}},
     {{{kMateA, {50, -170}}, {kBall, {50, -190}}}},
     {{{kRival, {-60, -40}}, {kBall, {-30, -20}}}}},
    // A shot at the top goal: in the net, or turned wide by the keeper.
    {"shoot",
     {-40, -200},
     {-40, -180},
     {150, -120},
     {0, -360},
     {{{kBall, {-20, -290}}, {kBall, {-20, -290}}}},
     {{{kBall, {20, -400}}, {kBall, {20, -400}}}},
     {{{kRival, {-10, -330}}, {kBall, {170, -385}}}}},
    // Two players close down the opponent on the ball: he is held up, or slips past them.
    {"press",
     {0, 170},
     {-130, 60},
     {130, 60},
     {0, 150},
     {{{kMateA, {-50, 130}}, {kMateB, {50, 130}}}},
     {{{kMateA, {-22, 150}}, {kMateB, {22, 150}}}},
     {{{kRival, {0, 300}}, {kBall, {0, 320}}}}},
    // A sliding tackle in front of the club's goal: the ball is won, or ends in the net.
    {"grab",
     {0, 260},
     {-110, 270},
     {150, 100},
     {0, 240},
     {{{kMateA, {-30, 262}}, {kMateA, {-30, 262}}}},
     {{{kBall, {-60, 220}}, {kMateA, {-50, 240}}}},
     {{{kRival, {0, 330}}, {kBall, {0, 400}}}}},
}};

// Where everyone waits between moves.
constexpr Vec2 kRestBall{0, 0}, kRestMateA{-120, 80}, kRestMateB{120, 80}, kRestRival{0, -120};

}  // namespace

void MatchPitchView::Describe(engine::Fields<MatchPitchView>& f) {
    f.Ref("ball", &MatchPitchView::ball);
    f.Ref("mateA", &MatchPitchView::mateA);
    f.Ref("mateB", &MatchPitchView::mateB);
    f.Ref("rival", &MatchPitchView::rival);
    f.Ref("caption", &MatchPitchView::caption);
}

void MatchPitchView::OnStart() {
    Reset();
}

Vec2 MatchPitchView::OnPicture(Vec2 p) const {
    const engine::RectTransform* picture = Object().Rect();
    const float scale = picture ? picture->Size().y / kDrawingHeight : 1;
    return {p.x * scale, p.y * scale};
}

void MatchPitchView::Place(engine::RectTransform* who, Vec2 at) {
    if (who) who->SetAnchoredPosition(OnPicture(at));
}

void MatchPitchView::MoveTo(engine::RectTransform* who, Vec2 to, float seconds) {
    if (!who) return;
    engine::TweenAnchorPos(GetScene(), *who, OnPicture(to), seconds)
        .SetEase(engine::Ease::InOutSine);
}

void MatchPitchView::StopTweens() {
    engine::Tweens& tweens = GetScene().GetTweens();
    for (engine::RectTransform* who : {ball, mateA, mateB, rival})
        if (who) tweens.Kill(who->Object());
}

void MatchPitchView::SetCaption(const std::string& key) {
    captionKey = key;
    if (!caption) return;
    caption->Object().SetActive(!key.empty());
    // A hidden caption keeps its last key, so that it never asks the sheets for an empty one.
    if (key.empty()) return;
    caption->key = key;
    caption->Refresh();
}

void MatchPitchView::Reset() {
    StopAllRoutines();
    StopTweens();
    Place(ball, kRestBall);
    Place(mateA, kRestMateA);
    Place(mateB, kRestMateB);
    Place(rival, kRestRival);
    SetCaption("");
}

void MatchPitchView::PlayMove(MatchMove move, bool success, float seconds) {
    Reset();
    StartRoutine(Play(move, success, seconds));
}

engine::Routine MatchPitchView::Play(MatchMove move, bool success, float seconds) {
    const MoveDrawing& d = kDrawings[static_cast<size_t>(move)];
    const std::array<engine::RectTransform*, 4> figures{ball, mateA, mateB, rival};
    Place(ball, d.ball);
    Place(mateA, d.mateA);
    Place(mateB, d.mateB);
    Place(rival, d.rival);
    const std::string name = std::string("match.pitch.") + d.name;
    SetCaption(name);
    const float half = seconds / 2;
    for (const Step& s : d.travel) MoveTo(figures[s.who], s.to, half);
    co_await engine::Seconds(half);
    for (const Step& s : success ? d.success : d.failure) MoveTo(figures[s.who], s.to, half);
    co_await engine::Seconds(half);
    SetCaption(name + (success ? ".ok" : ".fail"));
}

}  // namespace game
