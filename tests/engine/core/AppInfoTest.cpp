/*
 * Checks the program-wide description and the camera that takes its frame size from it. SetAppInfo
 * replaces one global value, so each test runs in a fixture that saves the old description first
 * and restores it last. A description whose frame has no size must leave the former one in force.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using engine::AppInfo;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Sets a description for one test and puts the program's own back afterwards.
class AppInfoTest : public ::testing::Test {
  protected:
    // The copy has to be taken before the test body sets its own description.
    void SetUp() override { saved = engine::GetAppInfo(); }
    void TearDown() override { engine::SetAppInfo(saved); }
    AppInfo saved;
};

// A frame of 800 x 400 has its centre at (400, 200), which the camera test relies on.
AppInfo Landscape() {
    AppInfo info;
    info.title = "Landscape";
    info.folderName = "Landscape";
    info.logName = "landscape";
    info.referenceWidth = 800;
    info.referenceHeight = 400;
    return info;
}

}  // namespace

TEST_F(AppInfoTest, TheCameraFollowsTheReferenceFrameTheProgramSets) {
    engine::SetAppInfo(Landscape());
    EXPECT_EQ(engine::GetAppInfo().title, "Landscape");
    EXPECT_EQ(engine::ReferenceSize(), (engine::Vec2{800, 400}));
    engine::Camera camera;
    camera.position = {3, 4};
    camera.halfHeight = 2;
    // The frame's height spans twice the half height; its centre shows the camera's position.
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 100);
    EXPECT_EQ(camera.ScreenToWorld({400, 200}), (engine::Vec2{3, 4}));
    // One unit right and one up from the centre: x is 400 + 100, y is 200 - 100, since world y
    // grows upwards and screen y downwards.
    EXPECT_EQ(camera.WorldToScreen({4, 5}), (engine::Vec2{500, 100}));
    EXPECT_EQ(camera.ScreenToWorld(camera.WorldToScreen({-1, 2})), (engine::Vec2{-1, 2}));
}

TEST_F(AppInfoTest, AFrameWithoutASizeIsRefusedAndTheDescriptionStays) {
    engine::SetAppInfo(Landscape());
    engine::Log::SetConsoleEnabled(false);
    LogCapture capture;
    // A zero and a negative side, each beside a valid one, so both sides have to be checked.
    for (const auto& [width, height] : {std::pair{0, 400}, std::pair{800, -1}}) {
        AppInfo broken = Landscape();
        // A different title would show if a refused description were taken over in part.
        broken.title = "Broken";
        broken.referenceWidth = width;
        broken.referenceHeight = height;
        engine::SetAppInfo(broken);
        EXPECT_EQ(engine::GetAppInfo().title, "Landscape") << width << " x " << height;
        EXPECT_EQ(engine::ReferenceSize(), (engine::Vec2{800, 400}));
    }
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "The reference frame of 0 x 400 has no size; the program's description stays",
                  "The reference frame of 800 x -1 has no size; the program's description stays"}));
    engine::Log::SetConsoleEnabled(true);
}
