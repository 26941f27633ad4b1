#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/input/InputTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

Touch At(int id, TouchPhase phase, Vec2 p) {
    return Touch{id, phase, p};
}

class EventSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.scene.CreateObject("EventSystem").Add<EventSystem>();
        c = button.onClick.Add([this] { ++clicks; });
        t.scene.Start();
    }

    engine::testing::InputTestScene t;
    // A button in the middle of the screen, over the pitch.
    RectTransform& buttonRect = t.Panel("Play", t.canvas, {440, 860, 200, 200});
    Button& button = buttonRect.Object().Add<Button>();
    int clicks = 0;
    Connection c;
    static constexpr Vec2 kOnButton{540, 960};
    static constexpr Vec2 kOnPitch{540, 1100};
};

}  // namespace

TEST_F(EventSystemTest, APressOnAButtonOverThePitchReachesOnlyTheButton) {
    t.Frame({At(1, TouchPhase::Began, kOnButton)});
    EXPECT_TRUE(button.pressed);
    EXPECT_EQ(button.CurrentTint(), button.pressedColor);
    EXPECT_FALSE(Raycast2D(t.scene, kOnButton).has_value()) << "the world under it is not hit";
    EXPECT_EQ(clicks, 0) << "a click waits for the release";
    t.Frame({At(1, TouchPhase::Stationary, kOnButton)});
    t.Frame({At(1, TouchPhase::Ended, kOnButton + Vec2{4, 4})});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.pressed);
    EXPECT_EQ(t.scene.uiSelection, &button.Object());

    // Beside the button the same tap reaches the pitch and no button.
    t.Frame({At(2, TouchPhase::Began, kOnPitch)});
    t.Frame({At(2, TouchPhase::Ended, kOnPitch)});
    EXPECT_EQ(clicks, 1);
    const auto hit = Raycast2D(t.scene, kOnPitch);
    ASSERT_TRUE(hit.has_value());
    EXPECT_TRUE(hit->collider->Object().CompareTag("Stadium"));
}

TEST_F(EventSystemTest, ReleaseAwayFromTheButtonOrACancelledTouchDoesNotClick) {
    t.Frame({At(1, TouchPhase::Began, kOnButton)});
    t.Frame({At(1, TouchPhase::Moved, kOnPitch)});
    t.Frame({At(1, TouchPhase::Ended, kOnPitch)});
    EXPECT_FALSE(button.pressed);

    t.Frame({At(2, TouchPhase::Began, kOnButton)});
    t.Frame({At(2, TouchPhase::Canceled, kOnButton)});
    EXPECT_FALSE(button.pressed);

    // Pressed off the button and released on it: no click either.
    t.Frame({At(3, TouchPhase::Began, kOnPitch)});
    t.Frame({At(3, TouchPhase::Ended, kOnButton)});
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ButtonsThatTakeNoPressAreNotPressed) {
    button.interactable = false;
    t.Frame({At(1, TouchPhase::Began, kOnButton)});
    EXPECT_FALSE(button.pressed);
    t.Frame({At(1, TouchPhase::Ended, kOnButton)});
    EXPECT_EQ(clicks, 0);

    // Made uninteractable while held: the release does not click.
    button.interactable = true;
    t.Frame({At(2, TouchPhase::Began, kOnButton)});
    EXPECT_TRUE(button.pressed);
    button.interactable = false;
    t.Frame({At(2, TouchPhase::Ended, kOnButton)});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.pressed);
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtons) {
    RectTransform& other = t.Panel("Shop", t.canvas, {0, 0, 200, 200});
    Button& shop = other.Object().Add<Button>();
    int shopClicks = 0;
    Connection sc = shop.onClick.Add([&] { ++shopClicks; });
    t.Frame({At(1, TouchPhase::Began, kOnButton), At(2, TouchPhase::Began, {100, 100})});
    EXPECT_TRUE(button.pressed);
    EXPECT_TRUE(shop.pressed);
    t.Frame({At(1, TouchPhase::Stationary, kOnButton), At(2, TouchPhase::Ended, {100, 100})});
    EXPECT_EQ(shopClicks, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button.pressed);
    t.Frame({At(1, TouchPhase::Ended, kOnButton)});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheMouseClicksOnlyWithoutTouches) {
    InputState& in = t.scene.Input();
    in.mousePosition = kOnButton;
    in.mouseWentDown = in.mouseHeld = true;
    t.Frame();
    EXPECT_TRUE(button.pressed);
    in.mouseHeld = false;
    in.mouseWentUp = true;
    t.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.pressed);

    // Down and up within one frame still click.
    in.mouseWentDown = in.mouseWentUp = true;
    t.Frame();
    EXPECT_EQ(clicks, 2);

    // A mouse press in a frame with a touch is the touch's echo: only the touch counts.
    in.mouseWentDown = in.mouseHeld = true;
    t.Frame({At(1, TouchPhase::Began, kOnPitch)});
    in.mouseHeld = false;
    in.mouseWentUp = true;
    t.Frame({At(1, TouchPhase::Ended, kOnPitch)});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ADragOverAScrollViewCancelsThePressAndScrolls) {
    RectTransform& view = t.Panel("View", t.canvas, {0, 100, 500, 400});
    ScrollView& scroll = view.Object().Add<ScrollView>();
    RectTransform& content = t.Box("Content", view.Object(), {0, 0, 500, 1000});
    scroll.content = &content;
    Button& row = t.Panel("Row", content.Object(), {0, 0, 500, 100}).Object().Add<Button>();
    int rowClicks = 0;
    Connection rc = row.onClick.Add([&] { ++rowClicks; });

    t.Frame({At(1, TouchPhase::Began, {250, 150})});
    EXPECT_TRUE(row.pressed);
    t.Frame({At(1, TouchPhase::Moved, {250, 145})});
    EXPECT_TRUE(row.pressed) << "a small wobble is still a press";
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0);
    t.Frame({At(1, TouchPhase::Moved, {250, 130})});
    EXPECT_FALSE(row.pressed);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -20) << "the content follows the finger";
    t.Frame({At(1, TouchPhase::Moved, {250, 100})});
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -50);
    t.Frame({At(1, TouchPhase::Ended, {250, 100})});
    EXPECT_EQ(rowClicks, 0);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -50);

    // A plain tap on the row still clicks it.
    t.Frame({At(2, TouchPhase::Began, {250, 120})});
    t.Frame({At(2, TouchPhase::Ended, {250, 120})});
    EXPECT_EQ(rowClicks, 1);

    // The wheel scrolls the view under the mouse, and nothing elsewhere.
    InputState& in = t.scene.Input();
    in.mousePosition = {250, 300};
    in.scrollDelta = -40;
    t.Frame();
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -90);
    in.mousePosition = kOnButton;
    in.scrollDelta = -40;
    t.Frame();
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -90);
}

TEST_F(EventSystemTest, AButtonDestroyedWhileHeldIsLetGo) {
    t.Frame({At(1, TouchPhase::Began, kOnButton)});
    ASSERT_TRUE(button.pressed);
    buttonRect.Object().Destroy();
    t.Frame({At(1, TouchPhase::Stationary, kOnButton)});  // freed at the end of this frame
    t.Frame({At(1, TouchPhase::Ended, kOnButton)});
    EXPECT_EQ(clicks, 0);
}

// The pointers that went down in a frame are remembered for that frame only, with whether the
// UI took each, so that the world's hit test of the same touches need not walk the UI again.
TEST_F(EventSystemTest, RemembersForTheFrameWhatTheUiTookWhereFingersWentDown) {
    const auto& events = *static_cast<EventSystem*>(t.scene.ComponentsOfType<EventSystem>()[0]);
    // Asked in the middle of each frame, as the pitch's own hit test does.
    struct Asker : Component {
        std::function<void()> ask;
        void OnFrame(float) override { ask(); }
    };
    std::optional<bool> onButton, onPitch, elsewhere;
    t.scene.CreateObject("Asker").Add<Asker>().ask = [&] {
        onButton = events.UiUnderDown(kOnButton);
        onPitch = events.UiUnderDown(kOnPitch);
        elsewhere = events.UiUnderDown({10, 10});
    };
    t.Frame({At(1, TouchPhase::Began, kOnButton), At(2, TouchPhase::Began, kOnPitch)});
    EXPECT_EQ(onButton, true);
    EXPECT_EQ(onPitch, false);
    EXPECT_EQ(elsewhere, std::nullopt) << "no finger went down there";
    // Fingers that stay down are not fingers going down: the next frame knows nothing.
    t.Frame({At(1, TouchPhase::Stationary, kOnButton), At(2, TouchPhase::Stationary, kOnPitch)});
    EXPECT_EQ(onButton, std::nullopt);
    EXPECT_EQ(onPitch, std::nullopt);
    // A finger going down while another moves is looked up on its own, and remembered too.
    t.Frame({At(1, TouchPhase::Moved, kOnButton), At(3, TouchPhase::Began, kOnPitch)});
    EXPECT_EQ(onPitch, false);
    EXPECT_EQ(onButton, std::nullopt);
    t.Frame({});
    // The mouse, in a frame without touches, is remembered the same way.
    t.scene.Input().mouseWentDown = true;
    t.scene.Input().mouseHeld = true;
    t.scene.Input().mousePosition = kOnButton;
    t.Frame();
    EXPECT_EQ(onButton, true);
}

// Taps as fingers make them: the fingers of one frame lift in the next while new ones go down.
// Each new finger finds what lies under it, the lifts click what they pressed, and the frame
// remembers where the new fingers went down.
TEST_F(EventSystemTest, FingersGoingDownWhileOthersLiftEachFindTheirOwnTarget) {
    const auto& events = *static_cast<EventSystem*>(t.scene.ComponentsOfType<EventSystem>()[0]);
    struct Asker : Component {
        std::function<void()> ask;
        void OnFrame(float) override { ask(); }
    };
    std::optional<bool> onButton, onPitch;
    t.scene.CreateObject("Asker").Add<Asker>().ask = [&] {
        onButton = events.UiUnderDown(kOnButton);
        onPitch = events.UiUnderDown(kOnPitch);
    };
    t.Frame({At(1, TouchPhase::Began, kOnPitch), At(2, TouchPhase::Began, kOnButton)});
    EXPECT_TRUE(button.pressed);
    for (int round = 0; round < 3; ++round) {
        const int lifting = 1 + 2 * round, down = lifting + 2;
        // The new fingers after the lifting ones, the pitch's first: each is looked up at its
        // own point, whatever its place among the frame's touches.
        t.Frame({At(lifting, TouchPhase::Ended, kOnPitch),
                 At(lifting + 1, TouchPhase::Ended, kOnButton),
                 At(down, TouchPhase::Began, kOnPitch),
                 At(down + 1, TouchPhase::Began, kOnButton)});
        EXPECT_EQ(clicks, round + 1) << "the lift on the button clicks it";
        EXPECT_TRUE(button.pressed) << "pressed again by the new finger";
        EXPECT_EQ(onButton, true);
        EXPECT_EQ(onPitch, false);
    }
    t.Frame({At(7, TouchPhase::Ended, kOnPitch), At(8, TouchPhase::Ended, kOnButton)});
    EXPECT_EQ(clicks, 4);
    EXPECT_FALSE(button.pressed);
}

// Ten fingers going down while the ten of the frame before lift: twenty touches in a frame,
// more than the fingers followed. The new fingers are still looked up together, on the UI as
// the frame found it: a click by a lift earlier in the frame does not change what a finger
// going down later in it finds. Each new finger presses its own target.
TEST_F(EventSystemTest, TenFingersGoingDownWhileTenLiftAreLookedUpOnTheFrameAsItBegan) {
    // A cover over a second button, shown by the first button's click.
    RectTransform& otherRect = t.Panel("Other", t.canvas, {100, 200, 200, 200});
    Button& other = otherRect.Object().Add<Button>();
    RectTransform& cover = t.Panel("Cover", t.canvas, {50, 150, 300, 300});
    cover.Object().SetActive(false);
    Connection shows = button.onClick.Add([&] { cover.Object().SetActive(true); });
    constexpr Vec2 kOnOther{200, 300};
    std::vector<Touch> down;
    for (int f = 0; f < 10; ++f)
        down.push_back(At(1 + f, TouchPhase::Began, f == 0 ? kOnButton : kOnPitch));
    t.Frame(down);
    ASSERT_TRUE(button.pressed);
    // The lifts first (the one on the button clicks it, which shows the cover), then the new
    // fingers: the last of them on the other button.
    std::vector<Touch> touches;
    for (int f = 0; f < 10; ++f)
        touches.push_back(At(1 + f, TouchPhase::Ended, f == 0 ? kOnButton : kOnPitch));
    for (int f = 0; f < 10; ++f)
        touches.push_back(At(11 + f, TouchPhase::Began, f == 9 ? kOnOther : kOnPitch));
    t.Frame(touches);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(cover.Object().ActiveSelf());
    EXPECT_TRUE(other.pressed) << "found under the finger as the frame began, before the cover";
    EXPECT_FALSE(button.pressed);
}
