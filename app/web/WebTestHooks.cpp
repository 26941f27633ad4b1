#include "WebTestHooks.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Tweens.h"
#include "engine/platform/Renderer.h"
#include "engine/run/GameRunner.h"
#include "engine/text/IsoTime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/InputManager.h"

namespace web {

namespace {

engine::GameRunner* attached = nullptr;
// The last frames' work times, for the median the test reports.
constexpr size_t kKeptFrames = 600;
std::vector<double> frameTimes;
size_t nextFrame = 0;

}  // namespace

#ifdef PT_WEB_TEST_HOOKS
int pitchTaps = 0;
engine::Connection countTaps;
#endif

void Attach(engine::GameRunner& runner) {
    attached = &runner;
#ifdef PT_WEB_TEST_HOOKS
    countTaps = game::InputManager::onPitchClicked.Add([] { ++pitchTaps; });
#endif
}

#ifdef PT_WEB_TEST_HOOKS
long framesDone = 0;
long holdAt = -1;
#endif

#ifdef PT_WEB_TEST_HOOKS
// clang-format off
EM_JS(char*, pt_test_query, (const char* name), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});
// clang-format on

std::string Query(const char* name) {
    char* text = pt_test_query(name);
    std::string out = text ? text : "";
    std::free(text);
    return out;
}
#endif

void TestOptions(engine::RunOptions& options) {
#ifdef PT_WEB_TEST_HOOKS
    if (const auto start = engine::ParseIsoUtc(Query("clock")))
        options.clockStart = engine::UtcTime(*start);
    if (const std::string seed = Query("seed"); !seed.empty())
        options.seed = std::strtoull(seed.c_str(), nullptr, 10);
#else
    (void)options;
#endif
}

bool Holding() {
#ifdef PT_WEB_TEST_HOOKS
    return holdAt >= 0 && framesDone >= holdAt;
#else
    return false;
#endif
}

void RecordFrame(double milliseconds) {
#ifdef PT_WEB_TEST_HOOKS
    ++framesDone;
#endif
    if (frameTimes.size() < kKeptFrames) {
        frameTimes.push_back(milliseconds);
    } else {
        frameTimes[nextFrame] = milliseconds;
        nextFrame = (nextFrame + 1) % kKeptFrames;
    }
}

}  // namespace web

#ifdef PT_WEB_TEST_HOOKS

namespace {

std::string answer;

engine::SceneObject* Find(const char* path) {
    if (!web::attached || !path) return nullptr;
    return web::attached->GetScene().Find(path);
}

}  // namespace

extern "C" {

// The text of the Text at the scene path; "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* pt_test_text(const char* path) {
    engine::SceneObject* o = Find(path);
    const engine::Text* text = o ? o->Get<engine::Text>() : nullptr;
    answer = text ? text->text : "";
    return answer.c_str();
}

// "X Y": where a tap on the object lands in the reference frame (its rectangle's centre, or
// where the camera shows a world object); "" when there is no such active object.
EMSCRIPTEN_KEEPALIVE const char* pt_test_point(const char* path) {
    engine::SceneObject* o = Find(path);
    answer.clear();
    if (!o || !o->ActiveInHierarchy()) return answer.c_str();
    engine::Vec2 p;
    if (const auto* rect = o->Get<engine::RectTransform>()) {
        p = rect->ScreenRect().Center();
    } else {
        const engine::Vec3 w = o->WorldPosition();
        p = web::attached->GetScene().MainCamera().WorldToScreen({w.x, w.y});
    }
    answer = std::to_string(p.x) + " " + std::to_string(p.y);
    return answer.c_str();
}

// The saved value under the key as its text, whatever its type ("" when there is none), as the
// store holds it now.
EMSCRIPTEN_KEEPALIVE const char* pt_test_pref(const char* key) {
    answer.clear();
    if (!web::attached || !key) return answer.c_str();
    for (const engine::PreferenceStore::Entry& entry : web::attached->Prefs().Entries())
        if (entry.key == key) answer = entry.value;
    return answer.c_str();
}

// Frames the game has run so far.
EMSCRIPTEN_KEEPALIVE int pt_test_frames() {
    return static_cast<int>(web::framesDone);
}

// Holds the game still once it has run this many frames in all.
EMSCRIPTEN_KEEPALIVE void pt_test_hold_at(int frames) {
    web::holdAt = frames;
}

// How many taps the pitch has taken since the game started.
EMSCRIPTEN_KEEPALIVE int pt_test_pitch_taps() {
    return web::pitchTaps;
}

// Whether the object at the path is active in the hierarchy: 1, 0, or -1 when there is none.
EMSCRIPTEN_KEEPALIVE int pt_test_active(const char* path) {
    engine::SceneObject* o = Find(path);
    return o ? (o->ActiveInHierarchy() ? 1 : 0) : -1;
}

// Whether the object is at rest: 1 when neither it nor any object above it is being tweened (a
// panel scaling or sliding in moves its buttons), 0 while one is, -1 when there is no object.
EMSCRIPTEN_KEEPALIVE int pt_test_still(const char* path) {
    engine::SceneObject* o = Find(path);
    if (!o) return -1;
    const engine::Tweens& tweens = web::attached->GetScene().GetTweens();
    for (const engine::SceneObject* at = o; at; at = at->Parent())
        if (tweens.CountFor(*at) > 0) return 0;
    return 1;
}

// "full partly kept" frames drawn so far, then "x,y,w,h" for each area the last frame drawn in
// part was drawn in: where the picture changes.
EMSCRIPTEN_KEEPALIVE const char* pt_test_redrawn() {
    answer.clear();
    if (!web::attached) return answer.c_str();
    const engine::Renderer& r = web::attached->GetPlatform().GetRenderer();
    answer = std::to_string(r.FramesDrawn()) + " " + std::to_string(r.FramesPartlyDrawn()) + " " +
             std::to_string(r.FramesKept());
    for (const engine::PixelRect& a : r.RedrawnAreas())
        answer += " " + std::to_string(a.x) + "," + std::to_string(a.y) + "," +
                  std::to_string(a.w) + "," + std::to_string(a.h);
    return answer.c_str();
}

// The median of the recent frames' work times in milliseconds (0 before any frame).
EMSCRIPTEN_KEEPALIVE double pt_test_median_frame_ms() {
    if (web::frameTimes.empty()) return 0;
    std::vector<double> sorted = web::frameTimes;
    std::nth_element(sorted.begin(),
                     sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    return sorted[sorted.size() / 2];
}

}  // extern "C"

#endif
