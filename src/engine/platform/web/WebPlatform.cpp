#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <optional>
#include <system_error>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/web/WebGlDevice.h"
#include "engine/platform/web/WebInput.h"

// clang-format off
// handler(arg, unloading): 1 when the page is hidden for good or for now, 0 when it only may
// go (the player can still stay on it).
EM_JS(void, pt_listen_pagehide, (intptr_t handler, void* arg), {
    window.addEventListener("pagehide", () => wasmTable.get(handler)(arg, 1));
    window.addEventListener("beforeunload", () => wasmTable.get(handler)(arg, 0));
});
// Text entry goes through a hidden text box over the field being edited: it takes the
// keyboard's text, the input method's words and pastes, and on a phone it brings up the
// on-screen keyboard. What it takes is handed on as (kind, text): 0 typed, 1 composing,
// 2 a Backspace the keyboard gave without a key event; the box itself stays empty.
EM_JS(void, pt_listen_text, (intptr_t handler, void* arg), {
    const entry = document.createElement("input");
    entry.id = "text-entry";
    entry.type = "text";
    const attributes = {"autocomplete": "off", "autocapitalize": "off", "autocorrect": "off",
                        "spellcheck": "false", "aria-hidden": "true", "tabindex": "-1"};
    for (const name in attributes) entry.setAttribute(name, attributes[name]);
    Object.assign(entry.style, {position: "fixed", left: "0", top: "0", width: "1px",
                                height: "1px", opacity: "0", border: "0", padding: "0",
                                fontSize: "16px", pointerEvents: "none"});
    document.body.appendChild(entry);
    Module.ptTextEntry = entry;
    const send = (kind, text) => {
        const size = lengthBytesUTF8(text) + 1;
        const p = _malloc(size);
        stringToUTF8(text, p, size);
        wasmTable.get(handler)(arg, kind, p);
        _free(p);
    };
    let backspaceKey = false;
    entry.addEventListener("keydown", (e) => { backspaceKey = e.key === "Backspace"; });
    entry.addEventListener("beforeinput", (e) => {
        if (e.isComposing || e.inputType === "insertCompositionText") return;
        if ((e.inputType === "insertText" || e.inputType === "insertReplacementText") && e.data)
            send(0, e.data);
        else if (e.inputType === "deleteContentBackward" && !backspaceKey)
            send(2, "");
        backspaceKey = false;
        e.preventDefault();
    });
    entry.addEventListener("compositionupdate", (e) => send(1, e.data || ""));
    entry.addEventListener("compositionend", (e) => {
        send(0, e.data || "");
        entry.value = "";
    });
    entry.addEventListener("paste", (e) => {
        const text = e.clipboardData ? e.clipboardData.getData("text") : "";
        if (text) send(0, text);
        e.preventDefault();
    });
});
// Focuses the text box over the field (CSS pixels) or lets it go.
EM_JS(void, pt_text_entry, (int active, double x, double y, double w, double h), {
    const entry = Module.ptTextEntry;
    if (!entry) return;
    if (!active) {
        if (document.activeElement === entry) entry.blur();
        return;
    }
    Object.assign(entry.style, {left: x + "px", top: y + "px", width: Math.max(1, w) + "px",
                                height: Math.max(1, h) + "px"});
    if (document.activeElement !== entry) entry.focus({preventScroll: true});
});
// Counts the frames run, and those shown (a frame the same as the last is not drawn again).
EM_JS(void, pt_mark_frame, (int shown), {
    Module.ptFrames = (Module.ptFrames || 0) + 1;
    if (shown) Module.ptFramesShown = (Module.ptFramesShown || 0) + 1;
    if (Module.ptFrames === 1) {
        Module.ptFirstFrameMs = performance.now();
        document.documentElement.dataset.firstFrame = "shown";
    }
});
// Puts the text on the clipboard: at once through a selected text area where the browser still
// allows it, else through the asynchronous clipboard. 0 when neither is there.
EM_JS(int, pt_copy_text, (const char* text), {
    const value = UTF8ToString(text);
    const area = document.createElement("textarea");
    area.value = value;
    area.setAttribute("readonly", "");
    Object.assign(area.style, {position: "fixed", left: "-9999px", top: "0", opacity: "0"});
    document.body.appendChild(area);
    area.select();
    let copied = false;
    try { copied = document.execCommand("copy"); } catch (e) { copied = false; }
    area.remove();
    if (Module.ptTextEntry && document.activeElement === document.body) Module.ptTextEntry.blur();
    if (copied) return 1;
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(value).catch((e) => console.warn("Copy refused: " + e));
    return 1;
});
// Downloads the text as a file of that name.
EM_JS(void, pt_download_text, (const char* name, const char* text), {
    const blob = new Blob([UTF8ToString(text)], {type: "text/plain"});
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    link.rel = "noopener";
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
});
// Opens the browser's file picker for a text file; handler(arg, name, text, problem) runs with
// what it read (problem: 0 none, 2 too large, 3 unreadable), when the player chose a file.
EM_JS(void, pt_pick_file, (double maxBytes, intptr_t handler, void* arg), {
    const call = (name, text, problem) => {
        const put = (s) => {
            const size = lengthBytesUTF8(s) + 1;
            const p = _malloc(size);
            stringToUTF8(s, p, size);
            return p;
        };
        const n = put(name), t = put(text);
        wasmTable.get(handler)(arg, n, t, problem);
        _free(n);
        _free(t);
    };
    let input = Module.ptFilePicker;
    if (!input) {
        input = document.createElement("input");
        input.type = "file";
        input.id = "file-picker";
        input.accept = ".txt,text/plain";
        input.style.display = "none";
        document.body.appendChild(input);
        Module.ptFilePicker = input;
    }
    input.onchange = () => {
        const file = input.files && input.files[0];
        input.value = "";
        if (!file) return;
        if (file.size > maxBytes) { call(file.name, "", 2); return; }
        file.text().then((text) => call(file.name, text, 0), () => call(file.name, "", 3));
    };
    input.click();
});
// clang-format on

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
// The colour of the bars around the frame when the page's shape is not the frame's.
constexpr Rgba8 kBars{8, 9, 11, 255};

// The page's canvas, filling the window; its drawing buffer follows the window's size and
// pixel ratio, and the frame its shape chooses (portrait, or landscape on a wide page) is shown
// letterboxed in it.
class BrowserPlatform final : public WebPlatform {
  public:
    ~BrowserPlatform() override {
        renderer.reset();  // its textures go before the context
        if (context) emscripten_webgl_destroy_context(context);
    }

    bool Open(const std::filesystem::path& contentDir, std::string& error) {
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.alpha = false;
        attributes.depth = false;
        attributes.stencil = false;
        attributes.antialias = false;
        // The page's screenshots read the canvas, and a frame the same as the last is not drawn
        // again: the canvas keeps what it shows.
        attributes.preserveDrawingBuffer = true;
        context = emscripten_webgl_create_context(kCanvas, &attributes);
        if (context <= 0) {
            error = "The browser gives no WebGL for the game's canvas";
            return false;
        }
        emscripten_webgl_make_context_current(context);
        content = contentDir;
        double w = 0, h = 0;
        emscripten_get_element_css_size(kCanvas, &w, &h);
        FitFrameToWindow(static_cast<int>(w), static_cast<int>(h));
        if (!MakeRenderer(error)) return false;
        Listen();
        last = emscripten_get_now();
        return true;
    }

    void OnLeaving(std::function<void(const PlatformNotices&)> handler) override {
        leaving = std::move(handler);
    }

    PlatformNotices Poll(InputState& input) override {
        double w = 0, h = 0;
        emscripten_get_element_css_size(kCanvas, &w, &h);
        FollowShape(static_cast<int>(w), static_cast<int>(h));
        events.Drain(input, Letterbox::Fit(static_cast<int>(w), static_cast<int>(h)));
        PlatformNotices out;
        if (wantFocus != focused) out.focus = focused = wantFocus;
        if (wantPause != paused) out.pause = paused = wantPause;
        return out;
    }

    void Present(Scene& scene) override {
        // Without a context (the browser took it back) the frames go on undrawn until the
        // browser gives it again.
        if (contextLost) return;
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
        const double ratio = emscripten_get_device_pixel_ratio();
        const int w = std::max(1, static_cast<int>(cssW * ratio + 0.5));
        const int h = std::max(1, static_cast<int>(cssH * ratio + 0.5));
        int bufferW = 0, bufferH = 0;
        emscripten_get_canvas_element_size(kCanvas, &bufferW, &bufferH);
        const bool resized = bufferW != w || bufferH != h;
        if (resized) emscripten_set_canvas_element_size(kCanvas, w, h);
        device->BeginFrame();
        const bool changed = renderer->Draw(scene);
        drawn = true;
        // The canvas keeps its drawing buffer: it still shows this very frame.
        const bool show = changed || resized || showNext;
        showNext = false;
        if (show) device->Show(w, h, Letterbox::Fit(w, h).Viewport(), kBars);
        pt_mark_frame(show ? 1 : 0);
    }

    bool Screenshot(const std::filesystem::path& file) override {
        FAIL_IF_V(!drawn || !device, false, Error, "No frame drawn yet: no screenshot for {}",
                  file.string());
        const std::vector<uint32_t> argb = device->ReadFrame();
        std::vector<uint8_t> rgb(argb.size() * 3);
        for (size_t i = 0; i < argb.size(); ++i) {
            rgb[i * 3] = static_cast<uint8_t>(argb[i] >> 16);
            rgb[i * 3 + 1] = static_cast<uint8_t>(argb[i] >> 8);
            rgb[i * 3 + 2] = static_cast<uint8_t>(argb[i]);
        }
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        if (!stbi_write_png(file.string().c_str(), Renderer::Width(), Renderer::Height(), 3,
                            rgb.data(), Renderer::Width() * 3)) {
            Log::Error("Cannot write {}", file.string());
            return false;
        }
        return true;
    }

    double WaitForFrame(int targetFrameRate) override {
        // The browser paces the frames; this only measures them.
        const double now = emscripten_get_now();
        const double seconds = (now - last) / 1000.0;
        last = now;
        if (wholeFrames && targetFrameRate > 0) return 1.0 / targetFrameRate;
        return seconds;
    }

    void StepWholeFrames(bool whole) override { wholeFrames = whole; }

    bool IsHeadless() const override { return false; }

    bool CopyText(const std::string& text) override { return pt_copy_text(text.c_str()) != 0; }

    std::optional<std::string> OfferFile(const std::string& name,
                                         const std::string& text) override {
        pt_download_text(name.c_str(), text.c_str());
        return name;
    }

    bool PickFile(std::size_t maxBytes, std::function<void(PickedFile)> done) override {
        picking = std::move(done);
        pt_pick_file(static_cast<double>(maxBytes), reinterpret_cast<intptr_t>(&OnFilePicked),
                     this);
        return true;
    }

    void SetTextInput(const TextInputRequest& request) override {
        if (!request.active) {
            if (textInputOn) pt_text_entry(0, 0, 0, 0, 0);
            textInputOn = false;
            return;
        }
        double w = 0, h = 0;
        emscripten_get_element_css_size(kCanvas, &w, &h);
        const Letterbox box = Letterbox::Fit(static_cast<int>(w), static_cast<int>(h));
        const Vec2 from = box.ToWindow(request.position);
        const Vec2 to = box.ToWindow(request.position + request.size);
        if (!textInputOn || !(request == lastRequest))
            pt_text_entry(1, from.x, from.y, to.x - from.x, to.y - from.y);
        textInputOn = true;
        lastRequest = request;
    }

  private:
    static void OnFilePicked(void* self, const char* name, const char* text, int problem) {
        auto* platform = static_cast<BrowserPlatform*>(self);
        if (!platform->picking) return;
        PickedFile file;
        file.name = name;
        file.text = text;
        file.problem = problem == 2   ? PickedFile::Problem::TooLarge
                       : problem == 3 ? PickedFile::Problem::Unreadable
                                      : PickedFile::Problem::None;
        platform->picking(std::move(file));
    }

    // A page of another shape may want another frame (a phone turned, a window made wide): the
    // device's frame buffer is then made again at its size, and the next frame drawn in full.
    void FollowShape(int w, int h) {
        if (contextLost || !FitFrameToWindow(w, h)) return;
        std::string error;
        if (!MakeRenderer(error)) Log::Error("{}", error);
        showNext = true;
    }

    // A new renderer on a new device: at the start, and when the browser gives back a context it
    // took away (every texture and buffer of the old one is gone).
    bool MakeRenderer(std::string& error) {
        std::optional<Color> background;
        if (renderer) background = renderer->background;
        // The old objects' names go first, so that the new ones cannot be taken for them.
        renderer.reset();
        device = nullptr;
        auto webgl = std::make_unique<WebGlDevice>(content);
        if (!webgl->Ready(error)) return false;
        device = webgl.get();
        renderer = std::make_unique<Renderer>(std::move(webgl));
        if (background) renderer->background = *background;
        return true;
    }

    static EM_BOOL OnContextLost(int, const void*, void* self) {
        static_cast<BrowserPlatform*>(self)->contextLost = true;
        Log::Warning("The browser took the game's WebGL context away; drawing waits for it");
        // Handled: the browser may give the context back.
        return EM_TRUE;
    }

    static EM_BOOL OnContextRestored(int, const void*, void* self) {
        auto& p = *static_cast<BrowserPlatform*>(self);
        emscripten_webgl_make_context_current(p.context);
        std::string error;
        if (!p.MakeRenderer(error)) {
            Log::Error("{}", error);
            return EM_TRUE;
        }
        p.contextLost = false;
        p.showNext = true;
        Log::Info("The WebGL context is back; textures are made again");
        return EM_TRUE;
    }

    void Listen() {
        emscripten_set_webglcontextlost_callback(kCanvas, this, true, OnContextLost);
        emscripten_set_webglcontextrestored_callback(kCanvas, this, true, OnContextRestored);
        emscripten_set_touchstart_callback(kCanvas, this, true, OnTouch);
        emscripten_set_touchmove_callback(kCanvas, this, true, OnTouch);
        emscripten_set_touchend_callback(kCanvas, this, true, OnTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, true, OnTouch);
        emscripten_set_mousedown_callback(kCanvas, this, true, OnMouse);
        emscripten_set_mouseup_callback(kCanvas, this, true, OnMouse);
        emscripten_set_mousemove_callback(kCanvas, this, true, OnMouse);
        emscripten_set_wheel_callback(kCanvas, this, true, OnWheel);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
        emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnFocus);
        emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnFocus);
        emscripten_set_visibilitychange_callback(this, true, OnVisibility);
        pt_listen_pagehide(reinterpret_cast<intptr_t>(&OnPageHide), this);
        pt_listen_text(reinterpret_cast<intptr_t>(&OnText), this);
    }

    // The page is going away or out of sight: focus and pause are reported at once, and the
    // handler hears of it even when they were already reported, as the page may end at any
    // moment after this.
    void Leave() {
        wantFocus = false;
        wantPause = true;
        PlatformNotices n;
        if (focused) n.focus = focused = false;
        if (!paused) n.pause = paused = true;
        if (leaving) leaving(n);
    }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
        auto& p = *static_cast<BrowserPlatform*>(self);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            PageEvent pe;
            pe.kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PageEvent::Kind::FingerDown
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PageEvent::Kind::FingerMove
                                                           : PageEvent::Kind::FingerUp;
            pe.finger = static_cast<int>(t.identifier);
            pe.x = static_cast<float>(t.targetX);
            pe.y = static_cast<float>(t.targetY);
            p.events.Add(std::move(pe));
        }
        // Handled: the browser makes no mouse events of the touch.
        return EM_TRUE;
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
        auto& p = *static_cast<BrowserPlatform*>(self);
        PageEvent pe;
        pe.x = static_cast<float>(e->targetX);
        pe.y = static_cast<float>(e->targetY);
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            pe.kind = PageEvent::Kind::MouseMove;
        } else {
            if (e->button != 0) return EM_FALSE;
            pe.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PageEvent::Kind::MouseDown
                                                         : PageEvent::Kind::MouseUp;
        }
        p.events.Add(std::move(pe));
        return EM_TRUE;
    }

    static EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* self) {
        auto& p = *static_cast<BrowserPlatform*>(self);
        // Pixels, lines or pages; a notch is about 100 pixels or 3 lines. Down is negative.
        const double perNotch = e->deltaMode == DOM_DELTA_PIXEL  ? 100.0
                                : e->deltaMode == DOM_DELTA_LINE ? 3.0
                                                                 : 1.0;
        PageEvent pe;
        pe.kind = PageEvent::Kind::Wheel;
        pe.notches = static_cast<float>(-e->deltaY / perNotch);
        p.events.Add(std::move(pe));
        return EM_TRUE;
    }

    static EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* self) {
        auto& p = *static_cast<BrowserPlatform*>(self);
        std::string name = WebInput::KeyName(e->key);
        PageEvent pe;
        if (e->repeat) {
            // A held Backspace goes on deleting; no other key repeats.
            if (name != "Backspace") return EM_FALSE;
            pe.kind = PageEvent::Kind::Backspace;
        } else {
            if (name.empty()) return EM_FALSE;
            pe.kind = PageEvent::Kind::Key;
            pe.key = std::move(name);
        }
        p.events.Add(std::move(pe));
        // While a field has the keyboard the key goes on to the text box, which types it.
        return p.textInputOn ? EM_FALSE : EM_TRUE;
    }

    static void OnText(void* self, int kind, const char* text) {
        PageEvent pe;
        pe.kind = kind == 0   ? PageEvent::Kind::Text
                  : kind == 1 ? PageEvent::Kind::Composing
                              : PageEvent::Kind::Backspace;
        pe.key = text ? text : "";
        static_cast<BrowserPlatform*>(self)->events.Add(std::move(pe));
    }

    static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
        static_cast<BrowserPlatform*>(self)->wantFocus = type == EMSCRIPTEN_EVENT_FOCUS;
        return EM_FALSE;
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        auto& p = *static_cast<BrowserPlatform*>(self);
        if (e->hidden) {
            p.Leave();
        } else {
            p.wantFocus = true;
            p.wantPause = false;
        }
        return EM_FALSE;
    }

    static void OnPageHide(void* self, int unloading) {
        auto& p = *static_cast<BrowserPlatform*>(self);
        if (unloading) {
            p.Leave();
        } else if (p.leaving) {
            // The page may go: what is played so far is kept, and the game plays on if it stays.
            p.leaving(PlatformNotices{});
        }
    }

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::filesystem::path content;
    bool contextLost = false;
    bool wholeFrames = false;
    WebGlDevice* device = nullptr;
    WebInput events;
    std::function<void(const PlatformNotices&)> leaving;
    // Where the file the player picks goes.
    std::function<void(PickedFile)> picking;
    bool textInputOn = false;
    TextInputRequest lastRequest;
    bool focused = true, paused = false;       // as reported
    bool wantFocus = true, wantPause = false;  // as the page last said
    double last = 0;
    bool drawn = false;
    bool showNext = true;  // the canvas must be drawn even if the frame is the last one
};

}  // namespace

// The browser always draws with WebGL: there is no software renderer to choose.
std::unique_ptr<Platform> CreateWindowPlatform(const std::filesystem::path& contentDir,
                                               std::string& error, bool, int, int) {
    auto p = std::make_unique<BrowserPlatform>();
    if (!p->Open(contentDir, error)) return nullptr;
    return p;
}

std::unique_ptr<Platform> CreateHeadlessPlatform(const std::filesystem::path&, std::string& error,
                                                 int, int) {
    error = "The browser build has no headless platform";
    return nullptr;
}

}  // namespace engine
