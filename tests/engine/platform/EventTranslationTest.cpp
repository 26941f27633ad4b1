/*
 * Checks how SDL events become the engine's input, first one event at a time through
 * TranslateEvent and then through SDL's own queue with EventPump. Small helpers build zeroed
 * events with just the fields a test needs, and a Letterbox turns window points into the 1080 x
 * 1920 reference frame. Translation gathers what happened into an InputState and window or app
 * changes into PlatformNotices. InputState::EndFrame closes a frame, and an event that cannot
 * share a frame with an earlier one comes back as Deferred, which the pump delivers at a later
 * poll.
 */
#include <gtest/gtest.h>

#include "engine/assets/SdlLibraries.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/EventTranslation.h"

namespace engine {
namespace {

// The which field tells a real mouse from one SDL makes up from a finger: the default 0 stands for
// a mouse, SDL_TOUCH_MOUSEID for a finger.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels like the mouse,
// so x and y here are fractions too.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Wheel(float notches, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = notches;
    // The cast cuts towards zero, so half a notch down gives y = 0 and only preciseY still holds
    // -0.5. The half-notch case below therefore needs the translation to read preciseY.
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.direction = direction;
    return e;
}
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(Letterbox, FitsTheFrameAndMapsWindowPointsBack) {
    struct Case {
        int w, h;
        PixelRect viewport;
        Vec2 windowPoint, reference;
    };
    // The scale is the smaller of w / 1080 and h / 1920, and what is left over is split into two
    // equal bars. For 540 x 1200 that is min(0.5, 0.625) = 0.5, a frame 540 x 960 and bars of
    // (1200 - 960) / 2 = 120. The window point (540, 1080) then maps to (540 / 0.5, (1080 - 120) /
    // 0.5) = (1080, 1920).
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}, {270, 480}, {540, 960}},
        {1080, 960, {270, 0, 540, 960}, {270, 0}, {0, 0}},           // bars left and right
        {540, 1200, {0, 120, 540, 960}, {540, 1080}, {1080, 1920}},  // bars above and below
        {2160, 3840, {0, 0, 2160, 3840}, {216, 384}, {108, 192}},
    };
    for (const Case& c : cases) {
        const Letterbox b = Letterbox::Fit(c.w, c.h);
        const PixelRect v = b.Viewport();
        EXPECT_EQ(v.x, c.viewport.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.viewport.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.w, c.viewport.w) << c.w << "x" << c.h;
        EXPECT_EQ(v.h, c.viewport.h) << c.w << "x" << c.h;
        const Vec2 r = b.ToReference(c.windowPoint);
        EXPECT_FLOAT_EQ(r.x, c.reference.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.y, c.reference.y) << c.w << "x" << c.h;
    }
    // A degenerate window does not divide by zero.
    const Vec2 p = Letterbox::Fit(0, 0).ToReference({0, 0});
    // A scale of 0 used as a divisor would give infinity or NaN here, and such a position would
    // spread into whatever is computed from it.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(TranslateEvent, MouseAndWheelAndKeys) {
    const Letterbox box = Letterbox::Fit(1080, 960);  // half size, 270 px bars at the sides
    struct Case {
        const char* what;
        SDL_Event event;
        EventUse use;
        bool down, held, up;
        Vec2 position;
        float scroll;
        std::vector<std::string> keys;
    };
    // Positions follow the box: the press at (370, 100) becomes ((370 - 270) / 0.5, 100 / 0.5) =
    // (200, 200). One wheel notch is 60 units of scroll, so -0.5 gives -30, and a flipped wheel
    // changes the sign, 2 giving -120. Ignored events must leave the input at its defaults, which
    // is why those rows expect an empty position.
    const Case cases[] = {
        {"press",
         MouseButton(SDL_MOUSEBUTTONDOWN, 370, 100),
         EventUse::Used,
         true,
         true,
         false,
         {200, 200},
         0,
         {}},
        {"release",
         MouseButton(SDL_MOUSEBUTTONUP, 270, 960),
         EventUse::Used,
         false,
         false,
         true,
         {0, 1920},
         0,
         {}},
        {"move", MouseMotion(810, 0), EventUse::Used, false, false, false, {1080, 0}, 0, {}},
        {"right button",
         MouseButton(SDL_MOUSEBUTTONDOWN, 370, 100, SDL_BUTTON_RIGHT),
         EventUse::Ignored,
         false,
         false,
         false,
         {},
         0,
         {}},
        {"press made from a touch",
         MouseButton(SDL_MOUSEBUTTONDOWN, 370, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
         EventUse::Ignored,
         false,
         false,
         false,
         {},
         0,
         {}},
        {"move made from a touch",
         MouseMotion(500, 500, SDL_TOUCH_MOUSEID),
         EventUse::Ignored,
         false,
         false,
         false,
         {},
         0,
         {}},
        {"wheel up", Wheel(1), EventUse::Used, false, false, false, {}, 60, {}},
        {"wheel half down", Wheel(-0.5f), EventUse::Used, false, false, false, {}, -30, {}},
        {"flipped wheel",
         Wheel(2, SDL_MOUSEWHEEL_FLIPPED),
         EventUse::Used,
         false,
         false,
         false,
         {},
         -120,
         {}},
        {"letter", Key(SDLK_c), EventUse::Used, false, false, false, {}, 0, {"C"}},
        {"escape", Key(SDLK_ESCAPE), EventUse::Used, false, false, false, {}, 0, {"Escape"}},
        {"space", Key(SDLK_SPACE), EventUse::Used, false, false, false, {}, 0, {"Space"}},
        {"back button", Key(SDLK_AC_BACK), EventUse::Used, false, false, false, {}, 0, {"Escape"}},
        {"held key repeating", Key(SDLK_c, 1), EventUse::Ignored, false, false, false, {}, 0, {}},
    };
    for (const Case& c : cases) {
        // Each case gets new state, so nothing from an earlier row can make a later one pass.
        InputState input;
        PlatformNotices notices;
        EXPECT_EQ(TranslateEvent(c.event, input, notices, box), c.use) << c.what;
        EXPECT_EQ(input.mouseWentDown, c.down) << c.what;
        EXPECT_EQ(input.mouseHeld, c.held) << c.what;
        EXPECT_EQ(input.mouseWentUp, c.up) << c.what;
        EXPECT_FLOAT_EQ(input.mousePosition.x, c.position.x) << c.what;
        EXPECT_FLOAT_EQ(input.mousePosition.y, c.position.y) << c.what;
        EXPECT_FLOAT_EQ(input.scrollDelta, c.scroll) << c.what;
        EXPECT_EQ(input.keysDown, c.keys) << c.what;
        EXPECT_TRUE(input.touches.empty()) << c.what;
        // focus and pause are optionals, so this asks whether they were set at all, not whether
        // they are true.
        EXPECT_FALSE(notices.quit || notices.focus || notices.pause) << c.what;
    }
}

SDL_Event TextInput(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array; SDL_strlcpy cuts a longer string to fit and still
    // ends it with a zero.
    SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    return e;
}
SDL_Event TextEditing(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    SDL_strlcpy(e.edit.text, text, sizeof(e.edit.text));
    return e;
}

TEST(TranslateEvent, TypedTextComposingAndBackspace) {
    const Letterbox box = Letterbox::Fit(1080, 1920);
    InputState input;
    PlatformNotices notices;
    EXPECT_EQ(TranslateEvent(TextEditing("s"), input, notices, box), EventUse::Used);
    EXPECT_EQ(input.textComposing, "s");
    EXPECT_EQ(TranslateEvent(TextEditing("ş"), input, notices, box), EventUse::Used);
    // Composing text is replaced by each editing event, whereas typed text below is appended: "ş"
    // and then "İğ" give "şİğ".
    EXPECT_EQ(input.textComposing, "ş");
    // The finished word is typed and the unfinished one is gone.
    EXPECT_EQ(TranslateEvent(TextInput("ş"), input, notices, box), EventUse::Used);
    EXPECT_EQ(TranslateEvent(TextInput("İğ"), input, notices, box), EventUse::Used);
    EXPECT_EQ(input.textTyped, "şİğ");
    EXPECT_EQ(input.textComposing, "");
    // A piece that is not UTF-8 arrives mended.
    TranslateEvent(TextInput("a\xff"), input, notices, box);
    EXPECT_EQ(input.textTyped, "şİğa\uFFFD");

    // Backspace counts its press and every repeat; the press is a key as well.
    TranslateEvent(Key(SDLK_BACKSPACE), input, notices, box);
    // Backspace is the exception to the rule that repeats are ignored, as the repeating letter in
    // the table above is: holding it has to go on deleting.
    EXPECT_EQ(TranslateEvent(Key(SDLK_BACKSPACE, 1), input, notices, box), EventUse::Used);
    TranslateEvent(Key(SDLK_BACKSPACE, 1), input, notices, box);
    // One press and two repeats make 3, yet keysDown gets the name only once, from the press.
    EXPECT_EQ(input.backspaces, 3);
    EXPECT_EQ(input.keysDown, std::vector<std::string>{"Backspace"});

    input.EndFrame();
    EXPECT_EQ(input.textTyped, "");
    EXPECT_EQ(input.backspaces, 0);
    EXPECT_TRUE(input.keysDown.empty());
}

TEST(TranslateEvent, PasteShortcuts) {
    const auto press = [](SDL_Keycode key, Uint16 mod, Uint8 repeat = 0) {
        SDL_Event e = Key(key, repeat);
        e.key.keysym.mod = mod;
        return e.key;
    };
    // Either Ctrl key counts, and so does the GUI key, which is Command on a Mac. The refusals
    // further down show that the modifier and the key must match as a pair.
    EXPECT_TRUE(IsPasteShortcut(press(SDLK_v, KMOD_LCTRL)));
    EXPECT_TRUE(IsPasteShortcut(press(SDLK_v, KMOD_RCTRL)));
    EXPECT_TRUE(IsPasteShortcut(press(SDLK_v, KMOD_LGUI)));
    EXPECT_TRUE(IsPasteShortcut(press(SDLK_INSERT, KMOD_LSHIFT)));
    EXPECT_TRUE(IsPasteShortcut(press(SDLK_PASTE, KMOD_NONE)));
    EXPECT_FALSE(IsPasteShortcut(press(SDLK_v, KMOD_NONE)));
    EXPECT_FALSE(IsPasteShortcut(press(SDLK_v, KMOD_LSHIFT)));
    EXPECT_FALSE(IsPasteShortcut(press(SDLK_c, KMOD_LCTRL)));
    EXPECT_FALSE(IsPasteShortcut(press(SDLK_INSERT, KMOD_NONE)));
}

TEST(EventPump, PastesTheClipboardOnlyWhileTextInputIsOn) {
    SdlLibraries sdl(false);
    // Pushing and polling need SDL's event queue, so there is no point in going on if SDL did not
    // start.
    ASSERT_TRUE(sdl.Ok()) << sdl.Error();
    EventPump pump;
    pump.clipboard = [] { return std::string("Göztepe\xff"); };
    const Letterbox box = Letterbox::Fit(1080, 1920);
    SDL_Event paste = Key(SDLK_v);
    paste.key.keysym.mod = KMOD_LCTRL;

    InputState input;
    // SDL copies the event into its queue, so the same variable can be pushed again and altered
    // between pushes.
    SDL_PushEvent(&paste);
    pump.Poll(input, box);
    EXPECT_EQ(input.textTyped, "");

    pump.textInputOn = true;
    SDL_PushEvent(&paste);
    pump.Poll(input, box);
    EXPECT_EQ(input.textTyped, "Göztepe\uFFFD");
    // A held shortcut pastes once.
    paste.key.repeat = 1;
    SDL_PushEvent(&paste);
    pump.Poll(input, box);
    // No EndFrame has run since the paste, so textTyped still holds it; a second paste would have
    // been appended and doubled the text.
    EXPECT_EQ(input.textTyped, "Göztepe\uFFFD");
}

TEST(TranslateEvent, WindowAndAppNotices) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool quit;
        // Three states: no value means the event says nothing on the matter, which is different
        // from false. Losing focus gives focus = false, while a resize leaves both empty.
        std::optional<bool> focus, pause;
    };
    const Case cases[] = {
        {"quit", Plain(SDL_QUIT), true, {}, {}},
        {"terminating", Plain(SDL_APP_TERMINATING), true, {}, {}},
        {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), false, false, {}},
        {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), false, true, {}},
        {"minimised", Window(SDL_WINDOWEVENT_MINIMIZED), false, {}, true},
        {"restored", Window(SDL_WINDOWEVENT_RESTORED), false, {}, false},
        {"to the background", Plain(SDL_APP_WILLENTERBACKGROUND), false, {}, true},
        {"to the foreground", Plain(SDL_APP_DIDENTERFOREGROUND), false, {}, false},
        {"resized", Window(SDL_WINDOWEVENT_RESIZED), false, {}, {}},
    };
    for (const Case& c : cases) {
        InputState input;
        PlatformNotices n;
        TranslateEvent(c.event, input, n, Letterbox::Fit(540, 960));
        EXPECT_EQ(n.quit, c.quit) << c.what;
        // Optional is compared with optional, so a notice that was wrongly left unset does not
        // pass for false.
        EXPECT_EQ(n.focus, c.focus) << c.what;
        EXPECT_EQ(n.pause, c.pause) << c.what;
    }
}

TEST(TranslateEvent, FingersBecomeTouchesWithOnePhaseAFrame) {
    const Letterbox box = Letterbox::Fit(540, 960);
    InputState input;
    PlatformNotices n;
    EXPECT_EQ(TranslateEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), input, n, box),
              EventUse::Used);
    ASSERT_EQ(input.touches.size(), 1u);
    EXPECT_EQ(input.touches[0].id, 7);
    EXPECT_EQ(input.touches[0].phase, TouchPhase::Began);
    // The fraction is first scaled by the window and then by the box: 0.5 * 540 = 270 pixels, over
    // the scale 0.5 gives 540; likewise 0.25 * 960 / 0.5 = 480.
    EXPECT_FLOAT_EQ(input.touches[0].position.x, 540);
    EXPECT_FLOAT_EQ(input.touches[0].position.y, 480);
    // Moving in the frame it went down keeps Began; lifting must wait for the next frame.
    TranslateEvent(Finger(SDL_FINGERMOTION, 7, 0.25f, 0.25f), input, n, box);
    EXPECT_EQ(input.touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input.touches[0].position.x, 270);
    // A touch holds a single phase, so taking the lift now would overwrite Began and the press
    // would never be seen. Deferred leaves the touch as it was and hands the event back to the
    // caller.
    EXPECT_EQ(TranslateEvent(Finger(SDL_FINGERUP, 7, 0.25f, 0.25f), input, n, box),
              EventUse::Deferred);
    EXPECT_EQ(input.touches[0].phase, TouchPhase::Began);
    // A second finger is its own touch; no mouse state moves.
    TranslateEvent(Finger(SDL_FINGERDOWN, 8, 1, 1), input, n, box);
    ASSERT_EQ(input.touches.size(), 2u);
    EXPECT_FALSE(input.mouseWentDown || input.mouseHeld);

    input.EndFrame();
    TranslateEvent(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), input, n, box);
    EXPECT_EQ(input.touches[0].phase, TouchPhase::Moved);
    // Finger 8 has no event in this frame, so it must not still show Began from the last one.
    EXPECT_EQ(input.touches[1].phase, TouchPhase::Stationary);
    // Ended may replace Moved in the same frame, unlike Began, because no press is lost by it.
    EXPECT_EQ(TranslateEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), input, n, box), EventUse::Used);
    EXPECT_EQ(input.touches[0].phase, TouchPhase::Ended);
    // The same finger going down again in this frame waits; a stray lift or move is dropped.
    EXPECT_EQ(TranslateEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), input, n, box),
              EventUse::Deferred);
    EXPECT_EQ(TranslateEvent(Finger(SDL_FINGERMOTION, 7, 0.1f, 0.1f), input, n, box),
              EventUse::Ignored);
    EXPECT_EQ(TranslateEvent(Finger(SDL_FINGERUP, 99, 0.5f, 0.5f), input, n, box),
              EventUse::Ignored);
    input.EndFrame();
    // The ended touch stays readable until EndFrame removes it; finger 8, still down, is the one
    // left.
    EXPECT_EQ(input.touches.size(), 1u);
}

// Through SDL's own queue: a finger and the mouse events SDL makes from it are one input,
// and a tap inside one frame shows as a press in one frame and a release in the next.
TEST(EventPump, OneFingerIsOneInputAcrossFrames) {
    SdlLibraries sdl(false);
    ASSERT_TRUE(sdl.Ok()) << sdl.Error();
    // Starting SDL may queue events of its own, and they would mix with the ones pushed below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EventPump pump;
    const Letterbox box = Letterbox::Fit(1080, 1920);
    SDL_Event events[] = {
        Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f),
        MouseButton(SDL_MOUSEBUTTONDOWN, 540, 960, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERUP, 3, 0.5f, 0.5f),
        MouseButton(SDL_MOUSEBUTTONUP, 540, 960, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        Window(SDL_WINDOWEVENT_FOCUS_LOST),
        Window(SDL_WINDOWEVENT_FOCUS_LOST),
        Window(SDL_WINDOWEVENT_MINIMIZED),
    };
    // SDL_PushEvent returns 0 when an event is filtered out and a negative number on failure, so
    // only 1 means it was queued.
    for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();

    InputState input;
    PlatformNotices n = pump.Poll(input, box);
    ASSERT_EQ(input.touches.size(), 1u);
    EXPECT_EQ(input.touches[0].phase, TouchPhase::Began);
    EXPECT_FALSE(input.mouseWentDown || input.mouseWentUp || input.mouseHeld);
    // The window events were queued after the deferred lift and still arrive in this poll: holding
    // back a finger does not hold back the notices behind it.
    EXPECT_EQ(n.focus, std::optional<bool>(false));
    EXPECT_EQ(n.pause, std::optional<bool>(true));
    EXPECT_FALSE(n.quit);
    input.EndFrame();

    SDL_Event again[] = {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_RESTORED),
                         Plain(SDL_QUIT)};
    for (SDL_Event& e : again) ASSERT_EQ(SDL_PushEvent(&e), 1);
    n = pump.Poll(input, box);
    ASSERT_EQ(input.touches.size(), 1u);
    // No finger event was pushed for this poll, so Ended can only come from the lift kept since
    // the last one.
    EXPECT_EQ(input.touches[0].phase, TouchPhase::Ended);
    // The pump remembers the focus it last reported and passes on only a change; pause did change,
    // from true to false, so it is reported.
    EXPECT_FALSE(n.focus.has_value());  // lost already
    EXPECT_EQ(n.pause, std::optional<bool>(false));
    EXPECT_TRUE(n.quit);
    input.EndFrame();

    // With nothing queued or held back, this poll must come out empty: the ended touch went with
    // EndFrame, and the quit notice is not repeated.
    n = pump.Poll(input, box);
    EXPECT_TRUE(input.touches.empty());
    EXPECT_FALSE(n.quit || n.focus || n.pause);
}

}  // namespace
}  // namespace engine
