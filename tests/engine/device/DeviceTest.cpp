#include "engine/device/Input.h"
#include "engine/device/Preferences.h"
#include "engine/scene/Frame.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Engine;

using DeviceTest = EngineTest;

TEST_F(DeviceTest, AQuickTapIsSeenInFullAndDrivesTheMouse)
{
    Input::FeedTouchDown(3, {10, 20});
    Input::FeedTouchUp(3, {12, 20});
    RunFrames();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::MousePressed(0) && Input::ButtonHeld("Fire1"));
    RunFrames();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::MouseReleased(0));
    EXPECT_EQ(Input::MousePosition(), (Vector2{12, 20}));
    RunFrames();
    EXPECT_EQ(Input::TouchCount(), 0);

    Input::SetMultiTouchEnabled(false);
    Input::FeedTouchDown(0, {});
    Input::FeedTouchDown(1, {});
    Input::FeedKey(Key::A, true);
    RunFrames(10);
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::AxisRaw("Horizontal"), -1);
    EXPECT_NEAR(Input::Axis("Horizontal"), -0.5f, 1e-4f);
}

TEST_F(DeviceTest, PreferencesSurviveARestartAndDamage)
{
    Preferences::SetInt("level", 2);
    Preferences::SetFloat("volume", 1);
    Frame::ShutDown();
    EXPECT_EQ(Preferences::GetInt("level"), 2);
    EXPECT_EQ(Preferences::GetFloat("volume"), 1);
    EXPECT_EQ(Preferences::GetString("level", "none"), "none");

    Frame::ShutDown();
    WriteFile("data/preferences.json", "{\"level\":");
    EXPECT_EQ(Preferences::GetInt("level", 7), 7);
}

} // namespace
} // namespace Testing
