/*
 * Tests the scene loader on JSON files in the fixtures folder. The suite first registers the
 * component and asset types that the files name. Each test then loads a file into the fixture's
 * scene, asset library and content record, and looks up objects by path and assets by id to
 * compare them with what the file says. Files with errors run through one parameterised test that
 * compares the whole error line. The last tests use the asset library and the path lookup
 * directly, without loading a scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/ScenePath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"

namespace {

using namespace engine;

// A data asset made for these tests; `partner` names another item.
struct TestItem {
    // These defaults stand for a member that a data file leaves out.
    int power = 0;
    std::string title;
    // Points at another item and does not own it. A data file gives the other item's id, and
    // loading turns it into this address.
    const TestItem* partner = nullptr;
    // Ties the names written in data files to the members. A name missing here is an error in a
    // file, not something passed over.
    static void Describe(Fields<TestItem>& f) {
        f.Value("power", &TestItem::power);
        f.Value("title", &TestItem::title);
        f.Asset("partner", &TestItem::partner);
    }
};

// A component with one field of each kind a scene file fills.
class Probe : public Component {
  public:
    int count = 0;
    std::string label;
    // Written in a scene file as an object's path and turned into a pointer by the loader. The
    // scene owns the object.
    SceneObject* buddy = nullptr;
    // Also written as an object's path, but it points at the Probe on that object and not at the
    // object itself.
    Probe* peer = nullptr;
    const TestItem* item = nullptr;
    // Filled from ids, in the order the file lists them, or from a named list of the scene.
    std::vector<const TestItem*> items;
    std::vector<SceneObject*> marks;
    // Keeps the path as the file writes it. The folder given in Describe is used to find the file
    // but is not added to the value.
    std::string picture;
    std::vector<std::string> pictures;
    // The default lies below the smallest value a file may write, so a test can tell a loaded 1
    // from a field that was never filled.
    int squad = 0;
    // The names here are also the ones that appear in error places, such as
    // /components/Probe/squad. Renaming one breaks the fixture files and the expected errors
    // together.
    static void Describe(Fields<Probe>& f) {
        f.Value("count", &Probe::count);
        f.Value("label", &Probe::label);
        f.Ref("buddy", &Probe::buddy);
        f.Ref("peer", &Probe::peer);
        f.Asset("item", &Probe::item);
        f.Assets("items", &Probe::items);
        // The same call as for a single object, here with a vector: the file gives a list of
        // paths.
        f.Ref("marks", &Probe::marks);
        f.File("picture", &Probe::picture, "scenes/good");
        // Each entry is checked for itself, and an error names its index, counted from 0:
        // /pictures/1 is the second.
        f.Files("pictures", &Probe::pictures, "scenes/good");
        f.IntAtLeast("squad", &Probe::squad, 1);
    }
};

class SceneLoaderTest : public ::testing::Test {
  protected:
    // Runs once for each test suite, and BadSceneTest inherits it, so one run of the program can
    // register the same types more than once. Registering must therefore bear repetition. It must
    // also come before any load, as a file's type names are looked up in the registry.
    static void SetUpTestSuite() {
        RegisterUiComponents();
        TypeRegistry::Get().RegisterComponent<Probe>("Probe");
        TypeRegistry::Get().RegisterAsset<TestItem>("TestItem");
    }

    // Loads a file, named relative to the fixtures folder, into the members below. GoogleTest
    // makes a new fixture object for each test, so every test starts with an empty scene and
    // library.
    LoadResult Load(const std::string& file) {
        return LoadScene(scene, PT_FIXTURES_DIR, file, assets, loaded);
    }

    // Must stay above the scene, which is constructed with it.
    ManualClock clock;
    Scene scene{clock};
    AssetLibrary assets;
    // Collects what a scene file brings besides objects and assets: text sheets, whether it sets a
    // camera, and the files that were read.
    LoadedContent loaded;
};

TEST_F(SceneLoaderTest, GoodSceneBuildsObjectsComponentsReferencesAndIncludes) {
    const LoadResult result = Load("scenes/good/main.json");
    ASSERT_TRUE(result.Ok()) << result.error;

    SceneObject* world = scene.Find("World");
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->Tag(), "Stadium");
    EXPECT_EQ(world->Position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(world->Scale(), (Vec3{2, 2, 2}));
    EXPECT_FLOAT_EQ(world->Rotation(), 45);
    // Components keep the file's order.
    ASSERT_EQ(world->Components().size(), 2u);
    // Components are held by their base type, so the cast both checks the kind at this place and
    // gives access to the fields.
    auto* probe = dynamic_cast<Probe*>(world->Components()[0].get());
    ASSERT_NE(probe, nullptr);
    EXPECT_NE(dynamic_cast<Text*>(world->Components()[1].get()), nullptr);
    // A loaded component knows its registered type, the same entry that the registry finds by
    // name.
    EXPECT_EQ(probe->Type(), TypeRegistry::Get().Find("Probe"));
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->squad, 1) << "the smallest allowed value loads";
    EXPECT_EQ(probe->label, "pitch");
    EXPECT_EQ(probe->picture, "items.json");
    // The values stay bare names, without the "scenes/good" folder they were looked up in.
    EXPECT_EQ(probe->pictures, (std::vector<std::string>{"items.json", "panel.json"}));

    // A reference to an object made later in the file, and one to a component by "**/".
    SceneObject* label = scene.Find("Canvas/Panel/Label");
    // Checked before the comparison with buddy, since two null pointers would be equal and hide a
    // missing object.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(probe->buddy, label);
    SceneObject* keeper = scene.Find("World/Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_FALSE(keeper->ActiveSelf());
    // The keeper is inactive, yet both the path lookup and the reference find it.
    EXPECT_EQ(probe->peer, keeper->Get<Probe>());
    // A reference may also point upwards, here from the child back to its parent, so the two
    // objects refer to each other.
    EXPECT_EQ(keeper->Get<Probe>()->buddy, world);

    // Data assets by id, with a reference between two items of the same file.
    const TestItem* striker = assets.Find<TestItem>("striker");
    const TestItem* goalkeeper = assets.Find<TestItem>("keeper");
    ASSERT_NE(striker, nullptr);
    ASSERT_NE(goalkeeper, nullptr);
    EXPECT_EQ(striker->power, 9);
    EXPECT_EQ(striker->title, "Nine");
    // Compared by address: the partner is the very item in the library and not a copy with the
    // same values.
    EXPECT_EQ(striker->partner, goalkeeper);
    EXPECT_EQ(probe->item, striker);
    EXPECT_EQ(probe->items, (std::vector<const TestItem*>{goalkeeper, striker}));
    EXPECT_EQ(assets.All<TestItem>(), (std::vector<const TestItem*>{goalkeeper, striker}));
    // The way back from an item's address to the id it was loaded under.
    EXPECT_EQ(assets.IdOf(striker), "striker");

    // The include entry renames the included object, hides it and overrides one member of
    // its rectangle; the rest of the rectangle comes from the included file.
    SceneObject* panel = scene.Find("Canvas/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    auto* panelRect = panel->Get<RectTransform>();
    ASSERT_NE(panelRect, nullptr);
    // The rectangle stays the first component after the override too, so the include entry changed
    // it in place and added no second one.
    EXPECT_EQ(panel->Components()[0].get(), panelRect);
    EXPECT_EQ(panelRect->AnchorMin(), (Vec2{0.25f, 0.5f}));
    EXPECT_EQ(panelRect->SizeDelta(), (Vec2{300, 200}));
    ASSERT_NE(label->Get<Text>(), nullptr);
    EXPECT_EQ(label->Get<Text>()->text, "Hello");
    // The rectangle comes before the components the file lists.
    SceneObject* canvas = scene.Find("Canvas");
    ASSERT_EQ(canvas->Components().size(), 2u);
    EXPECT_NE(dynamic_cast<RectTransform*>(canvas->Components()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<Canvas*>(canvas->Components()[1].get()), nullptr);
    EXPECT_EQ(canvas->Get<RectTransform>()->AnchorMax(), (Vec2{1, 1}));

    // What the scene brings besides objects.
    EXPECT_EQ(loaded.localisationSheets, std::vector<std::string>{"scenes/good/texts.csv"});
    // Checked first, because the main camera exists even when a scene file says nothing about it.
    ASSERT_TRUE(loaded.hasCamera);
    EXPECT_EQ(scene.MainCamera().position, (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(scene.MainCamera().halfHeight, 8);
    // The scene file comes first, then its data file and the included panel. items.json is listed
    // once, although a picture field names it as well.
    EXPECT_EQ(loaded.files,
              (std::vector<std::string>{"scenes/good/main.json", "scenes/good/items.json",
                                        "scenes/good/panel.json"}));
}

// The names of an object's children, in order.
std::vector<std::string> ChildNames(const SceneObject& o) {
    std::vector<std::string> names;
    // Comparing the full list of names catches an extra or misplaced child, which looking up
    // single paths would miss.
    for (const auto& c : o.Children()) names.push_back(c->Name());
    return names;
}

TEST_F(SceneLoaderTest, TemplatesAreWrittenOnceAndUsedByNameWithOverrides) {
    const LoadResult result = Load("scenes/good/templates.json");
    ASSERT_TRUE(result.Ok()) << result.error;
    // The templates are no objects of their own.
    EXPECT_EQ(ChildNames(scene.Root()), std::vector<std::string>{"Shelf"});
    SceneObject& shelf = *scene.Find("Shelf");
    EXPECT_EQ(ChildNames(shelf),
              (std::vector<std::string>{"Anchor", "Card", "Other", "Wide", "Window"}));

    // As written: its references are its own parts, relative to the card.
    SceneObject* card = scene.Find("Shelf/Card");
    ASSERT_NE(card, nullptr);
    const Probe* probe = card->Get<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 1);
    EXPECT_EQ(probe->label, "card");
    EXPECT_EQ(probe->buddy, scene.Find("Shelf/Card/Label"));
    // The three marks cover the ways a relative path can go: to the card itself, down to its own
    // label, and out to Anchor, which stands beside it.
    EXPECT_EQ(probe->marks, (std::vector<SceneObject*>{card, scene.Find("Shelf/Card/Label"),
                                                       scene.Find("Shelf/Anchor")}));
    EXPECT_EQ(ChildNames(*card), (std::vector<std::string>{"Label", "Badge"}));
    EXPECT_FALSE(scene.Find("Shelf/Card/Badge")->ActiveSelf());

    // Renamed, one field changed and the others kept, a component added, a child changed by
    // its name and one added after the template's.
    SceneObject* other = scene.Find("Shelf/Other");
    ASSERT_NE(other, nullptr);
    const Probe* changed = other->Get<Probe>();
    EXPECT_EQ(changed->label, "other");
    // The use changed only the label; the count of 1 is the template's.
    EXPECT_EQ(changed->count, 1);
    EXPECT_EQ(changed->buddy, scene.Find("Shelf/Other/Label")) << "its own label, not the card's";
    ASSERT_NE(other->Get<Text>(), nullptr);
    EXPECT_EQ(other->Get<Text>()->text, "added");
    // The template's children keep their order, and the child that only this use has comes last.
    EXPECT_EQ(ChildNames(*other), (std::vector<std::string>{"Label", "Badge", "Extra"}));
    const Text* label = scene.Find("Shelf/Other/Label")->Get<Text>();
    EXPECT_EQ(label->text, "Changed");
    EXPECT_FLOAT_EQ(label->fontSize, 20) << "the template's other fields stay";
    EXPECT_EQ(scene.Find("Shelf/Card/Label")->Get<Text>()->text, "Name")
        << "a use changes only its own copy";

    // A template made from another, and each rectangle laid over the one below.
    SceneObject* wide = scene.Find("Shelf/Wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_FALSE(wide->ActiveSelf());
    // Only the width differs from the card's 100 by 50, checked next; the height agrees through
    // both layers.
    EXPECT_EQ(wide->Get<RectTransform>()->SizeDelta(), (Vec2{200, 50}));
    EXPECT_EQ(card->Get<RectTransform>()->SizeDelta(), (Vec2{100, 50}));
    // References are resolved for each copy, also through two levels of templates, so Wide finds
    // the label below itself.
    EXPECT_EQ(wide->Get<Probe>()->buddy, scene.Find("Shelf/Wide/Label"));

    // A template kept in a file of its own, renamed by the template and resized by the use.
    SceneObject* window = scene.Find("Shelf/Window");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Get<RectTransform>()->AnchorMin(), (Vec2{0.25f, 0.5f}));
    // The size is the use's own, while the anchor above and the label's text below come from the
    // template's file.
    EXPECT_EQ(window->Get<RectTransform>()->SizeDelta(), (Vec2{30, 40}));
    EXPECT_EQ(scene.Find("Shelf/Window/Label")->Get<Text>()->text, "Hello");
}

// Shows that a loaded scene can be started and stepped like one built in code. The panel is
// inactive in this file, and its rectangle can still be read.
TEST_F(SceneLoaderTest, StartedSceneRunsTheLoadedComponents) {
    ASSERT_TRUE(Load("scenes/good/main.json").Ok());
    scene.Start();
    scene.Step(1.0 / 60);
    // The panel's rectangle resolves inside the full-screen canvas.
    const Rect r = scene.Find("Canvas/Panel")->Get<RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(r.width, 300);
    EXPECT_FLOAT_EQ(r.height, 200);
    // The panel is centred on its anchor: a quarter of 1080 is 270 across, and half of 1920 is 960
    // down.
    EXPECT_FLOAT_EQ(r.Center().x, 1080 * 0.25f);
    EXPECT_FLOAT_EQ(r.Center().y, 1920 * 0.5f);
}

TEST_F(SceneLoaderTest, NamedListsAreWrittenOnceAndTakenByEveryFieldThatNamesThem) {
    const LoadResult result = Load("scenes/good/lists.json");
    ASSERT_TRUE(result.Ok()) << result.error;
    const TestItem* keeper = assets.Find<TestItem>("keeper");
    const TestItem* striker = assets.Find<TestItem>("striker");
    SceneObject* left = scene.Find("Marks/Left");
    SceneObject* right = scene.Find("Marks/Right");
    // All four must exist before the lists are compared, as a null here would match a null in a
    // list and let the test pass wrongly.
    ASSERT_TRUE(keeper && striker && left && right);
    // Both holders get the same lists: the items of a data file in its order, and a list of
    // object paths; a field may still be written out in place.
    for (const char* path : {"First", "Second"}) {
        // Both objects name the same lists, and each must get them in full and in order. The path
        // is added to the messages to tell which one failed.
        const auto* probe = scene.Find(path)->Get<Probe>();
        ASSERT_NE(probe, nullptr) << path;
        EXPECT_EQ(probe->items, (std::vector<const TestItem*>{keeper, striker})) << path;
        EXPECT_EQ(probe->marks, (std::vector<SceneObject*>{left, right})) << path;
    }
    // Third writes its items in place and gets just that one, so the scene's named list does not
    // leak into it.
    EXPECT_EQ(scene.Find("Third")->Get<Probe>()->items, (std::vector<const TestItem*>{striker}));
}

// One failing file, relative to the fixtures folder, and the complete error line it must give. The
// members are plain pointers, which is enough because the cases are string literals that last as
// long as the program.
struct BadCase {
    const char* file;
    const char* error;
};

// Takes the registration and the empty scene from SceneLoaderTest and adds the case as its
// parameter, so each bad file becomes a test of its own with fresh state.
class BadSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneTest, StopsWithOneLine) {
    const LoadResult result = Load(GetParam().file);
    EXPECT_FALSE(result.Ok());
    // The whole line must match, so a changed wording in the loader has to be changed in the list
    // of cases as well.
    EXPECT_EQ(result.error, GetParam().error);
}

// An error reads: file, place in it, reason. Places count from 0, so /objects/1 is the second
// object. The file named is the one that holds the mistake, not always the one loaded:
// include_error.json is reported as panel_bad.json. A cycle is reported where it closes:
// include_cycle.json takes in loop_a, which takes in loop_b, whose include of loop_a is the error,
// and the message shows that chain.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSceneTest,
    ::testing::Values(
        BadCase{"scenes/bad/broken_json.json",
                "scenes/bad/broken_json.json: line 3, column 18: syntax error while parsing "
                "object key - unexpected ','; expected string literal"},
        BadCase{"scenes/bad/unknown_component.json",
                "scenes/bad/unknown_component.json: /objects/0/components/Wobble: unknown "
                "component type \"Wobble\""},
        BadCase{"scenes/bad/unknown_field.json",
                "scenes/bad/unknown_field.json: /objects/0/components/Probe/colour: unknown "
                "field \"colour\" of Probe"},
        BadCase{"scenes/bad/wrong_type.json",
                "scenes/bad/wrong_type.json: /objects/0/components/Probe/count: expected an "
                "integer"},
        BadCase{"scenes/bad/below_minimum.json",
                "scenes/bad/below_minimum.json: /objects/0/components/Probe/squad: expected an "
                "integer of at least 1, found 0"},
        BadCase{"scenes/bad/no_object.json",
                "scenes/bad/no_object.json: /objects/1/components/Probe/buddy: no object at "
                "path \"Canvas/Nowhere\""},
        BadCase{"scenes/bad/ambiguous_path.json",
                "scenes/bad/ambiguous_path.json: /objects/1/components/Probe/buddy: "
                "\"**/Label\" names 2 objects, not one"},
        BadCase{"scenes/bad/missing_sprite.json",
                "scenes/bad/missing_sprite.json: /objects/0/children/0/components/Image/sprite: "
                "missing file \"sprites/ui/x.svg\""},
        BadCase{"scenes/bad/missing_listed_file.json",
                "scenes/bad/missing_listed_file.json: /objects/0/components/Probe/pictures/1: "
                "missing file \"scenes/good/nowhere.json\""},
        BadCase{"scenes/bad/empty_listed_file.json",
                "scenes/bad/empty_listed_file.json: /objects/0/components/Probe/pictures/0: "
                "expected a file path"},
        BadCase{"scenes/bad/missing_asset.json",
                "scenes/bad/missing_asset.json: /objects/0/components/Probe/items/1: no "
                "TestItem with id \"libero\""},
        BadCase{"scenes/bad/include_cycle.json",
                "scenes/bad/loop_b.json: /children/0/include: include cycle: "
                "scenes/bad/include_cycle.json -> scenes/bad/loop_a.json -> "
                "scenes/bad/loop_b.json -> scenes/bad/loop_a.json"},
        BadCase{"scenes/bad/missing_include.json",
                "scenes/bad/missing_include.json: /objects/0/include: missing file "
                "\"scenes/bad/nowhere.json\""},
        BadCase{"scenes/bad/include_error.json",
                "scenes/bad/panel_bad.json: /components/Probe/size: unknown field \"size\" of "
                "Probe"},
        BadCase{"scenes/bad/bad_asset_file.json",
                "scenes/bad/items_bad.json: /items/1/power: expected an integer"},
        BadCase{"scenes/bad/missing_name.json",
                "scenes/bad/missing_name.json: /objects/0: missing \"name\""},
        BadCase{"scenes/bad/unknown_member.json",
                "scenes/bad/unknown_member.json: /objects/0/colour: unknown member \"colour\" "
                "of an object"},
        BadCase{"scenes/bad/unknown_list.json",
                "scenes/bad/unknown_list.json: /objects/0/components/Probe/items/list: no list "
                "\"squad\" in the scene's lists"},
        BadCase{"scenes/bad/list_not_an_asset_file.json",
                "scenes/bad/list_not_an_asset_file.json: /lists/squad/itemsOf: "
                "\"scenes/good/items.json\" is not one of the scene's asset files"},
        BadCase{"scenes/bad/list_of_the_wrong_kind.json",
                "scenes/bad/list_of_the_wrong_kind.json: /lists/squad: expected an array or "
                "{\"itemsOf\": \"<data file>\"}"},
        BadCase{"scenes/bad/list_with_a_bad_entry.json",
                "scenes/bad/list_with_a_bad_entry.json: /objects/0/components/Probe/items/1: no "
                "TestItem with id \"libero\""},
        BadCase{"scenes/bad/template_unknown.json",
                "scenes/bad/template_unknown.json: /objects/0/template: no template \"cards\" "
                "in the scene's templates"},
        BadCase{"scenes/bad/template_cycle.json",
                "scenes/bad/template_cycle.json: /templates/b/template: template cycle: a -> b "
                "-> a"},
        BadCase{"scenes/bad/template_unknown_member.json",
                "scenes/bad/template_unknown_member.json: /objects/0/colour: unknown member "
                "\"colour\" of a template use"},
        BadCase{"scenes/bad/template_override_wrong_type.json",
                "scenes/bad/template_override_wrong_type.json: "
                "/objects/0/components/Probe/count: expected an integer"},
        BadCase{"scenes/bad/template_child_as_include.json",
                "scenes/bad/template_child_as_include.json: /objects/0/children/0: \"Label\" "
                "is a child already: it is changed by its name, without an include or a "
                "template"},
        BadCase{"scenes/bad/template_not_an_object.json",
                "scenes/bad/template_not_an_object.json: /templates/card: expected an object"},
        BadCase{"scenes/bad/relative_past_the_top.json",
                "scenes/bad/relative_past_the_top.json: /objects/0/components/Probe/buddy: no "
                "object at path \"../B\""},
        BadCase{"scenes/bad/dot_name.json",
                "scenes/bad/dot_name.json: /objects/0/name: expected a non-empty name without "
                "'/', other than . and .."},
        BadCase{"scenes/bad/absent.json",
                "scenes/bad/absent.json: /: missing file \"scenes/bad/absent.json\""}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
        // Names each test after its file, so a failure tells which one broke. no_object.json
        // becomes noXobject, since GoogleTest advises against underscores in test names. Names
        // must be unique within the suite, so two cases may not share a file stem, even in
        // different folders.
        std::string name = std::filesystem::path(info.param.file).stem().string();
        for (char& c : name)
            if (c == '_') c = 'X';
        return name;
    });

TEST_F(SceneLoaderTest, AssetFileWithAnErrorKeepsNothing) {
    // LoadFile returns the error text, empty on success, so a non-empty answer is the failure
    // expected here.
    EXPECT_FALSE(assets.LoadFile(PT_FIXTURES_DIR, "scenes/bad/items_bad.json").empty());
    EXPECT_EQ(assets.Find<TestItem>("a"), nullptr);
    // The mistake is in the file's second item, yet the library holds nothing at all: a file is
    // taken whole or not at all.
    EXPECT_EQ(assets.Count(), 0u);
    // The same file loads once, even when two scenes list it.
    EXPECT_EQ(assets.LoadFile(PT_FIXTURES_DIR, "scenes/good/items.json"), "");
    // The second load reports success and adds nothing, so the count stays at 2. The failed load
    // before did not spoil the library for later files.
    EXPECT_EQ(assets.LoadFile(PT_FIXTURES_DIR, "scenes/good/items.json"), "");
    EXPECT_EQ(assets.Count(), 2u);
}

TEST(ScenePathTest, CountsTheObjectsADeepPathNames) {
    // Comes before the scene, which is built on it.
    ManualClock clock;
    Scene scene{clock};
    SceneObject& a = scene.CreateObject("A");
    scene.CreateObject("Label", &a);
    SceneObject& b = scene.CreateObject("B");
    SceneObject& only = scene.CreateObject("Only", &b);
    scene.CreateObject("Label", &b);

    const PathLookup deep = LookUpPath(scene, "**/Label");
    // With two matches no object is returned, not even the first, so a caller cannot pick one by
    // chance. The count tells this case from a path that names nothing.
    EXPECT_EQ(deep.object, nullptr);
    EXPECT_EQ(deep.matches, 2);
    EXPECT_EQ(DescribeFailedLookup("**/Label", deep), "\"**/Label\" names 2 objects, not one");
    // A deep path with a single match gives the same object as the full path on the next line.
    EXPECT_EQ(LookUpPath(scene, "**/Only").object, &only);
    EXPECT_EQ(LookUpPath(scene, "B/Only").object, &only);
    const PathLookup none = LookUpPath(scene, "B/Nothing");
    EXPECT_EQ(none.object, nullptr);
    // The same function describes both failures and chooses the wording by the lookup's result:
    // nothing found here, too many found above.
    EXPECT_EQ(DescribeFailedLookup("B/Nothing", none), "no object at \"B/Nothing\"");
    // An empty path names nothing; it does not stand for the scene's root.
    EXPECT_EQ(LookUpPath(scene, "").object, nullptr);
}

}  // namespace
