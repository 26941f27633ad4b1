/*
 * Checks that a LayoutGroup places its active children in a column, a row or a grid and, with
 * fitContent, resizes itself around them. The first three tests build a group on a canvas, call
 * Arrange and compare child rectangles, taken relative to the group, with positions worked out by
 * hand. The last test goes through frames instead: it applies one change to a freshly built list,
 * steps the scene, then calls Arrange to see whether that would still move anything. Tests that
 * rely on frames start the scene before stepping it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using engine::testing::UiTestScene;

namespace {
// Where a child sits inside its group, in screen pixels from the group's top left.
Rect Inside(const RectTransform& group, const RectTransform& child) {
    const Rect g = group.ScreenRect();
    const Rect c = child.ScreenRect();
    return {c.x - g.x, c.y - g.y, c.width, c.height};
}
}  // namespace

TEST(LayoutGroup, VerticalPlacesActiveChildrenWithPaddingAndSpacingAndFitsItsHeight) {
    UiTestScene ui;
    RectTransform& group = ui.Box("List", ui.canvas, {50, 100, 400, 10});
    LayoutGroup& layout = group.Object().Add<LayoutGroup>();
    layout.paddingLeft = 10;
    layout.paddingRight = 10;
    layout.paddingTop = 20;
    layout.paddingBottom = 30;
    // A vertical flow uses only the y part. If the 99 were used instead, the child after A would
    // start at 20 + 40 + 99 = 159, not 65.
    layout.spacing = {99, 5};
    layout.fitContent = true;
    // Children start anywhere, with any anchors and pivots.
    RectTransform& a = ui.Box("A", group.Object(), {300, 300, 100, 40});
    // With a centre pivot the anchored position no longer means the top left corner, so the group
    // has to allow for the pivot when it places A.
    a.SetPivot({0.5f, 0.5f});
    RectTransform& hidden = ui.Box("Hidden", group.Object(), {7, 7, 100, 40});
    hidden.Object().SetActive(false);
    RectTransform& stretched =
        ui.scene.CreateObject("Stretched", &group.Object()).Add<RectTransform>();
    // Anchors apart in x tie the width to the group's: 400 less the 20 of the size delta gives
    // 380, exactly the space between the paddings.
    stretched.SetAnchorMin({0, 0.5f});
    stretched.SetAnchorMax({1, 0.5f});
    stretched.SetSizeDelta({-20, 60});

    layout.Arrange();
    // The paddings leave 380 pixels, so A starts at 10 + (380 - 100) / 2 = 150. The next active
    // child starts at 20 + 40 + 5 = 65: the hidden one takes neither room nor spacing.
    EXPECT_EQ(Inside(group, a), (Rect{150, 20, 100, 40})) << "centred across the flow";
    EXPECT_EQ(Inside(group, stretched), (Rect{10, 65, 380, 60})) << "keeps its size";
    EXPECT_EQ(hidden.AnchoredPosition(), (Vec2{7, 7})) << "an inactive child is left alone";
    EXPECT_EQ(group.Size(), (Vec2{400, 20 + 40 + 5 + 60 + 30}));
    EXPECT_EQ(group.ScreenRect().y, 100) << "a top pivot grows the group downwards";

    // Each frame follows the children: showing one makes room for it.
    ui.scene.Start();
    // The step has to notice this by itself, as Arrange is not called here. The child takes its
    // place in sibling order, between the other two, and pushes the last one down by 40 + 5.
    hidden.Object().SetActive(true);
    ui.scene.Step(0.1);
    EXPECT_EQ(Inside(group, hidden), (Rect{150, 65, 100, 40}));
    EXPECT_EQ(Inside(group, stretched), (Rect{10, 110, 380, 60}));
    EXPECT_EQ(group.Size().y, 20 + 40 + 5 + 40 + 5 + 60 + 30);

    // Without centring, children line up on the left padding; fitContent also shrinks.
    layout.centerChildren = false;
    // With one active child left no spacing counts, so the height falls from 200 to 90.
    hidden.Object().SetActive(false);
    stretched.Object().SetActive(false);
    layout.Arrange();
    EXPECT_EQ(Inside(group, a), (Rect{10, 20, 100, 40}));
    EXPECT_EQ(group.Size().y, 20 + 40 + 30);
}

TEST(LayoutGroup, HorizontalFlowsLeftToRightAndFitsItsWidth) {
    UiTestScene ui;
    RectTransform& group = ui.Box("Row", ui.canvas, {0, 0, 10, 100});
    LayoutGroup& layout = group.Object().Add<LayoutGroup>();
    layout.kind = LayoutKind::Horizontal;
    layout.paddingLeft = 5;
    layout.paddingRight = 15;
    layout.paddingTop = 10;
    layout.paddingBottom = 10;
    // Now the x part counts: B starts at 5 + 50 + 8 = 63.
    layout.spacing = {8, 99};
    layout.fitContent = true;
    RectTransform& a = ui.Box("A", group.Object(), {0, 0, 50, 20});
    RectTransform& b = ui.Box("B", group.Object(), {0, 0, 30, 80});
    layout.Arrange();
    // Centring across a horizontal flow is vertical: the paddings leave 80 of the 100 pixels, so A
    // starts at 10 + (80 - 20) / 2 = 40, while B fills the 80.
    EXPECT_EQ(Inside(group, a), (Rect{5, 40, 50, 20}));
    EXPECT_EQ(Inside(group, b), (Rect{63, 10, 30, 80}));
    EXPECT_EQ(group.Size(), (Vec2{5 + 50 + 8 + 30 + 15, 100}));
}

TEST(LayoutGroup, GridFillsRowsOfCellsAndFitsItsHeight) {
    UiTestScene ui;
    RectTransform& group = ui.Box("Grid", ui.canvas, {0, 0, 340, 10});
    LayoutGroup& layout = group.Object().Add<LayoutGroup>();
    layout.kind = LayoutKind::Grid;
    layout.paddingLeft = layout.paddingRight = layout.paddingTop = layout.paddingBottom = 10;
    layout.cellSize = {100, 80};
    layout.spacing = {10, 5};
    layout.fitContent = true;
    RectTransform* cells[5];
    // The 1 x 1 size does not last: a grid gives its children the cell size.
    for (int i = 0; i < 5; ++i)
        cells[i] = &ui.Box("Cell" + std::to_string(i), group.Object(), {0, 0, 1, 1});

    // 320 inner pixels hold three 100-pixel cells with 10 between them.
    layout.Arrange();
    // The three cells fit with nothing to spare, 3 * 100 + 2 * 10 = 320, so an exact fit must
    // count as fitting. Cell 3 then wraps to the second row, at 10 + 80 + 5 = 95.
    EXPECT_EQ(Inside(group, *cells[0]), (Rect{10, 10, 100, 80}));
    EXPECT_EQ(Inside(group, *cells[2]), (Rect{230, 10, 100, 80}));
    EXPECT_EQ(Inside(group, *cells[3]), (Rect{10, 95, 100, 80}));
    EXPECT_EQ(group.Size().y, 10 + 80 + 5 + 80 + 10);

    // Two columns, centred: 210 pixels of cells in 320.
    layout.columns = 2;
    layout.Arrange();
    // The 110 pixels left over are halved, so the columns start at 10 + 55 = 65 and 65 + 110 =
    // 175. Cell 4 opens the third row, at 10 + 2 * 85 = 180.
    EXPECT_EQ(Inside(group, *cells[1]), (Rect{175, 10, 100, 80}));
    EXPECT_EQ(Inside(group, *cells[4]), (Rect{65, 180, 100, 80}));
    EXPECT_EQ(group.Size().y, 10 + 3 * 80 + 2 * 5 + 10);
}

namespace {
// A list stretched across its frame, with three rows of different sizes, a row switched off and a
// plain object among them, arranged by a first frame.
struct ListFixture {
    // Members are initialised in the order they are declared, and these depend on it: MakeList
    // uses ui and frame, and layout is added to list.
    UiTestScene ui;
    RectTransform& frame = ui.Box("Frame", ui.canvas, {40, 60, 500, 800});
    RectTransform& list = MakeList();
    LayoutGroup& layout = list.Object().Add<LayoutGroup>();
    std::vector<RectTransform*> rows;
    // Created before the constructor body adds the rows, so it is the list's first child.
    SceneObject& plain = ui.scene.CreateObject("Plain", &list.Object());
    RectTransform& elsewhere = ui.Box("Elsewhere", ui.canvas, {0, 0, 120, 30});

    ListFixture() {
        layout.paddingTop = 8;
        // The 6 matters only to the changes that turn the list into a row or a grid.
        layout.spacing = {6, 4};
        layout.fitContent = true;
        for (int i = 0; i < 4; ++i)
            rows.push_back(&ui.Box("Row" + std::to_string(i), list.Object(),
                                   {0, 0, 200.0f + 30 * i, 50.0f + 10 * i}));
        rows[3]->Object().SetActive(false);
        ui.scene.Start();
        // Settles the list, so that a test's first Placed() already shows arranged rows.
        ui.scene.Step(0.1);
    }
    RectTransform& MakeList() {
        RectTransform& r = ui.scene.CreateObject("List", &frame.Object()).Add<RectTransform>();
        r.SetAnchors({0, 0}, {1, 0});
        r.SetPivot({0, 0});
        r.SetSizeDelta({0, 10});
        return r;
    }
    // Where every child and the list stand.
    std::vector<Rect> Placed() const {
        // The list comes first, so a change of its fitted height counts as movement even when no
        // child moves. Children are not filtered by whether they are active.
        std::vector<Rect> out{list.ScreenRect()};
        for (const auto& child : list.Object().Children())
            if (const RectTransform* r = child->Rect()) out.push_back(r->ScreenRect());
        return out;
    }
};
}  // namespace

TEST(LayoutGroup, FramesFollowEveryChangeAsAFreshArrangementWould) {
    // A frame arranges again only when something the arrangement reads has changed; after any
    // such change, the frames must leave the children where arranging afresh puts them.
    struct Change {
        const char* name;
        std::function<void(ListFixture&)> apply;
        bool movesSomething = true;
    };
    // An entry that leaves out the last value expects movement; the two marked false expect the
    // frames to restore the old placement.
    const Change changes[] = {
        {"a row is added",
         [](ListFixture& f) {
             f.ui.Box("New", f.list.Object(), {0, 0, 90, 20});
         }},
        {"a row is destroyed", [](ListFixture& f) { f.rows[0]->Object().Destroy(); }},
        {"a row leaves for another parent",
         [](ListFixture& f) { f.rows[1]->Object().SetParent(f.frame.Object()); }},
        {"a row comes from another parent",
         [](ListFixture& f) { f.elsewhere.Object().SetParent(f.list.Object()); }},
        {"a row moves to the front",
         [](ListFixture& f) { f.rows[2]->Object().SetSiblingIndex(0); }},
        {"a row is switched off", [](ListFixture& f) { f.rows[1]->Object().SetActive(false); }},
        {"a row is switched on", [](ListFixture& f) { f.rows[3]->Object().SetActive(true); }},
        {"a row grows",
         [](ListFixture& f) {
             f.rows[0]->SetSizeDelta({260, 75});
         }},
        {"a row's pivot moves (the row stays where it was)",
         [](ListFixture& f) {
             f.rows[1]->SetPivot({0.5f, 0.5f});
         },
         false},
        {"a row is moved by hand (and put back)",
         [](ListFixture& f) {
             f.rows[2]->SetAnchoredPosition({9, 9});
         },
         false},
        {"a row's anchors stretch it",
         [](ListFixture& f) {
             f.rows[0]->SetAnchors({0, 0}, {1, 0});
         }},
        {"a plain child gets a rectangle",
         [](ListFixture& f) {
             // As the first child it now pushes the rows down by 100 + 4.
             f.plain.Add<RectTransform>();  // 100 x 100, as a new rectangle is
         }},
        {"the frame narrows",
         [](ListFixture& f) {
             // The list's width follows through its anchors, so the centred rows move left by half
             // of the 200 pixels lost.
             f.frame.SetSizeDelta({300, 800});
         }},
        {"the padding changes", [](ListFixture& f) { f.layout.paddingTop = 30; }},
        {"the spacing changes",
         [](ListFixture& f) {
             f.layout.spacing = {6, 20};
         }},
        {"centring is turned off", [](ListFixture& f) { f.layout.centerChildren = false; }},
        {"the list becomes a grid",
         [](ListFixture& f) {
             f.layout.kind = LayoutKind::Grid;
             f.layout.cellSize = {150, 60};
         }},
        {"the list becomes a row", [](ListFixture& f) { f.layout.kind = LayoutKind::Horizontal; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // A new fixture each time keeps one change from hiding or causing the effect of another.
        ListFixture f;
        const std::vector<Rect> before = f.Placed();
        change.apply(f);
        f.ui.scene.Step(0.1);
        f.ui.scene.Step(0.1);  // a size fitContent has just changed is arranged in next frame
        const std::vector<Rect> framed = f.Placed();
        // Arranging by hand is the reference: if the frames missed the change, this moves
        // something and the comparison fails.
        f.layout.Arrange();
        EXPECT_EQ(framed, f.Placed()) << "the frames left the children where arranging moves them";
        // Without this check, a change that had no effect at all would pass the comparison above.
        if (change.movesSomething)
            EXPECT_NE(framed, before) << "the change moved something";
        else
            EXPECT_EQ(framed, before);
    }
}
