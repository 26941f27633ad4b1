/*
 * Checks that UI components can be built from JSON through the type registry, as authored scenes
 * need. Load looks a type up by name, makes a bare component and fills its fields, resolving
 * object paths against the test scene. One test feeds it well-formed fields for a list of types
 * and expects no error; the other feeds it bad values and compares the exact message.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using engine::testing::SceneLoadContext;
using engine::testing::UiTestScene;

namespace {
// Owns a component that is attached to no object. An empty error means success; where is filled by
// LoadFields and is printed to help place a failure.
struct Loaded {
    std::unique_ptr<Component> component;
    std::string error;
    std::string where;
};

// Fields that name objects end up as pointers into the scene of ui, so ui has to outlive the
// result.
Loaded Load(UiTestScene& ui, const std::string& typeName, const nlohmann::json& j) {
    Loaded out;
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    // A type can be registered without being a component, so finding the name is not enough before
    // makeComponent is called.
    if (!type || !type->isComponent) {
        out.error = "not registered";
        return out;
    }
    out.component = type->makeComponent();
    SceneLoadContext ctx(ui.scene);
    out.error = LoadFields(type->fields, j, out.component.get(), ctx, out.where, typeName);
    return out;
}
}  // namespace

TEST(UiRegistration, EveryWidgetLoadsAllItsFieldsByMemberName) {
    UiTestScene ui;
    // The objects behind "Canvas/Fill" and "Canvas/Art" must exist before any loading, because
    // paths are looked up while the fields are read. Art also needs its Image, since a Button's
    // targetGraphic is refused on an object without one.
    RectTransform& fill = ui.Box("Fill", ui.canvas, {});
    SceneObject& art = ui.scene.CreateObject("Art", &ui.canvas);
    art.Add<Image>();
    // The keys must match the registered field names exactly, as an unknown one is an error. Empty
    // values are spelled json::object() and json::array() because plain empty braces would give a
    // JSON null.
    const std::pair<const char*, nlohmann::json> authored[] = {
        {"RectTransform",
         {{"anchorMin", {0, 0}},
          {"anchorMax", {1, 1}},
          {"pivot", {0, 1}},
          {"anchoredPosition", {3, 4}},
          {"sizeDelta", {-10, -20}}}},
        {"Canvas", {{"sortOrder", 2}}},
        {"SpriteRenderer",
         {{"sprite", ""}, {"color", "#ff0000"}, {"size", {2, 3}}, {"sortingOrder", 1}}},
        {"Text",
         {{"text", "Gold"},
          {"fontSize", 36},
          {"color", "#112233"},
          {"alignment", "BottomRight"},
          {"wrap", false},
          {"richText", false},
          {"bold", false},
          {"raycastTarget", true}}},
        {"Image",
         {{"sprite", ""},
          {"color", "#ffffff80"},
          {"preserveAspect", true},
          {"raycastTarget", false},
          {"slice", 12},
          {"cornerRadius", 8}}},
        {"Button",
         {{"interactable", false},
          {"targetGraphic", "Canvas/Art"},
          {"normalColor", "#ffffff"},
          {"pressedColor", "#cccccc"},
          {"disabledColor", "#99999999"},
          {"onClickCalls", nlohmann::json::array()}}},
        {"Slider",
         {{"minValue", 0},
          {"maxValue", 1000},
          {"wholeNumbers", true},
          {"interactable", false},
          {"fillRect", "Canvas/Fill"},
          {"handleRect", nullptr},
          {"value", 20}}},
        {"CanvasGroup", {{"alpha", 0.5}, {"interactable", false}, {"blocksRaycasts", false}}},
        {"RectMask", nlohmann::json::object()},
        {"ScrollView", {{"content", "Canvas/Fill"}, {"horizontal", true}, {"vertical", false}}},
        {"LayoutGroup",
         {{"kind", "Grid"},
          {"paddingLeft", 1},
          {"paddingRight", 2},
          {"paddingTop", 3},
          {"paddingBottom", 4},
          {"spacing", {5, 6}},
          {"cellSize", {70, 80}},
          {"columns", 3},
          {"fitContent", true},
          {"centerChildren", false}}},
        {"Animator",
         {{"target", "Canvas/Art"},
          {"states",
           {{{"name", "Open"},
             {"fromScale", {0, 0, 1}},
             {"toScale", {1, 1, 1}},
             {"duration", 0.3},
             {"ease", "InOutSine"},
             {"activeAtStart", true},
             {"activeAtEnd", true}}}}}},
        {"LocalizedText", {{"key", "menu.play"}}},
    };
    for (const auto& [name, j] : authored) {
        SCOPED_TRACE(name);
        const Loaded l = Load(ui, name, j);
        EXPECT_EQ(l.error, "") << l.where;
    }

    // The entries are picked by position: 3 is Text, 6 is Slider and 10 is LayoutGroup. Adding a
    // type higher up in the list shifts these numbers. An empty error alone does not show that a
    // value arrived, so a few are read back here.
    Loaded loadedText = Load(ui, "Text", authored[3].second);
    auto* text = dynamic_cast<Text*>(loadedText.component.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->alignment, TextAlign::BottomRight);
    Loaded slider = Load(ui, "Slider", authored[6].second);
    auto* s = dynamic_cast<Slider*>(slider.component.get());
    ASSERT_NE(s, nullptr);
    // The path was turned into the RectTransform of that very object, not a copy.
    EXPECT_EQ(s->fillRect, &fill);
    EXPECT_FLOAT_EQ(s->Value(), 20);
    Loaded layout = Load(ui, "LayoutGroup", authored[10].second);
    EXPECT_EQ(dynamic_cast<LayoutGroup*>(layout.component.get())->kind, LayoutKind::Grid);
}

TEST(UiRegistration, BadAuthoredValuesAreRefusedWithTheReason) {
    UiTestScene ui;
    // This object exists but has no Image, so the Button case gets past the path lookup and fails
    // on the component.
    ui.scene.CreateObject("Plain", &ui.canvas);
    // The messages are compared word for word. Those for enums list the accepted names in order,
    // so adding an alignment or a layout kind means updating the text here. The sprite case shows
    // that sprite paths are taken relative to the sprites folder.
    const struct {
        const char* type;
        nlohmann::json fields;
        const char* error;
    } cases[] = {
        {"Text",
         {{"alignment", "Middle"}},
         "expected one of: TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, "
         "BottomRight"},
        {"LayoutGroup", {{"kind", "Diagonal"}}, "expected one of: Vertical, Horizontal, Grid"},
        {"Image", {{"sprite", "ui/missing.svg"}}, "missing file \"sprites/ui/missing.svg\""},
        {"Button",
         {{"targetGraphic", "Canvas/Plain"}},
         "the object at \"Canvas/Plain\" has no Image"},
        {"Image", {{"colour", "#ffffff"}}, "unknown field \"colour\" of Image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Load(ui, c.type, c.fields).error, c.error);
    }
}
