#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiTestScene.h"
#include "engine/ui/VirtualList.h"

using namespace engine;

namespace {

constexpr float kRow = 100, kGap = 14, kPadTop = 12, kPadBottom = 20;

// A 500-pixel-high view at (0, 300) over a long list of 100-pixel rows 14 pixels apart, the
// rows made by a VirtualList.
struct Lists {
    engine::testing::UiTestScene ui;
    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
    VirtualList* list = nullptr;
    int made = 0;  // rows makeRow was asked for

    explicit Lists(int count) {
        RectTransform& viewRect = ui.Box("View", ui.canvas, {0, 300, 1080, 500});
        view = &viewRect.Object().Add<ScrollView>();
        list = &viewRect.Object().Add<VirtualList>();
        content = &Content(viewRect.Object());
        view->content = content;
        list->makeRow = [this](int index, SceneObject& parent) {
            ++made;
            return &Row(parent, index);
        };
        ui.scene.Start();
        list->Reset(count);
        ui.scene.Step(1.0 / 60);
    }

    RectTransform& Content(SceneObject& parent) {
        RectTransform& c = ui.Box("Content", parent, {0, 0, 1080, 0});
        auto& layout = c.Object().Add<LayoutGroup>();
        layout.paddingTop = kPadTop;
        layout.paddingBottom = kPadBottom;
        layout.spacing = {0, kGap};
        layout.fitContent = true;
        return c;
    }
    SceneObject& Row(SceneObject& parent, int index) {
        RectTransform& r = ui.Box("Row" + std::to_string(index), parent, {0, 0, 1000, kRow});
        r.Object().Add<CanvasGroup>();
        return r.Object();
    }
    // The indices of the rows made, in child order.
    std::vector<int> Children() const {
        std::vector<int> out;
        for (const auto& c : content->Object().Children())
            out.push_back(std::stoi(c->Name().substr(3)));
        return out;
    }
    std::vector<int> InView() const {
        std::vector<int> out;
        const Rect v = view->Object().Rect()->ScreenRect();
        for (const auto& c : content->Object().Children()) {
            const Rect r = c->Rect()->ScreenRect();
            if (r.y < v.y + v.height && r.y + r.height > v.y)
                out.push_back(std::stoi(c->Name().substr(3)));
        }
        return out;
    }
    void Drag(float pixels) {
        view->ScrollBy({0, pixels});
        ui.scene.Step(1.0 / 60);
    }
};

std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i < to; ++i) out.push_back(i);
    return out;
}

}  // namespace

// A list of 10,000 rows makes the five that show in a 500-pixel view, and no other, wherever
// it is scrolled; every row stands where a list of all the rows puts it, and the content is
// as long as that list.
TEST(VirtualList, ATenThousandRowListMakesOnlyTheRowsInView) {
    Lists lists(10000);
    EXPECT_EQ(lists.Children(), Range(0, 5));
    EXPECT_EQ(lists.made, 5);
    const float whole = kPadTop + 10000 * kRow + 9999 * kGap + kPadBottom;
    EXPECT_FLOAT_EQ(lists.content->Size().y, whole);

    const struct {
        float drag;
        std::vector<int> rows;
    } cases[] = {
        {-50, Range(0, 5)},  // row 0 still shows its bottom
        {-64, Range(1, 6)},  // 114 down: row 0 is gone, row 5 shows its top
        {-114 * 500.0f, Range(501, 506)},
        {-2e7f, Range(9995, 10000)},  // to the end, held there by the view's bounds
        {2e7f, Range(0, 5)},          // and back to the start
    };
    for (const auto& c : cases) {
        lists.Drag(c.drag);
        EXPECT_EQ(lists.Children(), c.rows) << "after a drag of " << c.drag;
        EXPECT_EQ(lists.InView(), c.rows) << "after a drag of " << c.drag;
        // Row i's top is the padding and i rows with their gaps below the content's top.
        const Rect top = lists.content->ScreenRect();
        for (const auto& child : lists.content->Object().Children()) {
            const int i = std::stoi(child->Name().substr(3));
            EXPECT_NEAR(child->Rect()->ScreenRect().y,
                        top.y + kPadTop + static_cast<float>(i) * (kRow + kGap), 0.5)
                << "row " << i;
        }
        EXPECT_FLOAT_EQ(lists.content->Size().y, whole);
    }
}

// While the view is off the screen or inactive nothing is made or destroyed, and the rows made
// are faded and out of the pointer's reach; back on screen they show again.
TEST(VirtualList, AViewOffTheScreenMakesNothingAndHidesItsRows) {
    Lists lists(1000);
    const int madeBefore = lists.made;
    RectTransform& viewRect = *lists.view->Object().Rect();
    viewRect.SetAnchoredPosition({1080, 300});  // slid off to the right
    lists.ui.scene.Step(1.0 / 60);
    for (int i = 0; i < 30; ++i) lists.Drag(-45);
    EXPECT_EQ(lists.made, madeBefore);
    EXPECT_EQ(lists.Children(), Range(0, 5));
    for (const auto& row : lists.content->Object().Children()) {
        EXPECT_EQ(row->Get<CanvasGroup>()->alpha, 0.0f);
        EXPECT_FALSE(row->Get<CanvasGroup>()->blocksRaycasts);
    }

    viewRect.SetAnchoredPosition({0, 300});
    lists.ui.scene.Step(1.0 / 60);
    const std::vector<int> shown = lists.InView();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(lists.Children(), shown) << "the rows the drags brought into view, alone";
    for (const auto& row : lists.content->Object().Children()) {
        EXPECT_EQ(row->Get<CanvasGroup>()->alpha, 1.0f);
        EXPECT_TRUE(row->Get<CanvasGroup>()->blocksRaycasts);
    }

    const int madeShown = lists.made;
    lists.view->Object().SetActive(false);
    lists.ui.scene.Step(1.0 / 60);
    EXPECT_EQ(lists.made, madeShown);
}

// A scroll to a row puts it at the top of the view (the last rows as near as the bounds allow);
// a reset makes the list anew, and an empty list makes nothing.
TEST(VirtualList, ScrollsToARowAndResets) {
    Lists lists(300);
    lists.list->ScrollTo(120);
    EXPECT_EQ(lists.Children(), Range(120, 125));
    EXPECT_FLOAT_EQ(lists.list->Row(120)->Rect()->ScreenRect().y, 300);
    EXPECT_EQ(lists.list->Row(119), nullptr);
    lists.list->ScrollTo(299);
    EXPECT_EQ(lists.Children().back(), 299);
    EXPECT_EQ(lists.list->Row(299), lists.content->Object().Children().back().get());

    lists.list->Reset(3);
    // The view takes the shorter content back to its start in the next frame.
    lists.ui.scene.Step(1.0 / 60);
    lists.ui.scene.Step(1.0 / 60);
    EXPECT_EQ(lists.Children(), Range(0, 3));
    EXPECT_FLOAT_EQ(lists.content->Size().y, kPadTop + 3 * kRow + 2 * kGap + kPadBottom);
    lists.list->Reset(0);
    lists.ui.scene.Step(1.0 / 60);
    EXPECT_TRUE(lists.Children().empty());
}
