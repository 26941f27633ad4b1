#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger on the screen. Positions are in reference pixels (the reference frame), origin at the
// top left, y growing downwards.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;

    // Whether the finger has lifted (or the system took it away) this frame.
    bool Ended() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

// What the player does in this frame, filled by the platform before the frame step.
struct InputState {
    std::vector<Touch> touches;
    Vec2 mousePosition;
    bool mouseHeld = false;
    bool mouseWentDown = false;  // the primary button went down in this frame
    bool mouseWentUp = false;
    float scrollDelta = 0;              // wheel movement in this frame, in reference pixels
    std::vector<std::string> keysDown;  // key names ("C", "Escape") that went down this frame

    // Text entry, for the text field that has the keyboard.
    std::string textTyped;  // UTF-8 typed, pasted or finished by an input method this frame
    // The input method's unfinished word (shown, not yet typed); kept until it changes.
    std::string textComposing;
    int backspaces = 0;  // Backspace presses in this frame, the key's repeats included
    // A text field had the keyboard when the frame began: keys that type a character went to
    // it, and KeyWentDown does not report them.
    bool typing = false;

    // The touch of this finger, or null.
    Touch* FindTouch(int id);
    // Whether the key went down this frame (see `typing`).
    bool KeyWentDown(std::string_view name) const;
    // A key went down: its name joins keysDown, and a Backspace also counts as one.
    void PressKey(std::string name);
    // Forgets the per-frame edges; touches that ended are dropped, the rest become stationary.
    void EndFrame();
};

// What a text field that has the keyboard asks of the platform, frame by frame: text input on
// (the on-screen keyboard up, where there is one) and where the field is, so that an input
// method's window can sit beside it.
struct TextInputRequest {
    bool active = false;
    Vec2 position;  // the field's top left corner on the reference screen
    Vec2 size;
    bool operator==(const TextInputRequest&) const = default;
};

// Whether a key of this name types a character ("C", "7", "Space") rather than doing
// something ("Escape", "Return", "Backspace", "Left").
bool KeyTypesCharacter(std::string_view name);

}  // namespace engine
