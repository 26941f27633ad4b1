/*
 * Turns one SDL event into changes of the input state or into notices, with mouse and finger
 * positions converted to reference coordinates by the letterbox. The result tells the caller
 * whether the event was used, ignored or must be offered again later. Deferred is returned only
 * for finger events that would overwrite a touch phase set earlier and not yet seen; such an event
 * changes nothing, so it can be passed in again as it is.
 */
#include "engine/platform/EventTranslation.h"

#include <algorithm>
#include <string>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

std::string KeyName(SDL_Keycode key) {
    // Android's back button is the game's Escape.
    if (key == SDLK_AC_BACK) return "Escape";
    return SDL_GetKeyName(key);
}

}  // namespace

// Accepts the Paste key, Ctrl or GUI with V, and Shift with Insert. Either the left or the right
// modifier will do, since each mask holds both.
bool IsPasteShortcut(const SDL_KeyboardEvent& key) {
    if (key.type != SDL_KEYDOWN) return false;
    const Uint16 mod = key.keysym.mod;
    const bool command = (mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    const bool shift = (mod & KMOD_SHIFT) != 0;
    return key.keysym.sym == SDLK_PASTE || (command && key.keysym.sym == SDLK_v) ||
           (shift && key.keysym.sym == SDLK_INSERT);
}

EventUse TranslateEvent(const SDL_Event& e, InputState& input, PlatformNotices& notices,
                        const Letterbox& box) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            notices.quit = true;
            return EventUse::Used;
        case SDL_APP_WILLENTERBACKGROUND:
            notices.pause = true;
            return EventUse::Used;
        case SDL_APP_DIDENTERFOREGROUND:
            notices.pause = false;
            return EventUse::Used;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    notices.focus = true;
                    return EventUse::Used;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    notices.focus = false;
                    return EventUse::Used;
                case SDL_WINDOWEVENT_MINIMIZED:
                    notices.pause = true;
                    return EventUse::Used;
                case SDL_WINDOWEVENT_RESTORED:
                    notices.pause = false;
                    return EventUse::Used;
                default:
                    return EventUse::Ignored;
            }

        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches. They are dropped here and in the button
            // and wheel cases, or one finger would count both as a touch and as the mouse.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return EventUse::Ignored;
            input.mousePosition =
                box.ToReference({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            return EventUse::Used;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return EventUse::Ignored;
            // The position is taken from the button event too, so a click counts where it happened
            // even if no motion came before it.
            input.mousePosition =
                box.ToReference({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                // The two "went" flags are only ever set here, so a press and release between two
                // frames leaves both true with `mouseHeld` false, and the click is not lost.
                input.mouseWentDown = true;
                input.mouseHeld = true;
            } else {
                input.mouseWentUp = true;
                input.mouseHeld = false;
            }
            return EventUse::Used;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return EventUse::Ignored;
            float notches = e.wheel.preciseY;
            // SDL reports a flipped wheel with its sign reversed, so this brings both kinds to one
            // direction.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            input.scrollDelta += notches * kScrollPixelsPerNotch;
            return EventUse::Used;
        }

        case SDL_FINGERDOWN: {
            const int id = static_cast<int>(e.tfinger.fingerId);
            const Vec2 p = box.NormalizedToReference(e.tfinger.x, e.tfinger.y);
            if (Touch* t = input.FindTouch(id)) {
                // The old touch with this id has ended but is still listed. Starting over now
                // would wipe out its end before anyone saw it, so the new press waits.
                if (t->Ended()) return EventUse::Deferred;
                // A finger that went down twice without lifting: it starts over.
                t->phase = TouchPhase::Began;
                t->position = p;
                return EventUse::Used;
            }
            input.touches.push_back({id, TouchPhase::Began, p});
            return EventUse::Used;
        }
        case SDL_FINGERMOTION: {
            Touch* t = input.FindTouch(static_cast<int>(e.tfinger.fingerId));
            if (!t || t->Ended()) return EventUse::Ignored;
            t->position = box.NormalizedToReference(e.tfinger.x, e.tfinger.y);
            // A touch that began in this frame keeps that phase while its position moves on,
            // otherwise the press would go unnoticed.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return EventUse::Used;
        }
        case SDL_FINGERUP: {
            Touch* t = input.FindTouch(static_cast<int>(e.tfinger.fingerId));
            if (!t || t->Ended()) return EventUse::Ignored;
            // A quick tap can go down and up between two frames. The lift waits, so that the touch
            // is seen as Began first and as Ended later.
            if (t->phase == TouchPhase::Began) return EventUse::Deferred;
            t->position = box.NormalizedToReference(e.tfinger.x, e.tfinger.y);
            t->phase = TouchPhase::Ended;
            return EventUse::Used;
        }

        case SDL_KEYDOWN: {
            if (e.key.repeat) {
                // A held Backspace goes on deleting; no other key repeats.
                if (e.key.keysym.sym != SDLK_BACKSPACE) return EventUse::Ignored;
                ++input.backspaces;
                return EventUse::Used;
            }
            std::string name = KeyName(e.key.keysym.sym);
            // SDL gives an empty name for a key it has no name for, and such a key could not be
            // told from others.
            if (name.empty()) return EventUse::Ignored;
            input.PressKey(std::move(name));
            return EventUse::Used;
        }
        case SDL_TEXTINPUT:
            // SDL hands text over in pieces of whole characters; a broken piece is mended
            // rather than passed on.
            input.textTyped += RepairUtf8(e.text.text);
            // Finished text replaces what was being composed, so the unfinished piece must go or
            // it would show twice.
            input.textComposing.clear();
            return EventUse::Used;
        case SDL_TEXTEDITING:
            // Each editing event carries the current composition, so it is assigned, not appended.
            input.textComposing = RepairUtf8(e.edit.text);
            return EventUse::Used;
        default:
            return EventUse::Ignored;
    }
}

}  // namespace engine
