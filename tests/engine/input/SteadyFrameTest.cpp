// Counts heap allocations while a frame runs, to hold the per-frame UI work to none.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/input/InputTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"

namespace {
// Raised only around the frames being measured. The operators below serve the whole program, so
// whatever gtest, the scene set-up and the first frames allocate has to pass uncounted.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t n) {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    // operator new must give a non-null pointer even for zero bytes, while malloc(0) may return
    // null, so a request for 0 is made as 1.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function ends the program, so the bad_alloc from Allocate is
    // turned into the null this form promises.
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
// Each delete here ends in free because each new above takes its memory from malloc; the two sides
// can only be changed together.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

using namespace engine;

TEST(SteadyFrame, LayoutAndPointerDispatchAllocateNothing) {
    engine::testing::InputTestScene t;
    t.scene.CreateObject("EventSystem").Add<EventSystem>();
    RectTransform& view = t.Panel("View", t.canvas, {0, 100, 500, 400});
    ScrollView& scroll = view.Object().Add<ScrollView>();
    RectTransform& content = t.Box("Content", view.Object(), {0, 0, 500, 100});
    scroll.content = &content;
    LayoutGroup& layout = content.Object().Add<LayoutGroup>();
    layout.spacing = {0, 4};
    layout.fitContent = true;
    for (int i = 0; i < 30; ++i) {
        RectTransform& row = t.Panel("Row" + std::to_string(i), content.Object(), {0, 0, 480, 60});
        row.Object().Add<Button>();
    }
    RectTransform& grid = t.Box("Grid", t.canvas, {0, 600, 1080, 10});
    LayoutGroup& cells = grid.Object().Add<LayoutGroup>();
    cells.kind = LayoutKind::Grid;
    cells.fitContent = true;
    for (int i = 0; i < 12; ++i) t.Panel("Cell" + std::to_string(i), grid.Object(), {});
    t.scene.Start();

    InputState& in = t.scene.Input();
    in.touches.reserve(4);
    // This frame and the three drag frames run before counting starts, so buffers that grow once
    // and are then kept can do so here.
    in.touches.push_back(Touch{1, TouchPhase::Began, {250, 450}});
    t.Frame();
    for (int i = 1; i <= 3; ++i) {  // past the drag threshold
        in.touches[0].phase = TouchPhase::Moved;
        in.touches[0].position.y = 450.0f - 10.0f * static_cast<float>(i);
        t.Frame();
    }
    ASSERT_LT(content.AnchoredPosition().y, 0) << "the finger drags the list";

    allocations = 0;
    counting = true;
    // The drag goes on from y 420 down to 360, 3 a frame, with a wheel turn set in the same
    // frames.
    for (int i = 0; i < 20; ++i) {
        in.touches[0].phase = TouchPhase::Moved;
        in.touches[0].position.y -= 3;
        in.mousePosition = {250, 300};
        in.scrollDelta = 2;
        t.Frame();
    }
    in.touches.clear();
    for (int i = 0; i < 5; ++i) t.Frame();  // quiet frames
    // Switched off before the check, since gtest may allocate while it reports.
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}
