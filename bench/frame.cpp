// Drawing one frame headless at 1080 x 1920 with SDL's software renderer: a screen of 300 UI
// objects with 60 labels over a world sprite. A frame where no label changes must rasterise
// no text; the counters show rasterisations per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Taken from the path of this source file: root/bench/frame.cpp gives root/content. If the
// compiler was given a relative path, this one is relative too and depends on the working
// directory.
const std::filesystem::path kContent =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

// Both anchors and the pivot sit at the same corner, so x and y are plain offsets from the
// parent's corner and the size delta is the full size, whatever the parent measures.
RectTransform& Place(SceneObject& o, float x, float y, float w, float h) {
    auto& r = o.Add<RectTransform>();
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition({x, y});
    r.SetSizeDelta({w, h});
    return r;
}

// 60 cards of five objects each (panel, icon, label, button, shine) in a 6 x 10 grid that
// fills the screen, over the pitch.
struct Screen {
    // Declared before the scene, which is constructed with it and must not outlive it.
    ManualClock clock;
    Scene scene{clock};
    // Not owned: the components belong to the scene, and the pointers hold because no card is
    // removed. They stand in card order.
    std::vector<Text*> labels;

    Screen() {
        SceneObject& pitch = scene.CreateObject("Pitch");
        auto& sprite = pitch.Add<SpriteRenderer>();
        sprite.sprite = "pitch/pitch.svg";
        sprite.size = {5.6f, 10};
        SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.Add<RectTransform>();
        canvas.Add<Canvas>();
        for (int i = 0; i < 60; ++i) {
            const float x = static_cast<float>(i % 6) * 180 + 5;
            // Integer division gives the row and the remainder gives the column: card 13 is in
            // column 1, row 2, at (185, 385). Six steps of 180 span the width of 1080, and ten of
            // 190 span 1900 of the height.
            const float y = static_cast<float>(i / 6) * 190 + 5;
            SceneObject& card = scene.CreateObject("Card", &canvas);
            Place(card, x, y, 170, 180);
            auto& panel = card.Add<Image>();
            panel.color = {0.1f, 0.15f, 0.3f, 0.9f};
            panel.cornerRadius = 16;

            SceneObject& icon = scene.CreateObject("Icon", &card);
            Place(icon, 45, 8, 80, 80);
            icon.Add<Image>().sprite = "ui/icon-gold.svg";

            SceneObject& label = scene.CreateObject("Label", &card);
            Place(label, 5, 90, 160, 50);
            auto& text = label.Add<Text>();
            text.fontSize = 22;
            text.color = {1, 1, 1, 1};
            // The number differs from card to card, so no two labels start with the same text:
            // card 5 shows 1185 on its second line.
            text.text = "Oyuncu " + std::to_string(i) + "\n<color=#ffcc00>" +
                        std::to_string(1000 + i * 37) + "</color> altın";
            labels.push_back(&text);

            SceneObject& button = scene.CreateObject("Button", &card);
            Place(button, 10, 142, 150, 34);
            auto& graphic = button.Add<Image>();
            graphic.sprite = "ui/button-green.svg";
            button.Add<Button>().targetGraphic = &graphic;

            // A child of the button, not of the card, so its offset counts from the button's
            // corner.
            SceneObject& shine = scene.CreateObject("Shine", &button);
            Place(shine, 6, 3, 138, 10);
            shine.Add<Image>().color = {1, 1, 1, 0.25f};
        }
    }
};

// Returns null after logging the reason, so callers must check before drawing.
std::unique_ptr<Platform> OpenHeadless() {
    std::string error;
    auto platform = CreateHeadlessPlatform(kContent, error);
    if (!platform) Log::Error("No headless platform: {}", error);
    return platform;
}

// Draws frames where `changed` labels get a new text each frame.
void DrawFrames(benchmark::State& state, int changed) {
    auto platform = OpenHeadless();
    if (!platform) {
        state.SkipWithError("no headless platform");
        return;
    }
    Screen screen;
    Renderer& renderer = platform->GetRenderer();
    platform->Present(screen.scene);  // rasterises every sprite and label once
    // Read after the first draw, so the initial rasterisation of the labels stays out of the
    // result.
    const uint64_t before = renderer.RasterisationCount();
    int frame = 0;
    for (auto _ : state) {
        // The number rises before it is used, so a changed label never gets the text it already
        // shows. Within one frame the changed labels all get the same text.
        ++frame;
        for (int i = 0; i < changed; ++i)
            screen.labels[static_cast<size_t>(i)]->SetText("Gol " + std::to_string(frame));
        platform->Present(screen.scene);
    }
    // The difference is divided by the number of iterations: 300 rasterisations over 100 frames
    // are reported as 3.
    state.counters["text_rasterisations_per_frame"] =
        benchmark::Counter(static_cast<double>(renderer.RasterisationCount() - before),
                           benchmark::Counter::kAvgIterations);
}

void BM_FrameNoLabelChange(benchmark::State& state) {
    DrawFrames(state, 0);
}
void BM_FrameOneLabelChanges(benchmark::State& state) {
    DrawFrames(state, 1);
}
void BM_FrameEveryLabelChanges(benchmark::State& state) {
    DrawFrames(state, 60);
}

// Each repetition calls the function again and so builds a new platform and screen. Only the
// statistics over the seven runs are printed.
BENCHMARK(BM_FrameNoLabelChange)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameOneLabelChanges)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameEveryLabelChanges)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
