/*
 * Turns the page's queued events into changes of the input state, in the order they came. Drain
 * takes the whole queue and passes each event to Apply, which maps its position through the
 * letterbox and either uses it up or refuses it. A refused touch event, and the touch events
 * behind it, go back into the queue for the next Drain, while mouse, wheel and key events still
 * pass. KeyName stands apart and keeps no state.
 */
#include "engine/platform/web/WebInput.h"

#include <cctype>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// More held events than any burst of real touches makes; past it the oldest go.
constexpr size_t kMaxHeld = 256;

bool IsFinger(const PageEvent& e) {
    return e.kind == PageEvent::Kind::FingerDown || e.kind == PageEvent::Kind::FingerMove ||
           e.kind == PageEvent::Kind::FingerUp;
}

}  // namespace

std::string WebInput::KeyName(const std::string& key) {
    if (key.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(key[0]);
        if (c == ' ') return "Space";
        // Letters lose their case, so "c" and "C" both give "C". A character outside ASCII takes
        // several bytes in UTF-8, so it skips this branch and ends up as "".
        if (c < 0x80 && std::isgraph(c)) return std::string(1, static_cast<char>(std::toupper(c)));
        return {};
    }
    if (key == "Enter") return "Return";
    if (key == "ArrowLeft") return "Left";
    if (key == "ArrowRight") return "Right";
    if (key == "ArrowUp") return "Up";
    if (key == "ArrowDown") return "Down";
    for (const char* same : {"Escape", "Backspace", "Tab", "Delete", "Home", "End"})
        if (key == same) return key;
    return {};
}

bool WebInput::Apply(const PageEvent& e, InputState& input, const Letterbox& box) {
    const Vec2 p = box.ToReference({e.x, e.y});
    switch (e.kind) {
        case PageEvent::Kind::FingerDown: {
            if (Touch* t = input.FindTouch(e.finger)) {
                // The finger's number is in use again while its last touch still shows as ended;
                // the new press waits so that the lift is not overwritten.
                if (t->Ended()) return false;
                // A finger that went down twice without lifting: it starts over.
                t->phase = TouchPhase::Began;
                t->position = p;
                return true;
            }
            input.touches.push_back({e.finger, TouchPhase::Began, p});
            return true;
        }
        case PageEvent::Kind::FingerMove: {
            Touch* t = input.FindTouch(e.finger);
            // A move without a live touch counts as used up, since refusing it would hold back the
            // touches behind it.
            if (!t || t->Ended()) return true;
            t->position = p;
            // A new touch keeps Began even when it moves in the same drain, so the press is not
            // lost; only its position changes.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return true;
        }
        case PageEvent::Kind::FingerUp: {
            Touch* t = input.FindTouch(e.finger);
            if (!t || t->Ended()) return true;
            // With down and up in one drain, the up waits until the touch has left Began.
            if (t->phase == TouchPhase::Began) return false;
            t->position = p;
            t->phase = TouchPhase::Ended;
            return true;
        }
        case PageEvent::Kind::MouseMove:
            input.mousePosition = p;
            return true;
        case PageEvent::Kind::MouseDown:
            input.mousePosition = p;
            input.mouseWentDown = true;
            input.mouseHeld = true;
            return true;
        case PageEvent::Kind::MouseUp:
            input.mousePosition = p;
            // A press and release in one drain leave both flags set and mouseHeld false.
            input.mouseWentUp = true;
            input.mouseHeld = false;
            return true;
        case PageEvent::Kind::Wheel:
            input.scrollDelta += e.notches * kScrollPixelsPerNotch;
            return true;
        case PageEvent::Kind::Key:
            if (!e.key.empty()) input.PressKey(e.key);
            return true;
        case PageEvent::Kind::Text:
            input.textTyped += RepairUtf8(e.key);
            input.textComposing.clear();
            return true;
        case PageEvent::Kind::Composing:
            input.textComposing = RepairUtf8(e.key);
            return true;
        case PageEvent::Kind::Backspace:
            ++input.backspaces;
            return true;
    }
    return true;
}

void WebInput::Drain(InputState& input, const Letterbox& box) {
    std::vector<PageEvent> events = std::move(queued);
    queued.clear();
    std::vector<PageEvent> held;
    bool holdFingers = false;
    for (PageEvent& e : events) {
        // Once a touch waits, the touches after it wait too, so their order holds.
        if (holdFingers && IsFinger(e)) {
            held.push_back(std::move(e));
            continue;
        }
        if (!Apply(e, input, box)) {
            held.push_back(std::move(e));
            holdFingers = true;
        }
    }
    // With 300 held, the first 44 are dropped.
    if (held.size() > kMaxHeld)
        held.erase(held.begin(),
                   held.begin() + static_cast<std::ptrdiff_t>(held.size() - kMaxHeld));
    // Held events go first next frame, before anything that comes in meanwhile.
    queued = std::move(held);
}

}  // namespace engine
