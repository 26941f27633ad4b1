/*
 * Checks that a slider keeps its value within its range, shows it through the anchors of its fill
 * and handle, and tells listeners about real changes only. Values come in through SetValue,
 * SetValueWithoutNotify or authored JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using engine::testing::SceneLoadContext;
using engine::testing::UiTestScene;

namespace {
// normalized is (expected - minValue) / (maxValue - minValue), so 250 in 100 to 300 gives 150 /
// 200 = 0.75. An empty range gives 0.
struct ClampCase {
    const char* name;
    float minValue, maxValue;
    bool wholeNumbers;
    float input;
    float expected;
    float normalized;
};
}  // namespace

TEST(Slider, SetValueClampsRoundsAndPlacesTheFillAndHandle) {
    // Rounding comes before clamping: 10.6 becomes 11 and is then held at 10. Halves go to the
    // even neighbour, so 2.5 gives 2 where rounding up would give 3. A NaN needs its own case
    // because it compares false with both limits.
    const ClampCase cases[] = {
        {"inside", 0, 10, false, 2.5f, 2.5f, 0.25f},
        {"below", 0, 10, false, -3, 0, 0},
        {"above", 0, 10, false, 12, 10, 1},
        {"not a number goes to the minimum", 2, 10, false, std::nanf(""), 2, 0},
        {"shifted range", 100, 300, false, 250, 250, 0.75f},
        {"whole numbers round down", 0, 10, true, 2.4f, 2, 0.2f},
        {"whole numbers round up", 0, 10, true, 2.6f, 3, 0.3f},
        {"a half goes to the even neighbour", 0, 10, true, 2.5f, 2, 0.2f},
        {"the other half too", 0, 10, true, 3.5f, 4, 0.4f},
        {"whole numbers then clamp", 0, 10, true, 10.6f, 10, 1},
        {"empty range", 5, 5, false, 7, 5, 0},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene ui;
        RectTransform& fill = ui.Box("Fill", ui.canvas, {0, 0, 0, 0});
        // The starting anchors differ from anything the slider writes, so the checks can tell what
        // it sets on x from what it must leave alone on y.
        fill.SetAnchorMin({0.3f, 0.2f});
        fill.SetAnchorMax({0.9f, 0.8f});
        RectTransform& handle = ui.Box("Handle", ui.canvas, {0, 0, 20, 20});
        Slider& s = ui.scene.CreateObject("Bar", &ui.canvas).Add<Slider>();
        s.minValue = c.minValue;
        s.maxValue = c.maxValue;
        s.wholeNumbers = c.wholeNumbers;
        s.fillRect = &fill;
        s.handleRect = &handle;
        s.SetValue(c.input);
        EXPECT_FLOAT_EQ(s.Value(), c.expected);
        EXPECT_FLOAT_EQ(s.NormalizedValue(), c.normalized);
        EXPECT_EQ(fill.AnchorMin(), (Vec2{0, 0.2f})) << "the fill starts at the left edge";
        EXPECT_FLOAT_EQ(fill.AnchorMax().x, c.normalized);
        EXPECT_FLOAT_EQ(fill.AnchorMax().y, 0.8f) << "the other axis is left alone";
        // Both x anchors of the handle meet at the value, so it moves without stretching.
        EXPECT_FLOAT_EQ(handle.AnchorMin().x, c.normalized);
        EXPECT_FLOAT_EQ(handle.AnchorMax().x, c.normalized);
    }
}

TEST(Slider, ValueChangedIsRaisedOnlyWhenTheValueChanges) {
    UiTestScene ui;
    Slider& s = ui.scene.CreateObject("Bar", &ui.canvas).Add<Slider>();
    s.maxValue = 10;
    std::vector<float> heard;
    Connection c = s.onValueChanged.Add([&](float v) { heard.push_back(v); });
    s.SetValue(4);
    s.SetValue(4);
    // 12 is held at 10, and listeners hear the clamped value, not the one passed in.
    s.SetValue(12);
    s.SetValue(15);  // still the maximum: no change
    s.SetValueWithoutNotify(1);
    // The silent call already stored 1, so setting it again is no change and raises nothing.
    s.SetValue(1);
    EXPECT_EQ(heard, (std::vector<float>{4, 10}));
    EXPECT_FLOAT_EQ(s.Value(), 1);
}

TEST(Slider, AuthoredValueIsClampedWhenCreated) {
    UiTestScene ui;
    Slider& s = ui.scene.CreateObject("Bar", &ui.canvas).Add<Slider>();
    SceneLoadContext ctx(ui.scene);
    const TypeInfo* type = TypeRegistry::Get().Find("Slider");
    ASSERT_NE(type, nullptr);
    std::string where;
    const nlohmann::json authored = {{"minValue", 0}, {"maxValue", 1000}, {"value", 1500}};
    // Loading here fills a component that is already attached. The authored 1500 is above the
    // maximum, and the clamped value is read once the scene has started.
    ASSERT_EQ(LoadFields(type->fields, authored, &s, ctx, where, "Slider"), "");
    ui.scene.Start();
    EXPECT_FLOAT_EQ(s.Value(), 1000);
}
