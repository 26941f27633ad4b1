// Asking where things are: screen rectangles and world positions of a deep tree when nothing
// moved and after its top moved, the screen rectangle of every rectangle of the real main
// scene, and the pointer search (the UI under a finger) on the real main screen and over the
// open shop list of 1,000 players, all headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/input/UiPointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistration.h"
#include "support/BenchGame.h"

namespace {

using namespace engine;

// A chain of `depth` nested boxes under a canvas, each holding eight leaf boxes beside the next
// link: the shape of a panel of lists of cards of labels, only deeper.
struct DeepUi {
    ManualClock clock;
    Scene scene{clock};
    SceneObject* top = nullptr;
    std::vector<const RectTransform*> boxes;
    std::vector<const SceneObject*> objects;

    explicit DeepUi(int depth) {
        RegisterUiComponents();
        SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.Add<Canvas>();
        canvas.Add<RectTransform>();
        SceneObject* parent = &canvas;
        for (int level = 0; level < depth; ++level) {
            SceneObject& link = Box("Level" + std::to_string(level), *parent, {10, 12}, {-20, -24});
            if (!top) top = &link;
            for (int i = 0; i < 8; ++i)
                Box("Leaf" + std::to_string(i), link, {5.0f + 10 * i, 3}, {8, 6});
            parent = &link;
        }
    }

    SceneObject& Box(std::string name, SceneObject& parent, Vec2 at, Vec2 size) {
        SceneObject& o = scene.CreateObject(std::move(name), &parent);
        RectTransform& r = o.Add<RectTransform>();
        r.SetAnchors({0, 0}, {1, 1});
        r.SetPivot({0, 0});
        r.SetAnchoredPosition(at);
        r.SetSizeDelta(size);
        o.SetScale({0.98f, 0.98f, 1});
        boxes.push_back(&r);
        objects.push_back(&o);
        return o;
    }

    float SumOfScreenRects() const {
        float sum = 0;
        for (const RectTransform* r : boxes) {
            const Rect s = r->ScreenRect();
            sum += s.x + s.y + s.width + s.height;
        }
        return sum;
    }
    float SumOfWorldPositions() const {
        float sum = 0;
        for (const SceneObject* o : objects) {
            const Vec3 p = o->WorldPosition();
            sum += p.x + p.y + p.z;
        }
        return sum;
    }
};

// Every box's screen rectangle, with nothing moved since the last time.
void BM_DeepUiScreenRects(benchmark::State& state) {
    DeepUi ui(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ui.SumOfScreenRects());
    state.counters["boxes"] = static_cast<double>(ui.boxes.size());
}
BENCHMARK(BM_DeepUiScreenRects)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// The same after the topmost box moved: everything below has moved with it.
void BM_DeepUiScreenRectsAfterTheTopMoved(benchmark::State& state) {
    DeepUi ui(static_cast<int>(state.range(0)));
    RectTransform& top = *ui.top->Rect();
    float x = 0;
    for (auto _ : state) {
        x = x > 100 ? 0 : x + 1;
        top.SetAnchoredPosition({x, 12});
        benchmark::DoNotOptimize(ui.SumOfScreenRects());
    }
}
BENCHMARK(BM_DeepUiScreenRectsAfterTheTopMoved)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// Every object's world position, with nothing moved since the last time, and after the top
// moved.
void BM_DeepWorldPositions(benchmark::State& state) {
    DeepUi ui(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ui.SumOfWorldPositions());
}
BENCHMARK(BM_DeepWorldPositions)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_DeepWorldPositionsAfterTheTopMoved(benchmark::State& state) {
    DeepUi ui(static_cast<int>(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        x = x > 100 ? 0 : x + 1;
        ui.top->SetPosition({x, 0, 0});
        benchmark::DoNotOptimize(ui.SumOfWorldPositions());
    }
}
BENCHMARK(BM_DeepWorldPositionsAfterTheTopMoved)->Arg(16)->Unit(benchmark::kMicrosecond);

// The screen rectangle of every rectangle of the main scene, asked one by one as components
// ask them (the scroll views, the list culling, the script runner's taps).
void BM_MainSceneEveryScreenRect(benchmark::State& state) {
    bench::Game game;
    if (!game.Ready()) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    const std::vector<Component*>& rects = game.GetScene().ComponentsOfType<RectTransform>();
    for (auto _ : state) {
        float sum = 0;
        for (const Component* c : rects) {
            const Rect r = static_cast<const RectTransform*>(c)->ScreenRect();
            sum += r.x + r.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rectangles"] = static_cast<double>(rects.size());
}
BENCHMARK(BM_MainSceneEveryScreenRect)->Unit(benchmark::kMicrosecond);

// Ten points spread over the screen, where fingers might land.
std::vector<Vec2> TenPoints() {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i)
        points.push_back({108.0f + 86.0f * static_cast<float>(i), 200.0f + 160.0f * i});
    return points;
}

// The UI under each of ten fingers on the main screen, one search each.
void BM_MainScenePointerSearch(benchmark::State& state) {
    bench::Game game;
    if (!game.Ready()) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    const std::vector<Vec2> points = TenPoints();
    for (auto _ : state)
        for (const Vec2& p : points) benchmark::DoNotOptimize(UiRaycast(game.GetScene(), p));
}
BENCHMARK(BM_MainScenePointerSearch)->Unit(benchmark::kMicrosecond);

// The same over the open shop list, at every catalogue size.
void BM_ShopPointerSearch(benchmark::State& state) {
    bench::Game game({.players = static_cast<int>(state.range(0))});
    if (!game.Ready()) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    game.OpenShop();
    const std::vector<Vec2> points = TenPoints();
    for (auto _ : state)
        for (const Vec2& p : points) benchmark::DoNotOptimize(UiRaycast(game.GetScene(), p));
}
BENCHMARK(BM_ShopPointerSearch)->Apply(bench::AtEveryCatalogueSize)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
