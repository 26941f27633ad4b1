/*
 * Checks that clearing a scene node drops its children from counts and path lookups at once, while
 * their destruction callbacks are checked after one more frame. The components in the rows share
 * one counter through a pointer, so the test can tell how many objects really died.
 */
#include <gtest/gtest.h>

#include "game/GameTestScene.h"
#include "game/common/TransformExtensions.h"

namespace {

// Counts its own destruction.
struct Counted : engine::Component {
    int* destroyed = nullptr;
    // Writes through the pointer without a null check, so destroyed must be set before the object
    // dies.
    void OnDestroy() override { ++*destroyed; }
};

}  // namespace

TEST(TransformExtensions, ClearLeavesNoChildAtOnceAndDestroysThemAtTheFrameEnd) {
    gametest::GameTestScene s;
    engine::SceneObject& list = s.scene->CreateObject("List");
    int destroyed = 0;
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject& row = s.scene->CreateObject("Row" + std::to_string(i), &list);
        row.Add<Counted>().destroyed = &destroyed;
        // A grandchild goes with its row.
        s.scene->CreateObject("Label", &row).Add<Counted>().destroyed = &destroyed;
    }
    s.scene->Start();
    game::TransformExtensions::Clear(list);
    EXPECT_EQ(list.ChildCount(), 0u) << "the count falls before the frame ends";
    EXPECT_EQ(s.scene->Find("List/Row0"), nullptr);
    s.Frame();
    // Five rows, each with one label beneath it, carry a counter: 5 * 2 = 10 callbacks.
    EXPECT_EQ(destroyed, 10);
    // The list itself stays and takes new rows.
    s.scene->CreateObject("Row", &list);
    EXPECT_EQ(list.ChildCount(), 1u);
}

TEST(TransformExtensions, ClearOnANodeWithoutChildrenDoesNothing) {
    gametest::GameTestScene s;
    engine::SceneObject& parent = s.scene->CreateObject("Parent");
    engine::SceneObject& empty = s.scene->CreateObject("Empty", &parent);
    s.scene->Start();
    game::TransformExtensions::Clear(empty);
    EXPECT_EQ(empty.ChildCount(), 0u);
    EXPECT_FALSE(empty.Destroyed());
    EXPECT_EQ(parent.ChildCount(), 1u) << "only children go, never the node";
}
