#pragma once

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/Platform.h"

namespace engine {

// One thing the page told us, in CSS pixels of the canvas.
struct PageEvent {
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        MouseDown,
        MouseUp,
        MouseMove,
        Wheel,
        Key,
        Text,       // typed, pasted or finished by an input method: `key` holds the text
        Composing,  // the input method's unfinished word, in `key`
        Backspace,  // a held Backspace's repeat, or one a keyboard gave without a key event
    };
    Kind kind = Kind::MouseMove;
    int finger = 0;
    float x = 0, y = 0;
    float notches = 0;  // Wheel: up is positive
    std::string key;    // Key: the game's name of the key ("Escape", "C"); Text, Composing
};

// Gathers the page's touch, mouse, wheel and key events between frames and moves them into
// the input state as the desktop does: one phase of a touch per frame (a finger that goes
// down and up between two frames lifts in the next), mouse presses of the left button only.
class WebInput {
  public:
    void Add(PageEvent event) { queued.push_back(std::move(event)); }
    // Moves the waiting events into the input state, positions through the letterbox.
    void Drain(InputState& input, const Letterbox& box);

    // The game's name for a browser KeyboardEvent.key, "" for keys the game has no name for.
    static std::string KeyName(const std::string& browserKey);

  private:
    // False when the event must wait for the next frame.
    static bool Apply(const PageEvent& e, InputState& input, const Letterbox& box);

    std::vector<PageEvent> queued;
};

}  // namespace engine
