// World positions and rectangle spaces are kept on the objects and worked out again only when
// something they depend on changes. These tests hold every kept value, after each kind of
// change, against the same value worked out by walking the parents the long way.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AppInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestScene.h"
#include "engine/ui/UiTweens.h"

using namespace engine;
using engine::testing::UiTestScene;

namespace {

// The long way: every parent's position and scale, from this object up to the root.
Vec3 WalkedWorldPosition(const SceneObject& o) {
    Vec3 p = o.Position();
    for (const SceneObject* a = o.Parent(); a; a = a->Parent()) {
        const Vec3 s = a->Scale(), at = a->Position();
        p = {p.x * s.x + at.x, p.y * s.y + at.y, p.z * s.z + at.z};
    }
    return p;
}

Vec3 WalkedWorldScale(const SceneObject& o) {
    Vec3 s = Vec3::One();
    for (const SceneObject* a = &o; a; a = a->Parent())
        s = {s.x * a->Scale().x, s.y * a->Scale().y, s.z * a->Scale().z};
    return s;
}

RectSpace WalkedSpace(const RectTransform& r);

// The nearest ancestor with a canvas or a rectangle gives the space; the screen when none.
RectSpace WalkedParentSpace(const RectTransform& r) {
    for (const SceneObject* p = r.Object().Parent(); p; p = p->Parent()) {
        if (p->CanvasOf()) return RectSpace::Screen();
        if (const RectTransform* pr = p->Rect()) return WalkedSpace(*pr);
    }
    return RectSpace::Screen();
}

RectSpace WalkedSpace(const RectTransform& r) {
    if (r.IsCanvas()) return RectSpace::Screen();
    return r.SpaceIn(WalkedParentSpace(r));
}

// Positions are worked out from the parent's kept world position instead of from the object
// up, which may round differently in the last bits; spaces are worked out by the same steps
// either way and must match exactly.
void ExpectNear(Vec3 kept, Vec3 walked, const std::string& what) {
    auto tolerance = [](float v) { return 1e-4f + 1e-6f * std::fabs(v); };
    EXPECT_NEAR(kept.x, walked.x, tolerance(walked.x)) << what;
    EXPECT_NEAR(kept.y, walked.y, tolerance(walked.y)) << what;
    EXPECT_NEAR(kept.z, walked.z, tolerance(walked.z)) << what;
}

void ExpectKeptMatchesWalk(const SceneObject& o) {
    const std::string name = o.Destroyed() ? o.Name() + " (destroyed)" : o.Name();
    // Children first: each asks its parents' kept values on its way.
    for (const auto& child : o.Children()) ExpectKeptMatchesWalk(*child);
    ExpectNear(o.WorldPosition(), WalkedWorldPosition(o), name + " world position");
    ExpectNear(o.WorldScale(), WalkedWorldScale(o), name + " world scale");
    for (const auto& c : o.Components()) {
        const auto* r = dynamic_cast<const RectTransform*>(c.get());
        if (!r) continue;
        const RectSpace walked = WalkedSpace(*r);
        EXPECT_EQ(r->Space(), walked) << name << " space";
        EXPECT_EQ(r->ParentSpace(), WalkedParentSpace(*r)) << name << " parent space";
        EXPECT_EQ(r->ScreenRect(), walked.ToScreen(walked.rect)) << name << " screen rectangle";
        EXPECT_EQ(r->Size(), (Vec2{walked.rect.width, walked.rect.height})) << name << " size";
    }
}

// Puts the program's description back after a test that changes the reference frame.
struct AppInfoKept {
    AppInfo saved = GetAppInfo();
    ~AppInfoKept() { SetAppInfo(saved); }
};

// A small scene with a bit of everything: a scaled panel holding a laid-out list whose rows
// have labels, a plain object between rectangles, a scroll view, a slider, and a world tree of
// moved and scaled objects.
struct KeptScene {
    AppInfoKept appInfo;
    UiTestScene ui;
    Scene& scene = ui.scene;
    RectTransform& panel = ui.Box("Panel", ui.canvas, {100, 200, 800, 1200});
    RectTransform& list = ui.Box("List", panel.Object(), {20, 30, 600, 10});
    LayoutGroup& layout = list.Object().Add<LayoutGroup>();
    RectTransform& firstRow = Row(0);
    SceneObject& holder = scene.CreateObject("Holder", &firstRow.Object());
    RectTransform& icon = ui.Box("Icon", holder, {5, 5, 40, 40});
    RectTransform& view = ui.Box("View", panel.Object(), {20, 600, 600, 300});
    RectTransform& content = ui.Box("Content", view.Object(), {0, 0, 600, 900});
    ScrollView& scroll = view.Object().Add<ScrollView>();
    RectTransform& track = ui.Box("Track", panel.Object(), {20, 1000, 500, 40});
    RectTransform& fill = ui.Box("Fill", track.Object(), {0, 0, 0, 0});
    RectTransform& handle = ui.Box("Handle", track.Object(), {0, 0, 20, 40});
    Slider& slider = track.Object().Add<Slider>();
    SceneObject& pitch = scene.CreateObject("Pitch");
    SceneObject& ball = scene.CreateObject("Ball", &pitch);
    SceneObject& shadow = scene.CreateObject("Shadow", &ball);
    SceneObject& bench = scene.CreateObject("Bench");
    // Objects destroyed by a change: out of the tree, but still asked until they are freed.
    std::vector<SceneObject*> destroyed;
    std::vector<RectTransform*> rows{&firstRow};

    KeptScene() {
        panel.SetPivot({0.5f, 0.5f});
        panel.Object().SetScale({0.8f, 0.75f, 1});
        layout.spacing = {0, 10};
        layout.fitContent = true;
        rows.push_back(&Row(1));
        rows.push_back(&Row(2));
        for (int i = 0; i < 6; ++i)
            ui.Box("Item" + std::to_string(i), content.Object(), {0, 150.0f * i, 600, 140});
        scroll.content = &content;
        slider.fillRect = &fill;
        slider.handleRect = &handle;
        fill.SetAnchorMax({0, 1});
        handle.SetPivot({0.5f, 0});
        pitch.SetPosition({0.25f, -1.5f, 0});
        pitch.SetScale({1.3f, 1.3f, 1});
        ball.SetPosition({0.7f, 0.35f, -1});
        ball.SetScale({0.5f, 0.5f, 1});
        shadow.SetPosition({0.1f, -0.3f, 0.5f});
        bench.SetPosition({-3, 2, 0});
        scene.Start();
        slider.SetValue(0.3f);
        scene.Step(0.02);
    }

    RectTransform& Row(int i) {
        RectTransform& row = ui.Box("Row" + std::to_string(i), list.Object(), {0, 0, 580, 90});
        RectTransform& label = ui.Box("Label", row.Object(), {});
        label.SetAnchors({0, 0}, {1, 1});
        label.SetSizeDelta({-20, -10});
        return row;
    }

    void ExpectAllKeptMatchWalk() {
        ExpectKeptMatchesWalk(scene.Root());
        for (const SceneObject* o : destroyed) ExpectKeptMatchesWalk(*o);
    }
};

struct Change {
    const char* name;
    std::function<void(KeptScene&)> apply;
};

// Every kind of change that moves something; the order matters only in that the last ones
// take objects away.
const std::vector<Change>& Changes() {
    static const std::vector<Change> changes = {
        {"a world object moves",
         [](KeptScene& k) {
             k.pitch.SetPosition({1, 2, 3});
         }},
        {"a world parent scales",
         [](KeptScene& k) {
             k.pitch.SetScale({1.1f, 0.9f, 2});
         }},
        {"a world object turns", [](KeptScene& k) { k.ball.SetRotation(30); }},
        {"a world position is set",
         [](KeptScene& k) {
             k.shadow.SetWorldPosition({3, -2, 1});
         }},
        {"a world object changes parent", [](KeptScene& k) { k.shadow.SetParent(k.bench); }},
        {"the same value written again",
         [](KeptScene& k) { k.ball.SetPosition(k.ball.Position()); }},
        {"a box moves",
         [](KeptScene& k) {
             k.panel.SetAnchoredPosition({140, 260});
         }},
        {"a box's anchors stretch it",
         [](KeptScene& k) {
             k.rows[1]->SetAnchors({0, 0}, {1, 0});
         }},
        {"a box grows",
         [](KeptScene& k) {
             k.panel.SetSizeDelta({900, 1300});
         }},
        {"a box's pivot moves",
         [](KeptScene& k) {
             k.panel.SetPivot({0, 1});
         }},
        {"a box scales",
         [](KeptScene& k) {
             k.panel.Object().SetScale({1.2f, 0.5f, 1});
         }},
        {"a box under a plain object scales",
         [](KeptScene& k) {
             k.holder.SetScale({2, 2, 1});
         }},
        {"a box turns", [](KeptScene& k) { k.track.Object().SetRotation(15); }},
        {"a box changes parent", [](KeptScene& k) { k.icon.Object().SetParent(k.track.Object()); }},
        {"a plain object gets a rectangle", [](KeptScene& k) { k.holder.Add<RectTransform>(); }},
        {"a box becomes a canvas", [](KeptScene& k) { k.view.Object().Add<Canvas>(); }},
        {"the reference frame changes size",
         [](KeptScene&) {
             AppInfo info = GetAppInfo();
             info.referenceWidth = 720;
             info.referenceHeight = 1600;
             SetAppInfo(info);
         }},
        {"tweens run",
         [](KeptScene& k) {
             k.scene.GetTweens().Move(k.ball, {2, 2, 0}, 0.3f);
             k.scene.GetTweens().Scale(k.pitch, {0.6f, 0.6f, 1}, 0.3f);
             TweenAnchorPos(k.scene, *k.rows[2], {50, 70}, 0.3f);
             k.scene.Step(0.1);
         }},
        {"the layout group takes a new row",
         [](KeptScene& k) {
             k.rows.push_back(&k.Row(3));
             k.rows[0]->Object().SetActive(false);
             k.layout.Arrange();
         }},
        {"the list scrolls",
         [](KeptScene& k) {
             k.scroll.ScrollBy({0, -120});
         }},
        {"the list jumps to its end", [](KeptScene& k) { k.scroll.SetNormalizedPosition(1); }},
        {"the slider moves", [](KeptScene& k) { k.slider.SetValue(0.8f); }},
        {"a frame runs", [](KeptScene& k) { k.scene.Step(0.1); }},
        {"a row is cloned into the scroll view",
         [](KeptScene& k) { k.scene.Clone(k.rows[1]->Object(), k.content.Object()); }},
        {"a box is destroyed and its old parent moves",
         [](KeptScene& k) {
             k.destroyed.push_back(&k.rows[2]->Object());
             k.rows[2]->Object().Destroy();
             k.list.SetAnchoredPosition({10, 10});
             k.panel.Object().SetScale({0.9f, 0.9f, 1});
         }},
        {"a world object is destroyed and its old parent moves",
         [](KeptScene& k) {
             k.destroyed.push_back(&k.ball);
             k.ball.Destroy();
             k.pitch.SetPosition({-1, -1, 0});
         }},
    };
    return changes;
}

}  // namespace

TEST(KeptTransform, EachChangeOnItsOwnLeavesEveryKeptValueAsTheWalkGivesIt) {
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.name);
        KeptScene k;
        k.ExpectAllKeptMatchWalk();  // every value kept before the change
        change.apply(k);
        k.ExpectAllKeptMatchWalk();
    }
}

TEST(KeptTransform, ChangesOneAfterAnotherLeaveEveryKeptValueAsTheWalkGivesIt) {
    KeptScene k;
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.name);
        change.apply(k);
        k.ExpectAllKeptMatchWalk();
    }
}

TEST(KeptTransform, AChangeAskedForOnlyAtTheLeavesStillReachesThem) {
    // Nothing but a deep leaf is ever asked: the parents' values are worked out on its way up,
    // and a later change above must still reach the leaf.
    KeptScene k;
    const Rect before = k.icon.ScreenRect();
    k.panel.SetAnchoredPosition(k.panel.AnchoredPosition() + Vec2{40, 0});
    const Rect after = k.icon.ScreenRect();
    EXPECT_FLOAT_EQ(after.x - before.x, 40) << "the panel's move, in screen pixels";
    EXPECT_FLOAT_EQ(after.y, before.y);
    const Vec3 shadowBefore = k.shadow.WorldPosition();
    k.pitch.SetPosition(k.pitch.Position() + Vec3{1, 0, 0});
    EXPECT_NEAR(k.shadow.WorldPosition().x - shadowBefore.x, 1, 1e-5);
}
