/*
 * Checks a scene's object tree and the life of its components, mostly by comparing a journal of
 * callbacks with the exact list expected. The fixture points the shared journal at its own vector,
 * and each Recorder that the scene creates, starts, steps or destroys appends one entry there. A
 * test builds a scene on a manual clock, adds objects, calls Start and then Step by hand. Many
 * tests clear the journal after Start or after adding, so that the final comparison covers only
 * the calls under test and their order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Global because the scene builds the components itself and hands them no journal. It is null
// between tests, and Note then writes nothing.
std::vector<std::string>* journal = nullptr;

// Writes every step of its life into the journal.
class Recorder : public Component {
  public:
    std::string label = "?";
    int frames = 0;
    static void Describe(Fields<Recorder>& f) { f.Value("label", &Recorder::label); }
    void OnCreate() override { Note("create"); }
    void OnStart() override { Note("start"); }
    void OnFrame(float) override {
        ++frames;
        Note("frame");
    }
    void OnDestroy() override { Note("destroy"); }
    void OnFocus(bool f) override { Note(f ? "focus" : "blur"); }

  private:
    void Note(const char* what) {
        // The label is read when the entry is written, so one component can appear under two
        // names: "?:create" before its label is set, "late:start" after.
        if (journal) journal->push_back(label + ":" + what);
    }
};

// Points at another object and a Recorder: the references a clone must remap.
class Linker : public Component {
  public:
    SceneObject* target = nullptr;
    Recorder* recorder = nullptr;
    int number = 0;
    static void Describe(Fields<Linker>& f) {
        // Ref marks a pointer into the scene, which a clone may have to redirect to its own copy;
        // number goes through Value and is expected to arrive unchanged.
        f.Ref("target", &Linker::target);
        f.Ref("recorder", &Linker::recorder);
        f.Value("number", &Linker::number);
    }
};

struct Registered {
    Registered() {
        TypeRegistry::Get().RegisterComponent<Recorder>("Recorder");
        TypeRegistry::Get().RegisterComponent<Linker>("Linker");
    }
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A function-local static registers the two types once per process, although SetUp runs
        // before every test.
        static Registered once;
        journal = &lines;
    }
    // The journal points at a member of the fixture, so it is cleared before the fixture goes.
    // Scenes local to a test body end earlier still, which lets their OnDestroy entries reach the
    // vector.
    void TearDown() override { journal = nullptr; }
    Recorder& AddRecorder(SceneObject& o, std::string label) {
        // The label can only be set once Add has returned. Before Start that is early enough for
        // "a:create", because OnCreate waits for Start; in a running scene OnCreate has already
        // run with "?".
        auto& r = o.Add<Recorder>();
        r.label = std::move(label);
        return r;
    }
    std::vector<std::string> lines;
    ManualClock clock;
};

}  // namespace

TEST_F(SceneTest, EveryCreateRunsBeforeAnyStartAndFramesOnlyReachActiveObjects) {
    Scene scene(clock);
    AddRecorder(scene.CreateObject("A"), "a");
    SceneObject& b = scene.CreateObject("B");
    AddRecorder(b, "b");
    b.SetActive(false);
    scene.Start();
    scene.Step(1.0 / 60);
    // B was switched off before Start and still gets its create and start entries; being inactive
    // costs it only the frame.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"a:create", "b:create", "a:start", "b:start", "a:frame"}));
}

TEST_F(SceneTest, InactiveParentHidesTheWholeSubtree) {
    Scene scene(clock);
    SceneObject& parent = scene.CreateObject("P");
    SceneObject& child = scene.CreateObject("C", &parent);
    EXPECT_TRUE(child.ActiveInHierarchy());
    parent.SetActive(false);
    // Switching the parent off leaves the child's own flag alone, so switching the parent on again
    // can restore the child.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
}

// The flag is cached: after every switch, move, clone and destruction it must still agree
// with a walk up the ancestors.
TEST_F(SceneTest, CachedActiveInHierarchyFollowsSwitchesMovesClonesAndDestruction) {
    Scene scene(clock);
    SceneObject& a = scene.CreateObject("A");
    SceneObject& b = scene.CreateObject("B", &a);
    SceneObject& c = scene.CreateObject("C", &b);
    SceneObject& d = scene.CreateObject("D");
    SceneObject& e = scene.CreateObject("E", &d);
    // Works out the answer without the cache: one switched-off or destroyed object on the way up
    // is enough to make it false.
    auto walked = [](const SceneObject& o) {
        for (const SceneObject* at = &o; at; at = at->Parent())
            if (!at->ActiveSelf() || at->Destroyed()) return false;
        return true;
    };
    struct Step {
        const char* what;
        std::function<void()> apply;
        bool a, b, c, d, e;
    };
    // The steps build on one another, so their order matters and each row gives the state after
    // all rows so far. C goes off while A is off, for instance, and only the next row, with A on
    // again, shows that C kept its own flag.
    const std::vector<Step> steps = {
        {"all on", [] {}, true, true, true, true, true},
        {"A off", [&] { a.SetActive(false); }, false, false, false, true, true},
        {"C off under an inactive A", [&] { c.SetActive(false); }, false, false, false, true, true},
        {"A on, C stays off", [&] { a.SetActive(true); }, true, true, false, true, true},
        {"D off", [&] { d.SetActive(false); }, true, true, false, false, false},
        {"B moves under the inactive D", [&] { b.SetParent(d); }, true, false, false, false, false},
        {"D on", [&] { d.SetActive(true); }, true, true, false, true, true},
        {"C on", [&] { c.SetActive(true); }, true, true, true, true, true},
        {"B moves back under an inactive A",
         [&] {
             // A goes off before the move, so B, active under D until now, has to take its new
             // state from the parent it arrives at.
             a.SetActive(false);
             b.SetParent(a);
         },
         false, false, false, true, true},
        {"switching A off twice changes nothing", [&] { a.SetActive(false); }, false, false, false,
         true, true},
    };
    for (const Step& step : steps) {
        step.apply();
        const SceneObject* objects[] = {&a, &b, &c, &d, &e};
        const bool expected[] = {step.a, step.b, step.c, step.d, step.e};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(objects[i]->ActiveInHierarchy(), expected[i])
                << step.what << ": " << objects[i]->Name();
            EXPECT_EQ(objects[i]->ActiveInHierarchy(), walked(*objects[i]))
                << step.what << ": " << objects[i]->Name();
        }
    }
    // A clone of an inactive subtree placed under an active parent keeps its own flags.
    SceneObject& copy = scene.Clone(b, d);
    // B's own flag is on and only A above it is off, so the copy under the active D is active, and
    // so is the copied C.
    EXPECT_TRUE(copy.ActiveInHierarchy());
    ASSERT_EQ(copy.ChildCount(), 1u);
    EXPECT_TRUE(copy.Child(0)->ActiveInHierarchy());
    c.SetActive(false);
    SceneObject& copyOfOff = scene.Clone(c, d);
    // Here C's own flag is off. The copy takes that flag along and stays inactive although D is
    // active.
    EXPECT_FALSE(copyOfOff.ActiveInHierarchy());
    SceneObject& late = scene.CreateObject("Late", &copyOfOff);
    EXPECT_FALSE(late.ActiveInHierarchy());
    // A destroyed subtree is inactive at once, before it is freed.
    a.SetActive(true);
    // B is checked as active first, so that the false after Destroy can only come from the
    // destruction and not from A.
    EXPECT_TRUE(b.ActiveInHierarchy());
    b.Destroy();
    EXPECT_FALSE(b.ActiveInHierarchy());
    EXPECT_FALSE(c.ActiveInHierarchy());
    EXPECT_TRUE(a.ActiveInHierarchy());
}

TEST_F(SceneTest, ComponentAddedToARunningSceneIsCreatedAtOnceAndStartedBeforeItsFirstFrame) {
    Scene scene(clock);
    scene.Start();
    auto& r = AddRecorder(scene.CreateObject("Late"), "late");
    // OnCreate ran inside Add, before the label was set.
    EXPECT_EQ(lines, (std::vector<std::string>{"?:create"}));
    lines.clear();
    scene.Step(0.1);
    // OnStart waits for the next Step, which leaves the caller time to fill in fields after Add;
    // here the label is in place by then.
    EXPECT_EQ(lines, (std::vector<std::string>{"late:start", "late:frame"}));
    EXPECT_EQ(r.frames, 1);
}

TEST_F(SceneTest, DestroyDetachesAtOnceAndFreesAtTheEndOfTheFrame) {
    Scene scene(clock);
    SceneObject& parent = scene.CreateObject("Box");
    SceneObject& doomed = scene.CreateObject("Doomed", &parent);
    AddRecorder(doomed, "d");
    scene.Start();
    lines.clear();
    doomed.Destroy();
    // No Step has run yet: the parent and the path search must forget the object as soon as
    // Destroy returns.
    EXPECT_EQ(parent.ChildCount(), 0u);
    EXPECT_EQ(scene.Find("Box/Doomed"), nullptr);
    scene.Step(0.1);
    // There is no "d:frame", since a destroyed object is already inactive when the frame runs;
    // OnDestroy still comes, within that Step.
    EXPECT_EQ(lines, (std::vector<std::string>{"d:destroy"}));
}

TEST_F(SceneTest, PathsAndDeepNames) {
    Scene scene(clock);
    SceneObject& canvas = scene.CreateObject("Canvas");
    SceneObject& bar = scene.CreateObject("TopBar", &canvas);
    SceneObject& gold = scene.CreateObject("Gold", &bar);
    EXPECT_EQ(scene.Find("Canvas/TopBar/Gold"), &gold);
    EXPECT_EQ(gold.Path(), "Canvas/TopBar/Gold");
    EXPECT_EQ(scene.Find("**/Gold"), &gold);
    EXPECT_EQ(scene.Find("Canvas/Nope"), nullptr);
    scene.CreateObject("Gold", &canvas);
    EXPECT_EQ(scene.Find("**/Gold"), nullptr) << "two objects share the name";
}

TEST_F(SceneTest, CloneCopiesFieldsAndRemapsReferencesIntoTheCopy) {
    Scene scene(clock);
    SceneObject& outside = scene.CreateObject("Outside");
    SceneObject& templ = scene.CreateObject("Card");
    templ.SetTag("Player");
    templ.SetActive(false);
    SceneObject& label = scene.CreateObject("Label", &templ);
    Recorder& rec = AddRecorder(label, "card");
    // The Linker sits on the template's top object and refers to one object outside the template
    // and to one Recorder on a child inside it, so one clone shows both treatments of a reference.
    Linker& link = templ.Add<Linker>();
    link.target = &outside;
    link.recorder = &rec;
    link.number = 7;
    SceneObject& list = scene.CreateObject("List");
    scene.Start();
    lines.clear();

    SceneObject& copy = scene.Clone(templ, list);
    EXPECT_EQ(copy.Parent(), &list);
    EXPECT_EQ(copy.Tag(), "Player");
    EXPECT_FALSE(copy.ActiveSelf());
    Linker* copied = copy.Get<Linker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->number, 7);
    EXPECT_EQ(copied->target, &outside) << "a reference outside the template stays";
    ASSERT_NE(copied->recorder, nullptr);
    // Find on the copy searches below the copy, so this compares with the cloned Label and not
    // with the template's.
    EXPECT_EQ(&copied->recorder->Object(), copy.Find("Label"))
        << "a reference inside the template points into the clone";
    EXPECT_EQ(copied->recorder->label, "card");
    // The scene is running, so the clone's OnCreate runs at once. Unlike after Add, the entry
    // reads "card" and not "?", which shows that the fields are copied before OnCreate.
    EXPECT_EQ(lines, (std::vector<std::string>{"card:create"}));
}

TEST_F(SceneTest, FocusReachesEveryComponent) {
    Scene scene(clock);
    AddRecorder(scene.CreateObject("A"), "a");
    scene.Start();
    lines.clear();
    scene.NotifyFocus(false);
    EXPECT_EQ(lines, (std::vector<std::string>{"a:blur"}));
}

TEST_F(SceneTest, DestroyingTheSceneRunsOnDestroy) {
    {
        Scene scene(clock);
        AddRecorder(scene.CreateObject("A"), "a");
        scene.Start();
        lines.clear();
    }
    // The inner scope ends the scene before this check, while the journal's vector belongs to the
    // fixture and lives on.
    EXPECT_EQ(lines, (std::vector<std::string>{"a:destroy"}));
}

TEST_F(SceneTest, EventRaisedDuringDestructionIsSafe) {
    // Static, so the event outlives the scene; a handler left behind would be called by the later
    // Raise with a dead listener.
    static Event<> ping;
    struct Listener : Component {
        // The listener owns its connection as a member, so the connection still exists while
        // OnDestroy raises the event and goes with the listener afterwards.
        Connection c;
        int heard = 0;
        void OnCreate() override {
            c = ping.Add([this] { ++heard; });
        }
        void OnDestroy() override { ping.Raise(); }
    };
    {
        Scene scene(clock);
        scene.CreateObject("L").Add<Listener>();
        scene.Start();
        scene.Step(0.1);
    }
    ping.Raise();  // the destroyed listener's connection is gone
    EXPECT_EQ(ping.HandlerCount(), 0u);
}

TEST_F(SceneTest, ComponentsOfTypeFollowsAddsAndDestruction) {
    Scene scene(clock);
    SceneObject& a = scene.CreateObject("A");
    Recorder& ra = AddRecorder(a, "a");
    SceneObject& b = scene.CreateObject("B");
    Recorder& rb = AddRecorder(b, "b");
    b.Add<Linker>();
    scene.Start();
    EXPECT_EQ(scene.ComponentsOfType<Recorder>(), (std::vector<Component*>{&ra, &rb}));
    EXPECT_EQ(scene.ComponentsOfType<Linker>().size(), 1u);
    b.Destroy();
    // The Step carries out the destruction; after it both of B's components must be gone from the
    // lists of their types.
    scene.Step(0.1);
    EXPECT_EQ(scene.ComponentsOfType<Recorder>(), (std::vector<Component*>{&ra}));
    EXPECT_TRUE(scene.ComponentsOfType<Linker>().empty());
    SceneObject& copy = scene.Clone(a, scene.Root());
    EXPECT_EQ(scene.ComponentsOfType<Recorder>().size(), 2u);
    EXPECT_EQ(scene.ComponentsOfType<Recorder>()[1], copy.Get<Recorder>());
}

namespace {
// A Recorder by inheritance: its frame step is the one it inherits.
class QuietRecorder : public Recorder {};
}  // namespace

TEST_F(SceneTest, FrameStepsReachOnlyTypesThatHaveOneInCreationOrderThroughClonesAndDestruction) {
    Scene scene(clock);
    SceneObject& a = scene.CreateObject("A");
    AddRecorder(a, "a");
    SceneObject& b = scene.CreateObject("B");
    Linker& linker = b.Add<Linker>();
    b.Add<QuietRecorder>().label = "b";
    SceneObject& c = scene.CreateObject("C");
    AddRecorder(c, "c");
    EXPECT_FALSE(linker.HasFrameStep()) << "no frame step of its own";
    EXPECT_TRUE(b.Get<QuietRecorder>()->HasFrameStep()) << "inherited from its base";
    EXPECT_TRUE(scene.Clone(a, scene.Root()).Get<Recorder>()->HasFrameStep());
    // Relies on the clone being the root's last child. Without a new label its entries would read
    // "a", like those of the original.
    scene.Root().Children().back()->Get<Recorder>()->label = "copy";
    scene.Start();
    lines.clear();
    scene.Step(0.1);
    EXPECT_EQ(lines, (std::vector<std::string>{"a:frame", "b:frame", "c:frame", "copy:frame"}));
    // A destroyed one leaves the loop; one added during the game joins it at the end.
    b.Destroy();
    AddRecorder(scene.CreateObject("D"), "d");
    c.SetActive(false);
    lines.clear();
    scene.Step(0.1);
    // The newcomer is started before any frame step, then the frames run in creation order. C is
    // switched off and has no entry, and B's destruction closes the frame. D's own "?:create" was
    // written before the journal was cleared.
    EXPECT_EQ(lines, (std::vector<std::string>{"d:start", "a:frame", "copy:frame", "d:frame",
                                               "b:destroy"}));
}

// Whether a component is of a type is answered once per registered type and then looked up:
// asked again, and about other objects, the answers stay those of a cast.
TEST_F(SceneTest, GetFindsComponentsByTypeAndBaseWhetherAskedOnceOrAgain) {
    Scene scene(clock);
    SceneObject& a = scene.CreateObject("A");
    Linker& linker = a.Add<Linker>();
    Recorder& recorder = AddRecorder(a, "a");
    SceneObject& b = scene.CreateObject("B", &a);
    QuietRecorder& quiet = b.Add<QuietRecorder>();  // unregistered: cast each time
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(a.Get<Recorder>(), &recorder);
        EXPECT_EQ(a.Get<Linker>(), &linker);
        // The Linker was added before the Recorder, and order of adding decides among several
        // matches.
        EXPECT_EQ(a.Get<Component>(), &linker) << "the first of any kind";
        EXPECT_EQ(a.Get<QuietRecorder>(), nullptr) << "a Recorder is no QuietRecorder";
        EXPECT_EQ(b.Get<Recorder>(), &quiet) << "found through its base";
        EXPECT_EQ(b.Get<Linker>(), nullptr);
        std::vector<Recorder*> all;
        a.GetAllInChildren(all);
        // The search includes the object it starts from, ahead of its children, and takes derived
        // types too.
        EXPECT_EQ(all, (std::vector<Recorder*>{&recorder, &quiet}));
    }
}
