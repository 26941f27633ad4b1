#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/league/MatchEngine.h"

namespace engine {
class LocalizedText;
class RectTransform;
}  // namespace engine

namespace game {

// The small pitch on the match screen that draws each move as it resolves: two of the club's
// players, an opponent and the ball take their places for the move, the ball travels while the
// move waits, and its outcome (the ball arriving, intercepted, in the net ...) shows with a
// caption, so that a player sees what happened without reading the commentary. The club
// attacks upwards: the opponent's goal is at the top, the club's at the bottom.
class MatchPitchView : public engine::Component {
  public:
    engine::RectTransform* ball = nullptr;
    engine::RectTransform* mateA = nullptr;
    engine::RectTransform* mateB = nullptr;
    engine::RectTransform* rival = nullptr;
    // The caption under the pitch: the move while it travels, then its outcome.
    engine::LocalizedText* caption = nullptr;

    static void Describe(engine::Fields<MatchPitchView>& f);
    void OnStart() override;

    // Plays the move over `seconds`: the travel in two halves, then the outcome.
    void PlayMove(MatchMove move, bool success, float seconds);
    // Back to the kick-off places, no caption; a move still drawn stops.
    void Reset();
    // The caption key now shown ("" when none).
    const std::string& CaptionKey() const { return captionKey; }

  private:
    engine::Routine Play(MatchMove move, bool success, float seconds);
    // The height of the pitch the moves are drawn for; the picture scales them to its own.
    static constexpr float kDrawingHeight = 820;
    engine::Vec2 OnPicture(engine::Vec2 p) const;
    void Place(engine::RectTransform* who, engine::Vec2 at);
    void MoveTo(engine::RectTransform* who, engine::Vec2 to, float seconds);
    void SetCaption(const std::string& key);
    void StopTweens();

    std::string captionKey;
};

}  // namespace game
